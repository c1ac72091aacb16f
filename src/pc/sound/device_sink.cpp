/*
 * Opens an SDL audio device and keeps it fed from a ToneTimeline. play() puts tones on the
 * timeline, while SDL calls Callback() on its own thread to render the next buffer. Both work in
 * host time, which hostNow() derives from the steady clock and a fixed offset.
 */
#include "pc/sound/device_sink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace drelk::pc {
namespace {

constexpr int kBufferSamples = 256;  // about 5 ms at 48 kHz

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Sound libraries print their complaints (ALSA's "cannot find card") on standard error, which is
// the terminal the program draws on; hush it while the device is being opened.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<DeviceSink> DeviceSink::Open(Host& host) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<DeviceSink> sink(new DeviceSink());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &DeviceSink::Callback;
  // SDL keeps this raw pointer; the sink is on the heap, so returning the unique_ptr does not
  // change its address.
  want.userdata = sink.get();
  SDL_AudioSpec have{};
  sink->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (sink->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Taken once, so that hostNow() can run on the audio thread without calling the host.
  sink->hostOffset_ = host.now() - SteadyMicros();
  // SDL opens the device paused. The timeline needs to exist and have its origin before the
  // unpause below, as Callback() uses it unchecked.
  sink->timeline_ = std::make_unique<ToneTimeline>(2 * kBufferSamples);
  sink->timeline_->setOrigin(sink->hostNow());
  SDL_PauseAudioDevice(sink->device_, 0);
  return sink;
}

DeviceSink::~DeviceSink() {
  if (device_ != 0) {
    // Closing ends the callbacks before timeline_ is destroyed with the other members.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::int64_t DeviceSink::hostNow() const { return SteadyMicros() + hostOffset_; }

void DeviceSink::play(const Tone& tone) { timeline_->add(tone); }

void DeviceSink::Callback(void* self, std::uint8_t* stream, int length) {
  auto* sink = static_cast<DeviceSink*>(self);
  // SDL gives the length in bytes: 1024 bytes are 256 mono floats.
  const int count = length / static_cast<int>(sizeof(float));
  sink->timeline_->render(reinterpret_cast<float*>(stream), count, sink->hostNow());
}

}  // namespace drelk::pc
