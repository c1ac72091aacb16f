// `drelk solve` as a user runs it, timed from outside the process: one solve from start to exit
// beside /bin/true (run alternately, the median of each set of runs), and CSV sweeps of 10^4,
// 10^5 and 10^6 cases read through a pipe, in cases a second. Every figure is printed with its
// spread over the runs and next to its goal; none is asserted.
// Usage: drelk_solve_bench [path/to/drelk] [runs]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Seconds from spawning the program to reaping it, its output read (and its lines counted) through
// a pipe; its peak resident memory in KiB.
double TimedRun(const std::vector<std::string>& args, long long* lines, long* peakKib = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  auto argv = Argv(args);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot run %s\n", argv[0]);
    std::exit(1);
  }
  close(pipeFds[1]);
  long long count = 0;
  static char buffer[1 << 16];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) count += std::count(buffer, buffer + n, '\n');
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (peakKib) *peakKib = usage.ru_maxrss;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", argv[0], status);
    std::exit(1);
  }
  if (lines) *lines = count;
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string drelk = argc > 1 ? argv[1] : DRELK_BINARY_DIR "/drelk";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::vector<std::string> one = {drelk, "solve", "ac-series-rlc", "R=100", "L=10m", "C=1u", "V=10", "f=1k"};
  const std::vector<std::string> truth = {"/bin/true"};

  // Start to exit: sets of 100 runs of each, alternating, the median of each set.
  std::vector<double> drelkMedians, trueMedians, budgets;
  for (int set = 0; set < runs; ++set) {
    std::vector<double> d, t;
    for (int i = 0; i < 100; ++i) {
      t.push_back(TimedRun(truth, nullptr));
      d.push_back(TimedRun(one, nullptr));
    }
    drelkMedians.push_back(Median(d) * 1e3);
    trueMedians.push_back(Median(t) * 1e3);
    budgets.push_back(drelkMedians.back() / (trueMedians.back() * 1.5 + 1.0));
  }
  auto [dLow, dHigh] = std::minmax_element(drelkMedians.begin(), drelkMedians.end());
  auto [tLow, tHigh] = std::minmax_element(trueMedians.begin(), trueMedians.end());
  auto [bLow, bHigh] = std::minmax_element(budgets.begin(), budgets.end());
  std::printf(
      "start to exit: drelk solve %.2f-%.2f ms, /bin/true %.2f-%.2f ms; drelk / (1.5 x true + 1 ms) = %.2f-%.2f "
      "(goal: at most 1)\n",
      *dLow, *dHigh, *tLow, *tHigh, *bLow, *bHigh);

  // CSV sweeps with every output's number and text.
  for (long long cases : {10000LL, 100000LL, 1000000LL}) {
    std::vector<double> rates;
    std::vector<long> peaks;
    for (int run = 0; run < runs; ++run) {
      const std::vector<std::string> sweep = {drelk,   "solve", "ac-series-rlc", "R=100",
                                              "L=10m", "C=1u",  "V=10",          "f=10:1M:" + std::to_string(cases),
                                              "--csv"};
      long long lines = 0;
      long peak = 0;
      const double seconds = TimedRun(sweep, &lines, &peak);
      peaks.push_back(peak);
      if (lines != cases + 1) {
        std::fprintf(stderr, "the sweep of %lld cases wrote %lld lines\n", cases, lines);
        return 1;
      }
      rates.push_back(static_cast<double>(cases) / seconds);
    }
    auto [low, high] = std::minmax_element(rates.begin(), rates.end());
    auto [peakLow, peakHigh] = std::minmax_element(peaks.begin(), peaks.end());
    std::printf(
        "CSV sweep of %7lld cases: %.2f-%.2f million cases/s, %.0f-%.0f ns a case (goal: 1 million/s at 10^6), "
        "peak memory %.1f-%.1f MiB\n",
        cases, *low / 1e6, *high / 1e6, 1e9 / *high, 1e9 / *low, static_cast<double>(*peakLow) / 1024,
        static_cast<double>(*peakHigh) / 1024);
  }
  return 0;
}
