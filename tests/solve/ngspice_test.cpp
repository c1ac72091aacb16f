// drelk solve beside a circuit simulator nobody here wrote: ngspice solves the same circuits in
// batch mode, and every text solve writes must hold ngspice's value within its own rounding (half
// a unit of its last digit). An AC series RLC over a frequency sweep, a DC series-parallel
// circuit, the bridge, and an RC step at each time constant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "solve/run_drelk.h"

namespace drelk::testing {
namespace {

// A screen text as a number with the half step of its last digit, in SI units: "72.0mA" is
// 0.072 +- 0.00005, "1.000 ms" is 0.001 +- 5e-7.
struct Rounded {
  double value = 0;
  double halfStep = 0;
};

Rounded ReadText(const std::string& text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  double value = 0, scale = 1;
  int decimals = 0;
  bool point = false;
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      value = value * 10 + (text[i] - '0');
      if (point) ++decimals;
    }
  }
  value /= std::pow(10.0, decimals);
  while (i < text.size() && text[i] == ' ') ++i;
  const std::string rest = text.substr(i);
  const std::pair<const char*, double> prefixes[] = {
      {"n", 1e-9}, {"\xC2\xB5", 1e-6}, {"m", 1e-3}, {"k", 1e3}, {"M", 1e6}};
  for (const auto& [prefix, factor] : prefixes) {
    // A prefix is followed by a unit ("mA"); "m" alone is not one ("Ω" has no prefix).
    if (rest.rfind(prefix, 0) == 0 && rest.size() > std::strlen(prefix)) scale = factor;
  }
  return {(negative ? -value : value) * scale, 0.5 * std::pow(10.0, -decimals) * scale};
}

std::string Spice(const std::string& netlist) {
  // One file per test: the tests may run at the same time.
  const std::string file = std::string(DRELK_BINARY_DIR) + "/ngspice-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cir";
  std::ofstream(file) << netlist;
  // ngspice ends with status 1 when the netlist itself asks for no analysis, as these leave it to
  // their control block; what it printed is what counts.
  return RunProgram({"ngspice", "-b", file}).out;
}

// "name = 1.5e+00" on a line of ngspice's output.
double SpiceValue(const std::string& out, const std::string& name) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name, 0) != 0) continue;
    std::istringstream words(line.substr(name.size()));
    std::string equals;
    double value = 0;
    if (words >> equals >> value && equals == "=") return value;
  }
  ADD_FAILURE() << "ngspice did not print " << name << ":\n" << out;
  return NAN;
}

