// The sound output through SDL2's audio: one mono float device whose buffers drelk fills.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <new>

#include "hosts/sdl/sdl_parts.h"

struct DrelkAudioDevice {
  SDL_AudioDeviceID id = 0;
  DrelkAudioFill fill = nullptr;
  void* user = nullptr;
};

namespace drelk::sdl {
namespace {

// Sound libraries print their complaints (ALSA's "cannot find card") on standard error, which is
// the terminal the program draws on; hush it while the device is being opened. Hushing takes two
// descriptors; without them (a low ulimit -n) the device is not opened at all, since the libraries
// would then write on the screen.
class QuietStderr {
 public:
  QuietStderr() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    if (saved_ < 0) return;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
      ::close(saved_);
      saved_ = -1;
      return;
    }
    dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  bool quiet() const { return saved_ >= 0; }

 private:
  int saved_;
};

// The caller's threads are none of SDL's: what SDL keeps for them (the error text) is freed when
// a call into the module returns.
struct ThreadCleanup {
  ThreadCleanup() = default;
  ThreadCleanup(const ThreadCleanup&) = delete;
  ThreadCleanup& operator=(const ThreadCleanup&) = delete;
  ~ThreadCleanup() { SDL_TLSCleanup(); }
};

void Callback(void* userdata, Uint8* stream, int length) {
  auto* device = static_cast<DrelkAudioDevice*>(userdata);
  device->fill(device->user, reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

// ALSA parses its configuration into a global tree that it keeps until told to free it; SDL unloads
// the library without doing so, which would strand the tree (some 50 kB) for the rest of the run.
void FreeAlsaConfiguration() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using FreeGlobal = int (*)();
  if (auto free = reinterpret_cast<FreeGlobal>(dlsym(alsa, "snd_config_update_free_global"))) free();
  dlclose(alsa);
}

void QuitAudio() {
  FreeAlsaConfiguration();  // before SDL unloads the library
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  QuitSdlIfUnused();
}

}  // namespace

DrelkAudioDevice* OpenAudio(const DrelkAudioRequest* request) {
  const QuietStderr quiet;
  if (!quiet.quiet()) return nullptr;
  const ThreadCleanup cleanup;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    QuitSdlIfUnused();
    return nullptr;
  }
  auto* device = new (std::nothrow) DrelkAudioDevice{0, request->fill, request->user};
  if (!device) {
    QuitAudio();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = request->sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(request->bufferSamples);
  want.callback = &Callback;
  want.userdata = device;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts and rebuffers to what the output wants, so every fill call is
  // of the size asked for.
  device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->id == 0) {
    delete device;
    QuitAudio();
    return nullptr;
  }
  return device;
}

void StartAudio(DrelkAudioDevice* device) { SDL_PauseAudioDevice(device->id, 0); }

void CloseAudio(DrelkAudioDevice* device) {
  if (!device) return;
  const ThreadCleanup cleanup;
  SDL_CloseAudioDevice(device->id);
  delete device;
  QuitAudio();
}

}  // namespace drelk::sdl
