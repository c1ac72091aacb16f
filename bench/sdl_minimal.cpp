// The least an SDL program does to sound a tone on a key: a mono float device at 48 kHz with
// 256-sample buffers (drelk's) that never stops, whose callback writes a 1000 Hz square wave for
// 55 ms after each key read from standard input (raw), silence otherwise. 'q' ends it. The sound
// latency benchmark sets drelk's key-to-first-sample beside this one's.
#include <SDL.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<int> gRemaining{0};  // samples of tone still to write

void Fill(void*, Uint8* stream, int length) {
  auto* out = reinterpret_cast<float*>(stream);
  const int count = length / static_cast<int>(sizeof(float));
  static int phase = 0;
  for (int i = 0; i < count; ++i) {
    if (gRemaining.load(std::memory_order_relaxed) > 0) {
      out[i] = (phase++ / 24) % 2 == 0 ? 0.25f : -0.25f;
      gRemaining.fetch_sub(1, std::memory_order_relaxed);
    } else {
      out[i] = 0.0f;
      phase = 0;
    }
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 256;
  want.callback = &Fill;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return 1;
  termios saved{};
  const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  SDL_PauseAudioDevice(device, 0);
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1 && key != 'q') gRemaining = 48000 * 55 / 1000;
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  SDL_CloseAudioDevice(device);
  SDL_Quit();
  return 0;
}
