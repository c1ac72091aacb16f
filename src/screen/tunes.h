#pragma once
// Music strings and the two tunes of the program.
#include <functional>
#include <string_view>

#include "pc/machine.h"

namespace drelk::screen {

// Plays a music string (T n, L n, O n, >, ML, MB, notes a..g in either case, blanks ignored).
// "X" plays the referenced text given as substring at that point.
void PlayMusic(pc::Machine& machine, std::string_view music, std::string_view xReference = {});

// G and C of octave 3 (784 and 523 Hz), 62.5 ms each; switches the tone queue to background.
void PlayChime(pc::Machine& machine);
// D E F G A B in octaves 4, 5 and 6, 12.5 ms each; background.
void PlayRisingScale(pc::Machine& machine);

// The frequency of a note (0 = C .. 11 = B) in an octave 0..6, rounded to whole hertz.
int NoteFrequency(int semitone, int octave);

}  // namespace drelk::screen
