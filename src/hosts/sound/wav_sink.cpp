#include "hosts/sound/wav_sink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace drelk::pc {
namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A file that cannot be written again at its start (a pipe) gets the largest sizes, which readers
// take as "until the end of the stream".
constexpr std::uint32_t kUnknownDataBytes = 0xFFFFFFFFu - 36;

std::string Header(std::uint32_t dataBytes) {
  std::string header = "RIFF";
  PutLittleEndian(header, 36 + dataBytes, 4);
  header += "WAVEfmt ";
  PutLittleEndian(header, 16, 4);  // format chunk size
  PutLittleEndian(header, 1, 2);   // PCM
  PutLittleEndian(header, 1, 2);   // mono
  PutLittleEndian(header, kSampleRate, 4);
  PutLittleEndian(header, kSampleRate * 2, 4);  // bytes a second
  PutLittleEndian(header, 2, 2);                // bytes a frame
  PutLittleEndian(header, 16, 2);               // bits a sample
  header += "data";
  PutLittleEndian(header, dataBytes, 4);
  return header;
}

}  // namespace

WavSink::~WavSink() { (void)close(); }

base::Result<void> WavSink::open(const std::string& path) {
  (void)close();  // the file before, given up
  if (auto opened = file_.open(path); !opened) return opened;
  open_ = true;
  file_.write(Header(file_.seekable() ? 0 : kUnknownDataBytes));
  written_ = 0;
  return {};
}

void WavSink::writeSamples(const float* samples, std::size_t count) {
  std::string pcm;
  pcm.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) PutLittleEndian(pcm, static_cast<std::uint16_t>(ToPcm16(samples[i])), 2);
  file_.write(pcm);
  written_ += static_cast<std::int64_t>(count);
}

void WavSink::play(const Tone& tone) {
  if (!open_ || file_.failed()) return;
  SampleSpan span;
  span.first = std::max<std::int64_t>(MicrosToSamples(tone.start), written_);
  span.end = span.first + MicrosToSamples(tone.duration);
  span.frequency = tone.frequency;
  constexpr int kChunk = 4096;
  std::vector<float> buffer(kChunk);
  for (std::int64_t at = written_; at < span.end; at += kChunk) {
    const int count = static_cast<int>(std::min<std::int64_t>(kChunk, span.end - at));
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    RenderSquare(span, at, buffer.data(), count);
    writeSamples(buffer.data(), static_cast<std::size_t>(count));
  }
}

base::Result<void> WavSink::close() {
  if (!open_) return {};
  open_ = false;
  const auto dataBytes = static_cast<std::uint32_t>(std::min<std::int64_t>(written_ * 2, 0xFFFFFFF0LL));
  if (file_.seekable()) file_.writeAt(0, Header(dataBytes));
  return file_.finish();
}

}  // namespace drelk::pc
