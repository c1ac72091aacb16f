#pragma once
// Where the tone queue's tones are heard: the computer's sound output, and a WAV file.
#include <memory>
#include <string>

#include "hosts/sound/device_sink.h"
#include "pc/machine.h"

namespace drelk::pc {

struct SoundOptions {
  bool device = true;   // play through the sound output when one can be opened
  std::string wavPath;  // write every tone of the run into this WAV file when not empty
};

// Owns the sinks it attached; they are detached and closed when it is destroyed.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Closes the WAV file, if any; returns "" or "cannot write FILE: <reason>".
  virtual std::string finish() = 0;
};

// Attaches the sinks that the options ask for to the machine's tone queue. The sound device is
// opened on a thread of its own once the first frame is on screen, so that start-up never waits for
// a sound server; the SDL module is loaded only then, and let go again when no device opens (the run
// is then silent, and the error beep rings the bell). A WAV file that cannot be written sets *error.
std::unique_ptr<SoundOutput> AttachSound(Machine& machine, const SoundOptions& options, std::string* error = nullptr);

}  // namespace drelk::pc
