/*
 * Connects a device sink and a WAV sink to a tone queue and owns them while they are attached.
 * AttachSound() builds the holder first and then adds the sinks that could be opened; a failed one
 * is left out and the other still plays. The queue gets raw pointers, so a sink is removed from it
 * before being destroyed, and the queue has to outlive the holder.
 */
#include "pc/sound/sound.h"

#include "pc/sound/device_sink.h"
#include "pc/sound/wav_sink.h"

namespace drelk::pc {
namespace {

class AttachedSound : public SoundOutput {
 public:
  explicit AttachedSound(ToneQueue& queue) : queue_(queue) {}
  ~AttachedSound() override {
    if (device_) queue_.removeSink(device_.get());
    if (wav_) queue_.removeSink(wav_.get());
  }
  AttachedSound(const AttachedSound&) = delete;
  AttachedSound& operator=(const AttachedSound&) = delete;

  bool audible() const override { return device_ != nullptr; }
  std::string finish() override {
    if (!wav_) return "";
    queue_.removeSink(wav_.get());
    auto error = wav_->close();
    // With wav_ empty, a second finish() returns "" and the destructor does not remove the sink
    // again.
    wav_.reset();
    return error;
  }

  void attachDevice(std::unique_ptr<DeviceSink> device) {
    device_ = std::move(device);
    if (device_) queue_.addSink(device_.get());
  }
  std::string attachWav(const std::string& path) {
    auto wav = std::make_unique<WavSink>();
    if (auto error = wav->open(path); !error.empty()) return error;
    wav_ = std::move(wav);
    queue_.addSink(wav_.get());
    return "";
  }

 private:
  ToneQueue& queue_;
  std::unique_ptr<DeviceSink> device_;
  std::unique_ptr<WavSink> wav_;
};

}  // namespace

std::unique_ptr<SoundOutput> AttachSound(ToneQueue& queue, Host& host, const SoundOptions& options,
                                         std::string* error) {
  auto sound = std::make_unique<AttachedSound>(queue);
  if (options.device) sound->attachDevice(DeviceSink::Open(host));
  if (!options.wavPath.empty()) {
    auto problem = sound->attachWav(options.wavPath);
    // Success stores "" here; without a WAV path *error is left untouched.
    if (error) *error = problem;
  }
  return sound;
}

}  // namespace drelk::pc
