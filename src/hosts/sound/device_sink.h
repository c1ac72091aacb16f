#pragma once
// Plays the tone queue through the computer's sound output, reached through the SDL module.
// Tones queued before the device is open are kept and play, as late tones do, once it is. While
// nothing is left to play, the device's thread rests inside its fill call: SDL would otherwise call
// back (or write silence) every buffer, waking the process hundreds of times a second.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "hosts/common/sdl_module_loader.h"
#include "hosts/sound/tone_timeline.h"
#include "pc/host.h"
#include "pc/tone_queue.h"

namespace drelk::pc {

struct DeviceSettings {
  int bufferSamples = 256;  // a fill call's samples: about 5.3 ms at 48 kHz
  int leadBuffers = 2;      // how far ahead of "now" the tones of a sound under way are placed
};

class DeviceSink : public ToneSink {
 public:
  // The sink takes the host's clock; the device is not open yet.
  explicit DeviceSink(Host& host, const DeviceSettings& settings = {});
  ~DeviceSink() override;
  DeviceSink(const DeviceSink&) = delete;
  DeviceSink& operator=(const DeviceSink&) = delete;

  // Opens the default sound output through the module (safe on any thread); false, and the module
  // let go, when there is none.
  bool open(std::shared_ptr<const SdlModule> module);
  bool audible() const override { return open_; }
  void play(const Tone& tone) override;

  // Figures for tests and benchmarks.
  int rests() const { return rests_; }  // times the device's thread went to rest
  int lateTones() { return timeline_.lateTones(); }

 private:
  static void Fill(void* self, float* out, int count);
  void fill(float* out, int count);
  std::int64_t hostNow() const;

  const DeviceSettings settings_;
  std::int64_t hostOffset_;  // host time minus the steady clock, in microseconds
  ToneTimeline timeline_;
  std::shared_ptr<const SdlModule> module_;
  DrelkAudioDevice* device_ = nullptr;

  std::mutex mutex_;  // guards the fields below; taken before the timeline's own lock
  std::condition_variable wake_;
  std::vector<Tone> pending_;  // queued before the device opened
  bool resting_ = false;
  bool closing_ = false;
  std::atomic<bool> open_ = false;
  std::atomic<int> rests_ = 0;
};

}  // namespace drelk::pc
