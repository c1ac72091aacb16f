// The SDL module as drelk loads it, with SDL's disk driver standing in for a sound card: what the
// device gets is read back from the driver's file of raw samples.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/sdl_module_loader.h"
#include "hosts/sound/device_sink.h"
#include "sound/steady_host.h"

namespace drelk::pc {
namespace {

const std::string kModule = DRELK_BINARY_DIR "/drelk-sdl.so";

std::string TempFile(const std::string& suffix) {
  return ::testing::TempDir() + "drelk_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
}

std::string Maps() {
  std::ifstream maps("/proc/self/maps");
  return std::string((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
}

TEST(SdlModule, OnlyAModuleOfThisVersionLoads) {
  const std::string notAModule = TempFile(".so");
  std::ofstream(notAModule) << "not a shared object";
  // A missing file, a file that is no shared object, a library without the entry point.
  EXPECT_EQ(LoadSdlModule({"/nonexistent/drelk-sdl.so", notAModule, "libm.so.6"}), nullptr);
  std::remove(notAModule.c_str());
  const auto module = LoadSdlModule({"/nonexistent/drelk-sdl.so", kModule});
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->table().version, DRELK_SDL_MODULE_VERSION);
  EXPECT_NE(module->table().openWindow, nullptr);
}

TEST(SdlModule, AFailedOpenUnloadsTheModuleAndSdl) {
  ASSERT_EQ(Maps().find("libSDL2"), std::string::npos);  // the test program does not link SDL
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::SteadyHost host;
  DeviceSink sink(host);
  EXPECT_FALSE(sink.open(LoadSdlModule({kModule})));
  EXPECT_FALSE(sink.audible());
  const std::string maps = Maps();
  EXPECT_EQ(maps.find("drelk-sdl.so"), std::string::npos);
  EXPECT_EQ(maps.find("libSDL2"), std::string::npos);
}

// The context switches of the device's thread (SDL names it SDLAudioP<n>).
long AudioThreadSwitches() {
  long total = -1;
  DIR* tasks = opendir("/proc/self/task");
  while (dirent* entry = readdir(tasks)) {
    const std::string dir = std::string("/proc/self/task/") + entry->d_name;
    std::string name;
    std::getline(std::ifstream(dir + "/comm"), name);
    if (name.rfind("SDLAudio", 0) != 0) continue;
    std::ifstream status(dir + "/status");
    total = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  closedir(tasks);
  return total;
}

void WaitForRests(DeviceSink& sink, int rests) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sink.rests() < rests && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(sink.rests(), rests);
}

struct Stretch {
  std::size_t first = 0;  // the first sample that is not zero
  std::size_t end = 0;
};

std::vector<Stretch> SoundingStretches(const std::vector<float>& samples) {
  std::vector<Stretch> stretches;
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && samples[i] == 0.0f) ++i;
    if (i == samples.size()) break;
    Stretch s{i, i};
    std::size_t zeros = 0;
    for (; i < samples.size() && zeros < 64; ++i) {
      zeros = samples[i] == 0.0f ? zeros + 1 : 0;
      if (samples[i] != 0.0f) s.end = i + 1;
    }
    stretches.push_back(s);
  }
  return stretches;
}

TEST(SdlModule, TheDeviceRestsWithoutWakingAndTheToneAfterARestIsWholeAndClean) {
  const std::string raw = TempFile(".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  const int frequencies[] = {1000, 1500};
  {
    testing::SteadyHost host;
    DeviceSink sink(host);
    ASSERT_TRUE(sink.open(LoadSdlModule({kModule})));
    for (int k = 0; k < 2; ++k) {
      sink.play(Tone{host.now(), frequencies[k], 22, StepsToMicros(22)});
      ASSERT_NO_FATAL_FAILURE(WaitForRests(sink, k + 1));
      // Resting: SDL's thread neither calls back nor wakes.
      const long switches = AudioThreadSwitches();
      ASSERT_GE(switches, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_EQ(AudioThreadSwitches(), switches);
      EXPECT_EQ(sink.rests(), k + 1);
    }
    EXPECT_EQ(sink.lateTones(), 0);
  }
  std::vector<float> samples;
  if (std::FILE* file = std::fopen(raw.c_str(), "rb")) {
    float buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, sizeof(float), 4096, file)) > 0) samples.insert(samples.end(), buffer, buffer + n);
    std::fclose(file);
  }
  std::remove(raw.c_str());
  const auto stretches = SoundingStretches(samples);
  ASSERT_EQ(stretches.size(), 2u);
  const auto length = static_cast<std::size_t>(MicrosToSamples(StepsToMicros(22)));
  for (std::size_t k = 0; k < 2; ++k) {
    // A square wave's first sample is zero: the tone began one sample before the first sound.
    const std::int64_t start = static_cast<std::int64_t>(stretches[k].first) - 1;
    // The silence before it: the first tone may begin with the device's first buffer.
    const std::int64_t before = std::min<std::int64_t>(start, 128);
    std::vector<float> expected(length + static_cast<std::size_t>(before) + 128, 0.0f);
    RenderSquare(SampleSpan{start, start + static_cast<std::int64_t>(length), frequencies[k]}, start - before,
                 expected.data(), static_cast<int>(expected.size()));
    // Sample for sample the whole tone, with silence before and after: nothing cut, no click.
    ASSERT_LE(static_cast<std::size_t>(start - before) + expected.size(), samples.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(samples[static_cast<std::size_t>(start - before) + i], expected[i]) << "tone " << k << " sample " << i;
    }
  }
}

}  // namespace
}  // namespace drelk::pc
