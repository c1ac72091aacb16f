#pragma once
// Writes every tone of a run, at its time, into a 16-bit mono WAV file. Host time 0 is the file's
// first sample. The queue plays one tone after another, so the file is written as tones arrive.
#include <string>

#include "hosts/common/output_file.h"
#include "hosts/sound/square_wave.h"
#include "pc/tone_queue.h"

namespace drelk::pc {

class WavSink : public ToneSink {
 public:
  WavSink() = default;
  WavSink(const WavSink&) = delete;
  WavSink& operator=(const WavSink&) = delete;
  ~WavSink() override;

  // Creates the file; fails with "cannot write FILE: <reason>".
  base::Result<void> open(const std::string& path);
  void play(const Tone& tone) override;
  // Writes the sizes into the header and closes the file; fails with "cannot write FILE:
  // <reason>" for the first write, flush or close that failed.
  base::Result<void> close();

 private:
  void writeSamples(const float* samples, std::size_t count);

  OutputFile file_;
  bool open_ = false;
  std::int64_t written_ = 0;  // samples in the file so far
};

}  // namespace drelk::pc
