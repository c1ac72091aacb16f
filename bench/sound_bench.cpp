// Measures the sound device's latency and underruns: the real title (its clicks and chime) and the
// farewell, played in real time through the SDL module against SDL's disk driver. The disk driver
// is told not to wait (SDL_DISKAUDIODELAY=0); in its place the fill calls are paced here at exactly
// 48 kHz, one buffer ahead of what the card plays, as a sound card with SDL's double buffer would
// pace them. Latency: from the time a tone was due (the key, for a tone nothing waited before) to
// its first sample leaving the sink. An underrun: a fill call that came after the card had played
// everything it held. Prints the figures with the goals; asserts nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/sdl_module_loader.h"
#include "hosts/sound/device_sink.h"
#include "pc/machine.h"
#include "realtime_host.h"
#include "shell/app.h"

using namespace drelk;
using Clock = std::chrono::steady_clock;

namespace {

// The wrapped device: the real module's, with the pacing and the measuring around its fill.
struct Pacing {
  const DrelkSdlModule* inner = nullptr;
  DrelkAudioFill fill = nullptr;
  void* user = nullptr;
  int bufferSamples = 0;
  bool running = false;
  Clock::time_point due;  // when the card starts playing the buffer that the next fill makes
  int zeros = 1000;       // zero samples since the last sound
  int underruns = 0;
  long fills = 0;
  std::mutex mutex;
  std::vector<Clock::time_point> onsets;  // first samples after silence, as they leave the sink
};
Pacing gPacing;

Clock::duration Samples(int n) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(n / double(pc::kSampleRate)));
}

void PacedFill(void*, float* out, int count) {
  Pacing& p = gPacing;
  const auto buffer = Samples(count);
  if (p.running) {
    // Fill one buffer ahead: wait until the card starts playing the previous one.
    std::this_thread::sleep_until(p.due - buffer);
    if (Clock::now() > p.due) ++p.underruns;  // the card ran dry before this buffer came
  }
  const auto called = Clock::now();
  p.fill(p.user, out, count);
  const auto handed = Clock::now();
  if (handed - called > buffer) p.running = false;  // the device rested inside the fill: it starts again
  if (!p.running) {
    p.running = true;
    p.due = handed + buffer;
  } else {
    p.due += buffer;
  }
  ++p.fills;
  std::lock_guard lock(p.mutex);
  for (int i = 0; i < count; ++i) {
    if (out[i] == 0.0f) {
      ++p.zeros;
      continue;
    }
    if (p.zeros >= 8) p.onsets.push_back(handed + Samples(i));
    p.zeros = 0;
  }
}

DrelkAudioDevice* PacedOpen(const DrelkAudioRequest* request) {
  gPacing.fill = request->fill;
  gPacing.user = request->user;
  gPacing.bufferSamples = request->bufferSamples;
  DrelkAudioRequest paced = *request;
  paced.fill = &PacedFill;
  return gPacing.inner->openAudio(&paced);
}
void PacedStart(DrelkAudioDevice* device) { gPacing.inner->startAudio(device); }
void PacedClose(DrelkAudioDevice* device) { gPacing.inner->closeAudio(device); }
// Only the sound's slots: the window's stay null, however many the table has.
DrelkSdlModule PacedTable() {
  DrelkSdlModule table{};
  table.version = DRELK_SDL_MODULE_VERSION;
  table.openAudio = &PacedOpen;
  table.startAudio = &PacedStart;
  table.closeAudio = &PacedClose;
  return table;
}
const DrelkSdlModule kPacedTable = PacedTable();

// Records when each tone was due, on the steady clock.
class DueTimes : public pc::ToneSink {
 public:
  explicit DueTimes(Clock::time_point zero) : zero_(zero) {}
  void play(const pc::Tone& tone) override {
    // A tone that sounds at least 2 ms after the last sound ended starts a sound of its own, whose
    // first sample is looked for. (The title's clicks are 2.5 ms rests and clicks: each counts.)
    if (tone.frequency == 0) return;
    if (soundEnd_ < 0 || tone.start - soundEnd_ >= 2'000) due_.push_back(zero_ + std::chrono::microseconds(tone.start));
    soundEnd_ = tone.start + tone.duration;
  }
  const std::vector<Clock::time_point>& due() const { return due_; }

 private:
  Clock::time_point zero_;
  pc::Micros soundEnd_ = -1;
  std::vector<Clock::time_point> due_;
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void Run(const pc::DeviceSettings& settings, const std::shared_ptr<const pc::SdlModule>& module) {
  gPacing.inner = &module->table();
  gPacing.running = false;
  gPacing.underruns = 0;
  gPacing.fills = 0;
  gPacing.zeros = 1000;
  gPacing.onsets.clear();
  // Two keys through the title, 5 at the main menu for the farewell, one at its picture.
  using pc::Key;
  std::deque<bench::RealTimeHost::TimedKey> keys = {
      {6'000'000, Key{'x'}}, {6'500'000, Key{'y'}}, {7'500'000, Key{'5'}}, {10'500'000, Key{'z'}}};
  bench::RealTimeHost host(std::move(keys));
  pc::Machine machine(host);
  DueTimes due(host.start());
  machine.tones().addSink(&due);
  int late = 0;
  int rests = 0;
  {
    pc::DeviceSink sink(host, settings);
    if (!sink.open(std::make_shared<pc::SdlModule>(nullptr, &kPacedTable))) {
      std::printf("no device\n");
      return;
    }
    machine.tones().addSink(&sink);
    try {
      shell::RunProgram(machine, "");
    } catch (const pc::ProgramExit&) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last tone goes out
    machine.tones().removeSink(&sink);
    late = sink.lateTones();
    rests = sink.rests();
  }
  machine.tones().removeSink(&due);
  std::vector<double> latencies;
  std::lock_guard lock(gPacing.mutex);
  std::size_t next = 0;
  for (const auto& when : due.due()) {
    while (next < gPacing.onsets.size() && gPacing.onsets[next] < when) ++next;
    if (next == gPacing.onsets.size()) break;
    latencies.push_back(std::chrono::duration<double, std::milli>(gPacing.onsets[next] - when).count());
    ++next;
  }
  const double bufferMs = 1000.0 * settings.bufferSamples / pc::kSampleRate;
  std::printf(
      "%3d-sample buffers (%.1f ms), lead of %d: key to first sample median %.1f ms, 99th percentile %.1f ms, "
      "max %.1f ms (%zu sounds; goal <= 10 ms)   underruns %d in %ld fills, late tones %d (goal 0)   rests %d\n",
      settings.bufferSamples, bufferMs, settings.leadBuffers, Percentile(latencies, 0.5), Percentile(latencies, 0.99),
      latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()), latencies.size(),
      gPacing.underruns, gPacing.fills, late, rests);
}

}  // namespace

int main() {
  if (chdir(DRELK_BINARY_DIR) != 0) return 1;  // the screen libraries and the module are there
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const auto module = pc::LoadSdlModule({DRELK_BINARY_DIR "/drelk-sdl.so"});
  if (!module) {
    std::printf("the SDL module did not load\n");
    return 1;
  }
  std::printf("The title's clicks and chime and the farewell, in real time, against SDL's disk driver:\n");
  for (const pc::DeviceSettings settings :
       {pc::DeviceSettings{256, 2}, pc::DeviceSettings{192, 2}, pc::DeviceSettings{128, 2}}) {
    Run(settings, module);
  }
  return 0;
}
