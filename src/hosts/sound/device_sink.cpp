#include "hosts/sound/device_sink.h"

#include <algorithm>
#include <chrono>

namespace drelk::pc {
namespace {

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

DeviceSink::DeviceSink(Host& host, const DeviceSettings& settings)
    : settings_(settings),
      hostOffset_(host.now() - SteadyMicros()),
      timeline_(static_cast<std::int64_t>(settings.leadBuffers) * settings.bufferSamples) {}

DeviceSink::~DeviceSink() {
  if (!device_) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();  // a resting fill call returns, so that the device can stop
  module_->table().closeAudio(device_);
}

std::int64_t DeviceSink::hostNow() const { return SteadyMicros() + hostOffset_; }

bool DeviceSink::open(std::shared_ptr<const SdlModule> module) {
  if (!module) return false;
  const DrelkAudioRequest request{kSampleRate, settings_.bufferSamples, &DeviceSink::Fill, this};
  DrelkAudioDevice* device = module->table().openAudio(&request);
  if (!device) return false;  // the caller's handle was the last: the module is unloaded
  module_ = std::move(module);
  device_ = device;
  {
    std::lock_guard lock(mutex_);
    timeline_.setOrigin(hostNow());
    for (const Tone& tone : pending_) timeline_.add(tone);
    pending_.clear();
    open_ = true;
  }
  module_->table().startAudio(device_);
  return true;
}

void DeviceSink::play(const Tone& tone) {
  std::lock_guard lock(mutex_);
  if (!open_) {
    pending_.push_back(tone);
    return;
  }
  if (resting_) {
    // The device's clock stood still meanwhile: its next buffer starts now, and now is no earlier
    // than the stamp of the tone that wakes it. The host's clock and the one read here agree only
    // to some microseconds, so the stamp may come out a little later than the reading; taken as
    // it is, the tone would start a sample or two into the buffer instead of at its first.
    timeline_.resume(std::max(hostNow(), tone.start));
    resting_ = false;
  }
  timeline_.add(tone);
  wake_.notify_one();
}

void DeviceSink::Fill(void* self, float* out, int count) { static_cast<DeviceSink*>(self)->fill(out, count); }

void DeviceSink::fill(float* out, int count) {
  {
    std::unique_lock lock(mutex_);
    // Rest once the last tone and enough silence after it (what the device holds) have gone out.
    const std::int64_t drain = static_cast<std::int64_t>(settings_.leadBuffers + 1) * settings_.bufferSamples;
    if (!closing_ && timeline_.drained(drain)) {
      resting_ = true;
      ++rests_;
      wake_.wait(lock, [&] { return closing_ || timeline_.busy(); });
      resting_ = false;
    }
    if (closing_) {
      std::fill(out, out + count, 0.0f);
      return;
    }
  }
  timeline_.render(out, count, hostNow());
}

}  // namespace drelk::pc
