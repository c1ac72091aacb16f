// The device sink against a stand-in for the SDL module: the test plays the device's thread and
// calls the fill function itself.
#include "hosts/sound/device_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "hosts/sound/sound.h"
#include "sound/steady_host.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

struct FakeDevice {
  DrelkAudioRequest request{};
  bool started = false;
  bool closed = false;
  bool refuse = false;  // the open fails
};
FakeDevice gDevice;
std::atomic<int> gFilling = 0;  // fill calls under way

DrelkAudioDevice* FakeOpen(const DrelkAudioRequest* request) {
  if (gDevice.refuse) return nullptr;
  gDevice.request = *request;
  return reinterpret_cast<DrelkAudioDevice*>(&gDevice);
}
void FakeStart(DrelkAudioDevice*) { gDevice.started = true; }
// Like SDL's, the close returns once no fill call is under way any more.
void FakeClose(DrelkAudioDevice*) {
  while (gFilling > 0) std::this_thread::yield();
  gDevice.closed = true;
}
const DrelkSdlModule kFakeTable = {DRELK_SDL_MODULE_VERSION,
                                   &FakeOpen,
                                   &FakeStart,
                                   &FakeClose,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};

// Buffers of 128 samples, placed two buffers ahead: the figures below count in them.
const DeviceSettings kSettings{128, 2};

std::shared_ptr<const SdlModule> FakeModule() { return std::make_shared<SdlModule>(nullptr, &kFakeTable); }

class DeviceSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { gDevice = FakeDevice{}; }
  // One fill call as the device's thread makes it; returns the buffer.
  static std::vector<float> Fill(int count = 128) {
    std::vector<float> out(static_cast<std::size_t>(count), 1.0f);
    ++gFilling;
    gDevice.request.fill(gDevice.request.user, out.data(), count);
    --gFilling;
    return out;
  }
  static bool Sounds(const std::vector<float>& buffer) {
    return std::any_of(buffer.begin(), buffer.end(), [](float v) { return v != 0.0f; });
  }
  testing::Session session;
};

Tone ToneAt(Micros start, int frequency, int steps) { return Tone{start, frequency, steps, StepsToMicros(steps)}; }

TEST_F(DeviceSinkTest, TonesQueuedBeforeTheDeviceOpensPlayOnceItIs) {
  DeviceSink sink(session.host(), kSettings);
  sink.play(ToneAt(0, 1000, 22));  // about 55 ms, long due when the device opens
  EXPECT_FALSE(sink.audible());
  ASSERT_TRUE(sink.open(FakeModule()));
  EXPECT_TRUE(sink.audible());
  EXPECT_TRUE(gDevice.started);
  EXPECT_EQ(gDevice.request.sampleRate, kSampleRate);
  EXPECT_EQ(gDevice.request.bufferSamples, 128);
  // Filled until the first silent buffer after the tone: a fill after that may rest (the device's
  // clock is the real one, and on a loaded machine the silence after the tone can be over by then).
  int sounding = 0;
  for (int i = 0; i < 40; ++i) {
    const bool sounds = Sounds(Fill());
    if (!sounds && sounding > 0) break;
    sounding += sounds ? 1 : 0;
  }
  // Late, it plays as soon as possible and whole: 55 ms is 21 buffers of 128 samples.
  EXPECT_NEAR(sounding, 21, 1);
}

TEST_F(DeviceSinkTest, AFailedOpenLetsTheModuleGoAndStaysSilent) {
  gDevice.refuse = true;
  DeviceSink sink(session.host(), kSettings);
  auto module = FakeModule();
  std::weak_ptr<const SdlModule> watch = module;
  EXPECT_FALSE(sink.open(std::move(module)));
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(sink.audible());
  sink.play(ToneAt(0, 1000, 22));  // kept nowhere, harmless
}

