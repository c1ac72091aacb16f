// The value printers on one core: 10^6 cases of ten texts each (the seven printers over values
// spread across their ranges, as a sweep writes them), in ns per text, best and worst of 5 runs.
// Usage: drelk_printer_bench [cases]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "units/display.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  const long cases = argc > 1 ? std::atol(argv[1]) : 1000000;
  // Values over twelve decades, both signs, so that every unit of every ladder is written.
  std::vector<float> values(4096);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double decade = -9.0 + 15.0 * static_cast<double>(i) / static_cast<double>(values.size());
    values[i] =
        static_cast<float>((i % 5 == 0 ? -1 : 1) * std::pow(10.0, decade) * (1 + 0.37 * static_cast<double>(i % 7)));
  }
  std::vector<double> runs;
  std::size_t bytes = 0;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    for (long c = 0; c < cases; ++c) {
      const float v = values[static_cast<std::size_t>(c) % values.size()];
      bytes += drelk::units::ResistorText(std::fabs(v)).size() + drelk::units::CurrentText(v).size() +
               drelk::units::VoltageText(v).size() + drelk::units::WattsText(v).size() +
               drelk::units::FreqText(std::fabs(v)).size() + drelk::units::PercentText(v).size() +
               drelk::units::AngleText(v).size() + drelk::units::ResistorText(v * 3).size() +
               drelk::units::CurrentText(v / 7).size() + drelk::units::VoltageText(v * 11).size();
    }
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  const auto [low, high] = std::minmax_element(runs.begin(), runs.end());
  std::printf("printers: %ld cases x 10 texts: %.3f-%.3f s, %.0f-%.0f ns per text (%zu bytes)\n", cases, *low, *high,
              *low * 1e9 / (static_cast<double>(cases) * 10.0), *high * 1e9 / (static_cast<double>(cases) * 10.0),
              bytes / runs.size());
  return 0;
}
