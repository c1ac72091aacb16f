#include "hosts/sound/sound.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "hosts/common/repaint_request.h"
#include "hosts/sound/wav_sink.h"

namespace drelk::pc {
namespace {

// Signals the end of the opening thread's work, so that the exit can wait for it a while.
class Done {
 public:
  void set() {
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }
  bool waitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
};

class AttachedSound : public SoundOutput {
 public:
  explicit AttachedSound(Machine& machine) : machine_(machine) {}
  ~AttachedSound() override {
    machine_.afterFirstFrame(nullptr);
    if (device_) machine_.tones().removeSink(device_.get());
    if (wav_) machine_.tones().removeSink(wav_.get());
    finishOpening();
  }
  AttachedSound(const AttachedSound&) = delete;
  AttachedSound& operator=(const AttachedSound&) = delete;

  base::Result<void> finish() override {
    if (!wav_) return {};
    machine_.tones().removeSink(wav_.get());
    auto closed = wav_->close();
    wav_.reset();
    return closed;
  }

  void openDeviceAfterFirstFrame(const DeviceSettings& settings) {
    device_ = std::make_shared<DeviceSink>(machine_.host(), settings);
    machine_.tones().addSink(device_.get());
    machine_.afterFirstFrame([this] { startOpening(); });
  }
  base::Result<void> attachWav(const std::string& path) {
    auto wav = std::make_unique<WavSink>();
    if (auto opened = wav->open(path); !opened) return opened;
    wav_ = std::move(wav);
    machine_.tones().addSink(wav_.get());
    return {};
  }

 private:
  void startOpening() {
    // The thread (and the device's thread it starts) blocks every signal: they stay the program's.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
      opener_ = std::thread([device = device_, done = done_] {
        // The sound libraries may have written on the terminal meanwhile: it is drawn again.
        if (device->open(LoadSdlModule())) RequestRepaint();
        done->set();
      });
    } catch (const std::system_error&) {
      // No thread to be had (out of memory or of processes): the run goes on without sound.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }
  void finishOpening() {
    if (!opener_.joinable()) return;
    // A sound server that does not answer must not hold up the exit (and the terminal's restoring):
    // the thread is then left to finish, and to close the device, on its own.
    if (done_->waitFor(std::chrono::milliseconds(1500))) {
      opener_.join();
    } else {
      opener_.detach();
    }
  }

  Machine& machine_;
  std::shared_ptr<DeviceSink> device_;
  std::unique_ptr<WavSink> wav_;
  std::thread opener_;
  std::shared_ptr<Done> done_ = std::make_shared<Done>();
};

}  // namespace

base::Result<std::unique_ptr<SoundOutput>> AttachSound(Machine& machine, const SoundOptions& options) {
  auto sound = std::make_unique<AttachedSound>(machine);
  if (options.device) sound->openDeviceAfterFirstFrame(DeviceSettings{});
  if (!options.wavPath.empty()) {
    if (auto attached = sound->attachWav(options.wavPath); !attached) return std::move(attached).failure();
  }
  return sound;
}

}  // namespace drelk::pc