nlohmann::json Solve(std::vector<std::string> words) {
  words.insert(words.begin(), {DrelkPath(), "solve"});
  words.push_back("--json");
  const ProcessResult run = RunProgram(words);
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

const nlohmann::json& Output(const nlohmann::json& solved, const std::string& name) {
  for (const auto& output : solved["outputs"])
    if (output["name"] == name) return output;
  ADD_FAILURE() << "no output " << name;
  static const nlohmann::json none;
  return none;
}

// The output's text holds the simulator's value (both as magnitudes where signs differ by
// convention) within its rounding, and a little more for the single precision behind it.
void ExpectAgrees(const nlohmann::json& solved, const std::string& name, double simulated) {
  const std::string text = Output(solved, name)["text"];
  const Rounded rounded = ReadText(text);
  EXPECT_NEAR(std::fabs(rounded.value), std::fabs(simulated), rounded.halfStep * 1.001 + std::fabs(simulated) * 1e-6)
      << name << " = '" << text << "', ngspice " << simulated;
}

bool HaveNgspice() { return RunProgram({"sh", "-c", "command -v ngspice"}).status == 0; }

TEST(SolveBesideNgspice, AcSeriesRlcOverAFrequencySweep) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  const std::string data = std::string(DRELK_BINARY_DIR) + "/ngspice-ac.txt";
  Spice(
      "series RLC\nV1 in 0 AC 10\nR1 in a 100\nL1 a b 10m\nC1 b 0 1u\n.control\nset wr_singlescale\n"
      "ac dec 5 100 10k\nwrdata " +
      data + " mag(i(v1)) ph(i(v1))\n.endc\n.end\n");
  std::ifstream in(data);
  std::vector<std::array<double, 3>> points;
  for (double f, magnitude, phase; in >> f >> magnitude >> phase;) points.push_back({f, magnitude, phase});
  ASSERT_EQ(points.size(), 11u);
  // The same eleven frequencies, by equal ratios from 100 Hz to 10 kHz.
  const ProcessResult run = RunProgram(
      {DrelkPath(), "solve", "ac-series-rlc", "R=100", "L=10m", "C=1u", "V=10", "f=100:10k:11:log", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::size_t k = 0;
  for (std::string line; std::getline(lines, line); ++k) {
    ASSERT_LT(k, points.size());
    const auto solved = nlohmann::json::parse(line);
    const auto [f, current, phase] = points[k];
    SCOPED_TRACE("f = " + std::to_string(f));
    EXPECT_NEAR(solved["inputs"][4]["value"].get<double>(), f, f * 1e-6);
    ExpectAgrees(solved, "I", current);
    ExpectAgrees(solved, "Z", 10 / current);
    // i(V1) flows into the source, against the circuit's current: Z's angle is pi minus its phase.
    double angle = (M_PI - phase) * 180 / M_PI;
    angle = std::remainder(angle, 360.0);
    ExpectAgrees(solved, "theta", angle);
  }
  EXPECT_EQ(k, points.size());
}

TEST(SolveBesideNgspice, DcSeriesParallel) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  const std::string out = Spice(
      "series-parallel\nV1 in 0 DC 12\nR1 in a 100\nR2 a 0 220\nVm a m 0\nR3 m 0 470\n.control\nop\n"
      "print v(a) i(v1) i(vm)\n.endc\n.end\n");
  const double va = SpiceValue(out, "v(a)"), total = -SpiceValue(out, "i(v1)"), i3 = SpiceValue(out, "i(vm)");
  const auto solved = Solve({"dc-series-parallel", "V=12", "R1=100", "R2=220", "R3=470"});
  ExpectAgrees(solved, "VR1", 12 - va);
  ExpectAgrees(solved, "VR2", va);
  ExpectAgrees(solved, "VR3", va);
  ExpectAgrees(solved, "IR1", total);
  ExpectAgrees(solved, "IR2", total - i3);
  ExpectAgrees(solved, "IR3", i3);
  ExpectAgrees(solved, "Itotal", total);
  ExpectAgrees(solved, "Ptotal", 12 * total);
  ExpectAgrees(solved, "Rtotal", 12 / total);
}

TEST(SolveBesideNgspice, UnbalancedBridge) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  // R3 over R4 meet at a, R1 over R2 at b, R5 from a to b (through a 0 V source that measures it).
  const std::string out = Spice(
      "bridge\nV1 top 0 DC 12\nR3 top a 3k\nR4 a 0 4k\nR1 top b 1k\nR2 b 0 2k\nR5 a m 5k\nVm m b 0\n.control\nop\n"
      "print v(a) v(b) i(vm)\n.endc\n.end\n");
  const auto solved = Solve({"bridge", "V=12", "R1=1k", "R2=2k", "R3=3k", "R4=4k", "R5=5k"});
  ExpectAgrees(solved, "Vab", SpiceValue(out, "v(a)") - SpiceValue(out, "v(b)"));
  ExpectAgrees(solved, "IR5", SpiceValue(out, "i(vm)"));
}

TEST(SolveBesideNgspice, RcStepAtEachTimeConstant) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  std::string netlist = "rc step\nV1 in 0 DC 10\nR1 in c 1k\nC1 c 0 1u ic=0\n.tran 1u 6m 0 1u uic\n";
  for (int k = 1; k <= 5; ++k)
    netlist += ".meas tran vc" + std::to_string(k) + " find v(c) at=" + std::to_string(k) + "m\n";
  const std::string out = Spice(netlist + ".end\n");
  const auto solved = Solve({"rc-time", "Vs=10", "R=1k", "C=1u", "count=5"});
  for (int k = 1; k <= 5; ++k) {
    const std::string row = std::to_string(k);
    ExpectAgrees(solved, "t" + row, k * 1e-3);
    ExpectAgrees(solved, "Vc" + row, SpiceValue(out, "vc" + row));
  }
}

}  // namespace
}  // namespace drelk::testing
