#pragma once
// The frames of a walk through the program, as the headless host presents them: the title with
// its banner, the main menu, the AC menu, a series RL calculation and its results, the time
// constants' RC table filling, and the farewell.
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "shell/app.h"

namespace drelk::bench {

inline std::vector<pc::VideoMemory> WalkFrames() {
  pc::HeadlessHost host(
      "{Wait 60}x{Wait 10}y"
      "11100{Enter}10m{Enter}10{Enter}1k{Enter}{Wait 10}M"
      "4110{Enter}1k{Enter}1u{Enter}10{Enter}{Wait 200}M5{Wait 40}z");
  std::vector<pc::VideoMemory> frames;
  host.onPresent([&](const pc::Frame& frame, pc::Micros) {
    if (frames.empty() || !(frames.back() == frame.video)) frames.push_back(frame.video);
  });
  pc::Machine machine(host);
  try {
    shell::RunProgram(machine, "");
  } catch (const pc::ProgramExit&) {
  }
  return frames;
}

}  // namespace drelk::bench
