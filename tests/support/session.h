#pragma once
// A headless machine for tests: a key script, a virtual clock, a tone log, and the screen.
#include <functional>
#include <string>
#include <string_view>

#include "hosts/headless/dump.h"
#include "hosts/headless/headless_host.h"
#include "pc/cp437.h"
#include "pc/machine.h"

namespace drelk::testing {

class Session {
 public:
  explicit Session(std::string_view script = {}, pc::Micros timeOfDay = pc::kNoon)
      : host_(script, timeOfDay), machine_(host_) {
    machine_.tones().addSink(&tones_);
  }
  ~Session() { machine_.tones().removeSink(&tones_); }

  pc::Machine& machine() { return machine_; }
  pc::HeadlessHost& host() { return host_; }
  const std::vector<pc::Tone>& tones() const { return tones_.tones(); }
  void clearTones() { tones_.clear(); }

  // Runs fn until it returns (true) or the key script runs out while it waits for a key (false).
  bool run(const std::function<void(pc::Machine&)>& fn) {
    try {
      fn(machine_);
      return true;
    } catch (const pc::ScriptEnded&) {
      return false;
    }
  }

  const pc::VideoMemory& video() const { return machine_.video(); }
  // The UTF-8 text of row (1-based), columns from..to inclusive.
  std::string text(int row, int from = 1, int to = 80) const {
    std::string out;
    for (int column = from; column <= to; ++column) out += pc::Cp437GlyphUtf8(video().characterAt(row, column));
    return out;
  }
  int attribute(int row, int column) const { return video().attributeAt(row, column); }
  std::string screenText() const { return pc::DumpText(video()); }

 private:
  pc::HeadlessHost host_;
  pc::Machine machine_;
  pc::ToneRecorder tones_;
};

}  // namespace drelk::testing
