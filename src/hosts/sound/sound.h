#pragma once
// Where the tone queue's tones are heard: the computer's sound output, and a WAV file.
#include <memory>
#include <string>

#include "base/result.h"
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
  // Closes the WAV file, if any; fails with "cannot write FILE: <reason>".
  virtual base::Result<void> finish() = 0;
};

// Attaches the sinks that the options ask for to the machine's tone queue. The sound device is
// opened on a thread of its own once the first frame is on screen, so that start-up never waits for
// a sound server; the SDL module is loaded only then, and let go again when no device opens (the run
// is then silent, and the error beep rings the bell). A WAV file that cannot be written fails the
// whole ("cannot write FILE: <reason>", status 1), with nothing attached.
base::Result<std::unique_ptr<SoundOutput>> AttachSound(Machine& machine, const SoundOptions& options);

}  // namespace drelk::pc
