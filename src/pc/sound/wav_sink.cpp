/*
 * Renders tones into a 16-bit mono WAV file as they arrive, without waiting for real time. open()
 * writes a header with a data size of zero, play() appends samples, and close() goes back to write
 * the header with the real size. written_ counts samples, not bytes, and is both the file's
 * position in time and the source of that size.
 */
#include "pc/sound/wav_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace drelk::pc {
namespace {

void PutLittleEndian(std::FILE* file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

void WriteHeader(std::FILE* file, std::uint32_t dataBytes) {
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size excludes the first 8 of the header's 44 bytes: 1000 samples make 2000 data bytes
  // and 2036 here.
  PutLittleEndian(file, 36 + dataBytes, 4);
  std::fwrite("WAVEfmt ", 1, 8, file);
  PutLittleEndian(file, 16, 4);  // format chunk size
  PutLittleEndian(file, 1, 2);   // PCM
  PutLittleEndian(file, 1, 2);   // mono
  PutLittleEndian(file, kSampleRate, 4);
  PutLittleEndian(file, kSampleRate * 2, 4);  // bytes a second
  PutLittleEndian(file, 2, 2);                // bytes a frame
  PutLittleEndian(file, 16, 2);               // bits a sample
  std::fwrite("data", 1, 4, file);
  PutLittleEndian(file, dataBytes, 4);
}

}  // namespace

WavSink::~WavSink() { close(); }

std::string WavSink::open(const std::string& path) {
  // Completes the header of a file still open from an earlier call.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return "cannot write " + path + ": " + std::strerror(errno);
  WriteHeader(file_, 0);
  written_ = 0;
  return "";
}

void WavSink::writeSamples(const float* samples, std::size_t count) {
  std::vector<std::int16_t> pcm(count);
  for (std::size_t i = 0; i < count; ++i) pcm[i] = ToPcm16(samples[i]);
  for (std::int16_t s : pcm) PutLittleEndian(file_, static_cast<std::uint16_t>(s), 2);
  written_ += static_cast<std::int64_t>(count);
}

void WavSink::play(const Tone& tone) {
  if (!file_) return;
  SampleSpan span;
  // Samples are only appended, so a tone due before written_ is moved up to it.
  span.first = std::max<std::int64_t>(MicrosToSamples(tone.start), written_);
  span.end = span.first + MicrosToSamples(tone.duration);
  span.frequency = tone.frequency;
  constexpr int kChunk = 4096;
  std::vector<float> buffer(kChunk);
  // Starting at written_ rather than span.first fills the gap before the tone with silence: with
  // 1000 written and a span of 5000 to 6000, this writes 4096 samples and then 904.
  for (std::int64_t at = written_; at < span.end; at += kChunk) {
    const int count = static_cast<int>(std::min<std::int64_t>(kChunk, span.end - at));
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    RenderSquare(span, at, buffer.data(), count);
    writeSamples(buffer.data(), static_cast<std::size_t>(count));
  }
}

void WavSink::close() {
  if (!file_) return;
  const auto dataBytes = static_cast<std::uint32_t>(std::min<std::int64_t>(written_ * 2, 0xFFFFFFF0LL));
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader(file_, dataBytes);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace drelk::pc