TEST_F(DeviceSinkTest, TheFillRestsWhenNothingIsLeftAndAQueuedToneWakesIt) {
  // The tone that wakes the device is stamped with the host's clock, which agrees with the sink's
  // reading of it only to some microseconds: stamped as the sink reads the clock, or a little
  // after.
  for (const Micros stampAhead : {Micros{0}, Micros{30}}) {
    SCOPED_TRACE(stampAhead);
    gDevice = FakeDevice{};
    testing::SteadyHost host;
    DeviceSink sink(host, kSettings);
    ASSERT_TRUE(sink.open(FakeModule()));
    // The drain after the (empty) start: lead + one buffer of silence, then the next fill rests.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Sounds(Fill()));
    EXPECT_EQ(sink.rests(), 0);
    auto resting = std::async(std::launch::async, [] { return Fill(); });
    while (sink.rests() == 0) std::this_thread::yield();
    EXPECT_EQ(resting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    sink.play(ToneAt(host.now() + stampAhead, 1000, 22));
    std::vector<float> out = resting.get();
    // Filled until the tone has gone out: a fill after that may rest again (the device's clock is
    // the real one, and on a loaded machine the silence after the tone can be over by then), and
    // then only another tone would wake it.
    const auto toneSamples = static_cast<std::ptrdiff_t>(MicrosToSamples(StepsToMicros(22)));
    for (int i = 0; i < 40; ++i) {
      const auto sounding = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
      if (sounding != out.end() && out.end() - sounding > toneSamples + 2) break;
      const auto more = Fill();
      out.insert(out.end(), more.begin(), more.end());
    }
    // The device held nothing ahead: the tone starts at the first sample of the buffer that the
    // resting fill returns, and sounds whole.
    const auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; }) - out.begin();
    const auto last = std::find_if(out.rbegin(), out.rend(), [](float v) { return v != 0.0f; }).base() - out.begin();
    EXPECT_EQ(first, 1);  // a square wave's first sample is zero
    EXPECT_NEAR(static_cast<double>(last - first), MicrosToSamples(StepsToMicros(22)), 2);
    EXPECT_EQ(sink.lateTones(), 0);
    EXPECT_EQ(sink.rests(), 1);
  }
}

TEST_F(DeviceSinkTest, ClosingReleasesAFillThatRests) {
  std::future<std::vector<float>> resting;
  {
    DeviceSink sink(session.host(), kSettings);
    ASSERT_TRUE(sink.open(FakeModule()));
    for (int i = 0; i < 3; ++i) Fill();
    resting = std::async(std::launch::async, [] { return Fill(); });
    while (sink.rests() == 0) std::this_thread::yield();
  }
  EXPECT_TRUE(gDevice.closed);
  EXPECT_FALSE(Sounds(resting.get()));
}

TEST(SoundOutput, TheErrorBeepRingsTheBellOnlyWhileNoDeviceIsOpen) {
  testing::Session session;
  session.machine().bell();
  EXPECT_EQ(session.host().bells(), 1);
  gDevice = FakeDevice{};
  DeviceSink sink(session.host(), kSettings);
  session.machine().tones().addSink(&sink);
  session.machine().bell();
  EXPECT_EQ(session.host().bells(), 2);  // not open yet
  ASSERT_TRUE(sink.open(FakeModule()));
  session.machine().bell();
  EXPECT_EQ(session.host().bells(), 2);
  session.machine().tones().removeSink(&sink);
}

TEST(SoundOutput, AHeadlessOrSilentRunNeverLoadsTheModule) {
  testing::Session session;
  auto sound = AttachSound(session.machine(), {.device = false, .wavPath = ""});
  ASSERT_TRUE(sound);
  session.machine().sleepUntil(1000);  // the first frame is shown
  std::ifstream maps("/proc/self/maps");
  const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("drelk-sdl"), std::string::npos);
  EXPECT_EQ(text.find("libSDL2"), std::string::npos);
}

}  // namespace
}  // namespace drelk::pc
