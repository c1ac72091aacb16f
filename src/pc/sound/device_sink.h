#pragma once
// Plays the tone queue through the computer's sound output (SDL2 audio).
#include <cstdint>
#include <memory>

#include "pc/host.h"
#include "pc/sound/tone_timeline.h"
#include "pc/tone_queue.h"

namespace drelk::pc {

class DeviceSink : public ToneSink {
 public:
  // Opens the default sound output; returns nullptr (silently) when there is none.
  static std::unique_ptr<DeviceSink> Open(Host& host);
  ~DeviceSink() override;
  void play(const Tone& tone) override;

 private:
  DeviceSink() = default;
  static void Callback(void* self, std::uint8_t* stream, int length);
  std::int64_t hostNow() const;

  std::uint32_t device_ = 0;
  std::int64_t hostOffset_ = 0;  // host time minus the steady clock, in microseconds
  std::unique_ptr<ToneTimeline> timeline_;
};

}  // namespace drelk::pc
