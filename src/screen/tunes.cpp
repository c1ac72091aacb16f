/*
 * Interprets music strings and sends their notes to the machine's tone output. A single pass reads
 * commands from left to right: tempo, length, octave and articulation change settings held by the
 * machine, and a note is played with the settings in force at that point. Those settings outlive a
 * call, so a later string carries on from where an earlier one left them.
 */
#include "screen/tunes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace drelk::screen {
namespace {

// Equal-tempered octave 6 (A = 7040 Hz), C to B, rounded to whole hertz.
constexpr std::array<int, 12> kOctaveSix{4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};
// Semitones of the note letters a..g above C.
constexpr std::array<int, 7> kLetterSemitone{9, 11, 0, 2, 4, 5, 7};

constexpr int kTopOctave = 6;
constexpr int kStepsPerWholeNoteAtTempoOne = 96000;  // steps of 1/22 tick: 96000 / (T x L) per note

class MusicPlayer {
 public:
  MusicPlayer(pc::Machine& machine, std::string_view reference) : machine_(machine), reference_(reference) {}

  // The index is passed by reference to the helpers, which move it past whatever they consume, so
  // a command's argument is not read again as a command or a note.
  void play(std::string_view music, int depth) {
    std::size_t i = 0;
    while (i < music.size()) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(music[i++])));
      switch (c) {
        case 'T':
          setIfPositive(settings().tempo, number(music, i));
          break;
        case 'L':
          setIfPositive(settings().length, number(music, i));
          break;
        case 'O': {
          const int octave = number(music, i);
          if (octave >= 0) settings().octave = std::min(octave, kTopOctave);
          break;
        }
        case '>':
          settings().octave = std::min(settings().octave + 1, kTopOctave);
          break;
        case '<':
          settings().octave = std::max(settings().octave - 1, 0);
          break;
        case 'M':
          modeCommand(music, i);
          break;
        case 'X':
          // The referenced text plays as a music string; it is not searched for a further X.
          if (depth == 0) play(reference_, depth + 1);
          break;
        default:
          if (c >= 'A' && c <= 'G') note(kLetterSemitone[static_cast<std::size_t>(c - 'A')] + accidental(music, i));
          break;  // blanks and anything unknown are passed over
      }
    }
  }

 private:
  pc::MusicSettings& settings() { return machine_.tones().music(); }

  // Tempo and length are divisors in note(), so a zero or missing number must leave the old value
  // in place.
  static void setIfPositive(int& setting, int value) {
    if (value > 0) setting = value;
  }

  static void skipBlanks(std::string_view music, std::size_t& i) {
    while (i < music.size() && music[i] == ' ') ++i;
  }

  // The number after a command, or -1 when none follows. Large values saturate.
  static int number(std::string_view music, std::size_t& i) {
    skipBlanks(music, i);
    if (i >= music.size() || !std::isdigit(static_cast<unsigned char>(music[i]))) return -1;
    int value = 0;
    while (i < music.size() && std::isdigit(static_cast<unsigned char>(music[i]))) {
      value = std::min(value * 10 + (music[i] - '0'), 1'000'000);
      ++i;
    }
    return value;
  }

  // Blanks are not skipped here: the sign has to touch its letter, and in "C #" the sharp is
  // passed over as unknown.
  static int accidental(std::string_view music, std::size_t& i) {
    if (i < music.size() && (music[i] == '#' || music[i] == '+')) return ++i, 1;
    if (i < music.size() && music[i] == '-') return ++i, -1;
    return 0;
  }

  void modeCommand(std::string_view music, std::size_t& i) {
    skipBlanks(music, i);
    if (i >= music.size()) return;
    using Articulation = pc::MusicSettings::Articulation;
    // The letter is consumed even when it is unknown; otherwise the F of MF would be played as a
    // note.
    switch (std::toupper(static_cast<unsigned char>(music[i++]))) {
      case 'L':
        settings().articulation = Articulation::Legato;
        break;
      case 'N':
        settings().articulation = Articulation::Normal;
        break;
      case 'S':
        settings().articulation = Articulation::Staccato;
        break;
      // Background mode is for good: MB is the only mode switch, and MF is passed over.
      case 'B':
        machine_.tones().setMode(pc::ToneQueue::Mode::Background);
        break;
      default:
        break;
    }
  }

  void note(int semitone) {
    int octave = settings().octave;
    // A sign can cross an octave: in octave 3, C- becomes B of octave 2 and B# becomes C of octave
    // 4. At the ends the clamp takes over, so C- in octave 0 sounds as B of octave 0.
    if (semitone < 0) semitone += 12, --octave;
    if (semitone > 11) semitone -= 12, ++octave;
    octave = std::clamp(octave, 0, kTopOctave);
    // T120 L32 gives 96000 / 3840 = 25 steps. The product is taken in 64 bits because a music
    // string can set both factors as high as 1,000,000.
    const auto steps = static_cast<int>(kStepsPerWholeNoteAtTempoOne /
                                        (static_cast<std::int64_t>(settings().tempo) * settings().length));
    int sounding = steps;
    using Articulation = pc::MusicSettings::Articulation;
    // The silence after the tone is the remainder, so rounding never changes the note's total: 25
    // steps split into 21 + 4 when normal and 18 + 7 when staccato.
    if (settings().articulation == Articulation::Normal) sounding = steps * 7 / 8;
    if (settings().articulation == Articulation::Staccato) sounding = steps * 3 / 4;
    machine_.tone(NoteFrequency(semitone, octave), sounding);
    if (sounding < steps) machine_.tone(0, steps - sounding);
  }

  pc::Machine& machine_;
  std::string_view reference_;
};

}  // namespace

int NoteFrequency(int semitone, int octave) {
  semitone = std::clamp(semitone, 0, 11);
  octave = std::clamp(octave, 0, kTopOctave);
  const double hz = kOctaveSix[static_cast<std::size_t>(semitone)] / std::ldexp(1.0, kTopOctave - octave);
  // C in octave 4 is 4186 / 4 = 1046.5, which gives 1047.
  return static_cast<int>(std::floor(hz + 0.5));  // a half rounds up
}

void PlayMusic(pc::Machine& machine, std::string_view music, std::string_view xReference) {
  MusicPlayer(machine, xReference).play(music, 0);
}

void PlayChime(pc::Machine& machine) { PlayMusic(machine, "L32 MB T120 ML o3x", "gc"); }

void PlayRisingScale(pc::Machine& machine) {
  // The order of the three calls matters: the first sets octave 4, and each > raises the octave
  // left by the call before.
  PlayMusic(machine, "T255 ML MB L64 o4 X", "defgab");
  PlayMusic(machine, "T255 ML MB L64 >X", "defgab");
  PlayMusic(machine, "T255 ML MB L64 >X", "defgab");
}

}  // namespace drelk::screen
