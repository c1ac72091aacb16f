// Measures a headless run's key script: the heap a script of 10 MB holds once it is handed to the
// host, per byte of script and per key, and the time to check it and to type every key. Prints
// the figures.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "hosts/headless/headless_host.h"

using namespace drelk::pc;

namespace {

// Heap in use, large blocks that malloc maps on their own included.
std::size_t HeapInUse() {
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void Measure(const char* what, const std::string& piece, std::size_t keysPerPiece) {
  constexpr std::size_t kScriptBytes = 10'000'000;
  const std::size_t before = HeapInUse();
  std::string script;
  script.reserve(kScriptBytes);
  while (script.size() + piece.size() <= kScriptBytes) script += piece;
  const std::size_t bytes = script.size();
  const std::size_t keys = bytes / piece.size() * keysPerPiece;

  const auto start = std::chrono::steady_clock::now();
  HeadlessHost host;
  host.takeKeys(std::move(script));
  const auto checked = std::chrono::steady_clock::now();
  const std::size_t held = HeapInUse() - before;

  VideoMemory video;
  std::size_t typed = 0;
  try {
    for (;;) {
      if (host.waitInput(Frame{video, {}}, 1LL << 62)) ++typed;
    }
  } catch (const ScriptEnded&) {
  }
  const auto done = std::chrono::steady_clock::now();
  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf("%-22s %9zu keys  %5.2f bytes a script byte  %5.2f bytes a key  check %6.1f ms  type %6.1f ms%s\n", what,
              typed, static_cast<double>(held) / static_cast<double>(bytes),
              static_cast<double>(held) / static_cast<double>(keys), ms(checked - start), ms(done - checked),
              typed == keys ? "" : "  (keys lost!)");
}

}  // namespace

int main() {
  std::printf("A key script of 10 MB handed to the headless host:\n");
  Measure("single characters", "5", 1);
  Measure("named keys", "{Enter}", 1);
  Measure("a value and {Esc}", "47k{Esc}", 4);
  Measure("keys with waits", "{Wait 1}x", 1);
}
