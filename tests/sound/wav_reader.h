#pragma once
// Reads the 16-bit mono WAV files drelk writes and measures the tones in them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace drelk::testing {

struct Wav {
  int sampleRate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};

inline Wav ReadWav(const std::string& path) {
  Wav wav;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return wav;
  std::vector<unsigned char> bytes;
  unsigned char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(file);
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return wav;
  wav.channels = u16(22);
  wav.sampleRate = static_cast<int>(u32(24));
  wav.bits = u16(34);
  const std::uint32_t dataBytes = u32(40);
  for (std::size_t i = 44; i + 1 < bytes.size() && i < 44 + dataBytes; i += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(u16(i)));
  }
  return wav;
}

struct MeasuredTone {
  double startMs = 0;
  double lengthMs = 0;
  double frequency = 0;
};

// Splits the samples into tones separated by silence (at least gapSamples of zeros) and measures
// each tone's frequency from its rising zero crossings.
inline std::vector<MeasuredTone> MeasureTones(const Wav& wav, int gapSamples = 24) {
  std::vector<MeasuredTone> tones;
  const auto& s = wav.samples;
  const double rate = wav.sampleRate;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == 0) ++i;
    if (i >= s.size()) break;
    const std::size_t start = i;
    std::size_t lastSound = i;
    int silent = 0;
    std::vector<std::size_t> rises;
    int lastSign = 0;  // the sign of the last sample that was not zero
    for (; i < s.size(); ++i) {
      if (s[i] == 0) {
        if (++silent >= gapSamples) break;
        continue;
      }
      silent = 0;
      lastSound = i;
      const int sign = s[i] > 0 ? 1 : -1;
      if (lastSign < 0 && sign > 0) rises.push_back(i);
      lastSign = sign;
    }
    MeasuredTone tone;
    tone.startMs = static_cast<double>(start) * 1000.0 / rate;
    tone.lengthMs = static_cast<double>(lastSound + 1 - start) * 1000.0 / rate;
    if (rises.size() >= 2) {
      tone.frequency = static_cast<double>(rises.size() - 1) * rate / static_cast<double>(rises.back() - rises.front());
    }
    tones.push_back(tone);
  }
  return tones;
}

// The frequency in a stretch of samples [fromMs, toMs), from its rising zero crossings.
inline double FrequencyBetween(const Wav& wav, double fromMs, double toMs) {
  const auto from = static_cast<std::size_t>(fromMs * wav.sampleRate / 1000.0);
  const auto to = std::min(wav.samples.size(), static_cast<std::size_t>(toMs * wav.sampleRate / 1000.0));
  std::vector<std::size_t> rises;
  int lastSign = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (wav.samples[i] == 0) continue;
    const int sign = wav.samples[i] > 0 ? 1 : -1;
    if (lastSign < 0 && sign > 0) rises.push_back(i);
    lastSign = sign;
  }
  if (rises.size() < 2) return 0;
  return static_cast<double>(rises.size() - 1) * wav.sampleRate / static_cast<double>(rises.back() - rises.front());
}

}  // namespace drelk::testing
