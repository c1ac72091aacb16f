#pragma once
// Where the tone queue's tones are heard: the computer's sound output, and a WAV file.
#include <memory>
#include <string>

#include "pc/host.h"
#include "pc/tone_queue.h"

namespace drelk::pc {

struct SoundOptions {
  bool device = true;   // play through the sound output when one can be opened
  std::string wavPath;  // write every tone of the run into this WAV file when not empty
};

// Owns the sinks it attached; they are detached and closed when it is destroyed.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // True when tones reach a sound device (the error beep then needs no terminal bell).
  virtual bool audible() const = 0;
  // Closes the WAV file, if any; returns "" or "cannot write FILE: <reason>".
  virtual std::string finish() = 0;
};

// Attaches the sinks that the options ask for; the host's clock places the tones in time. Without a
// sound device the output is silent (no message); a WAV file that cannot be written sets *error.
std::unique_ptr<SoundOutput> AttachSound(ToneQueue& queue, Host& host, const SoundOptions& options,
                                         std::string* error = nullptr);

}  // namespace drelk::pc
