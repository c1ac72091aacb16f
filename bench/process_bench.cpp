// drelk as a process, in a pseudo-terminal: the time from start to the first byte of the first
// frame (beside a minimal ncurses program), peak memory, and the wake-ups and CPU over 10 s at a
// menu, while the title's banner animates and while the time-constant table fills, with a sound
// device (SDL's disk driver standing in for a sound card) and without (--no-sound). Wake-ups are
// the context switches of all of drelk's threads. Prints every figure next to its goal.
// Peak memory at the main menu beside the minimal ncurses program and dialog --menu.
// Usage: drelk_process_bench [path/to/drelk [--start-only | --memory-only]]   (the screen libraries
// beside drelk)
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int master = -1;
};

// Starts program with args in a pty of 80 x 25 (TERM=xterm-256color), with the sound driver env.
Child Start(const std::string& program, const std::vector<std::string>& args, bool disk) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &size);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (disk) {
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return c;
}

// Reads for ms, however much arrives, or until the other side closes.
void ReadFor(int fd, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) > 0 && read(fd, buffer, sizeof buffer) <= 0) return;
  }
}

void Stop(Child& c) {
  kill(c.pid, SIGTERM);
  ReadFor(c.master, 300);  // until it has gone
  int status = 0;
  waitpid(c.pid, &status, 0);
  close(c.master);
}

struct Figures {
  long wakeups = 0;
  double cpu = 0;
};
Figures Sample(pid_t pid) {
  Figures f;
  const std::string base = "/proc/" + std::to_string(pid);
  if (DIR* tasks = opendir((base + "/task").c_str())) {
    while (dirent* e = readdir(tasks)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream status(base + "/task/" + e->d_name + "/status");
      for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos) f.wakeups += std::stol(line.substr(line.find(':') + 1));
      }
    }
    closedir(tasks);
  }
  std::ifstream stat(base + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> v((std::istream_iterator<std::string>(fields)), std::istream_iterator<std::string>());
  if (v.size() > 13) f.cpu = (std::stod(v[11]) + std::stod(v[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return f;
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void Type(int fd, const std::string& keys) {
  for (char k : keys) {
    if (write(fd, &k, 1) != 1) return;
    ReadFor(fd, 60);
  }
}

// Wake-ups a second and % of a core over 10 s, after the keys and a settling time.
void Idle(const std::string& drelk, const char* what, const std::vector<std::string>& args, const std::string& keys,
          int settleMs, bool device, long* peakKb) {
  std::vector<std::string> all = args;
  if (!device) all.push_back("--no-sound");
  Child c = Start(drelk, all, device);
  ReadFor(c.master, 800);
  Type(c.master, keys);
  ReadFor(c.master, settleMs);
  const Figures before = Sample(c.pid);
  ReadFor(c.master, 10'000);
  const Figures after = Sample(c.pid);
  if (peakKb) *peakKb = PeakKb(c.pid);
  Stop(c);
  std::printf("  %-34s %-16s %7.1f wake-ups/s  %6.3f %% of a core\n", what, device ? "disk device" : "--no-sound",
              static_cast<double>(after.wakeups - before.wakeups) / 10.0, 100.0 * (after.cpu - before.cpu) / 10.0);
}

struct Program {
  std::string path;
  std::vector<std::string> args;
  bool disk = false;
};

// Milliseconds from the start to the first byte, the median of runs; the programs take turns, so
// that they meet the same load on a shared machine.
std::vector<double> FirstByte(const std::vector<Program>& programs, int runs) {
  std::vector<std::vector<double>> ms(programs.size());
  for (int i = 0; i < runs; ++i) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const auto started = Clock::now();
      Child c = Start(programs[k].path, programs[k].args, programs[k].disk);
      pollfd p{c.master, POLLIN, 0};
      if (poll(&p, 1, 5000) > 0)
        ms[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
      ReadFor(c.master, 100);
      Stop(c);
    }
  }
  std::vector<double> medians;
  for (auto& v : ms) {
    std::sort(v.begin(), v.end());
    medians.push_back(v.empty() ? 0 : v[v.size() / 2]);
  }
  return medians;
}

// The peak resident memory (VmHWM) of a program at its first screen, settleMs after its start.
long PeakAtScreenKb(const Program& program, int settleMs) {
  Child c = Start(program.path, program.args, program.disk);
  ReadFor(c.master, settleMs);
  const long kb = PeakKb(c.pid);
  Stop(c);
  return kb;
}

long HeadlessPeakKb(const std::string& drelk) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl(drelk.c_str(), drelk.c_str(), "/S", "--keys", "11100{Enter}10m{Enter}10{Enter}1k{Enter}", "--dump", "text",
          "--output", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  std::string drelk = argc > 1 ? argv[1] : DRELK_BINARY_DIR "/drelk";
  char resolved[4096];
  if (realpath(drelk.c_str(), resolved)) drelk = resolved;
  const std::string folder = drelk.substr(0, drelk.rfind('/'));
  if (chdir(folder.c_str()) != 0) return 1;  // the screen libraries are beside drelk
  std::printf("drelk: %s\n\n", drelk.c_str());

  // Run by run: each run is a median of 11 starts of each program, taking turns.
  const Program minimal{DRELK_BENCH_DIR "/drelk_ncurses_minimal", {}, false};
  const Program silent{drelk, {"/S", "--no-sound"}, false};
  const Program disk{drelk, {"/S"}, true};
  const int runs = 5;
  std::printf(
      "Start to the first byte of the first frame (each run the median of 11 starts, taking turns;\n"
      "goal <= 1.2x the minimal ncurses program):\n");
  for (int run = 0; run < runs; ++run) {
    const auto ms = FirstByte({minimal, silent, disk}, 11);
    std::printf(
        "  run %d: minimal ncurses program %.2f ms, drelk --no-sound %.2f ms (%.2fx), drelk with the disk "
        "device %.2f ms (%.2fx)\n",
        run + 1, ms[0], ms[1], ms[1] / ms[0], ms[2], ms[2] / ms[0]);
  }
  std::printf("\n");
  std::fflush(stdout);
  if (argc > 2 && std::string(argv[2]) == "--start-only") return 0;

  // Peak memory at the first screen, beside ncurses and dialog showing theirs (goal: <= dialog's).
  const Program dialog{"/usr/bin/dialog",
                       {"--menu", "CIRCUITS TO DRELK", "15", "40", "5", "1", "AC Circuits", "2", "Complex Numbers", "3",
                        "DC Circuits", "4", "Time Constants", "5", "Return to SYSTEM"},
                       false};
  std::printf("Peak memory at the main menu, 1.5 s after the start (goal: <= dialog --menu's):\n");
  for (int run = 0; run < runs; ++run) {
    const long drelkKb = PeakAtScreenKb(silent, 1500);
    const long minimalKb = PeakAtScreenKb(minimal, 1500);
    const long dialogKb = access(dialog.path.c_str(), X_OK) == 0 ? PeakAtScreenKb(dialog, 1500) : 0;
    std::printf(
        "  run %d: drelk --no-sound %.2f MB, minimal ncurses program %.2f MB, dialog --menu %.2f MB (drelk "
        "%.2fx dialog's)\n",
        run + 1, static_cast<double>(drelkKb) / 1024.0, static_cast<double>(minimalKb) / 1024.0,
        static_cast<double>(dialogKb) / 1024.0,
        dialogKb > 0 ? static_cast<double>(drelkKb) / static_cast<double>(dialogKb) : 0.0);
  }
  std::printf("\n");
  std::fflush(stdout);
  if (argc > 2 && std::string(argv[2]) == "--memory-only") return 0;

  long peakSilent = 0, peakDevice = 0;
  std::printf("Wake-ups and CPU over 10 s (goal: 0 wake-ups at a menu, with a device open or not):\n");
  const std::string table = "4110\r1k\r1u\r10\r";
  for (const bool withDevice : {false, true}) {
    Idle(drelk, "at the main menu", {"/S"}, "", 3000, withDevice, withDevice ? &peakDevice : &peakSilent);
    Idle(drelk, "while the title's banner animates", {}, "", 4000, withDevice, nullptr);
    Idle(drelk, "while the time-constant table fills", {"/S"}, table, 0, withDevice, nullptr);
  }
  std::printf("\nPeak memory (goal <= 6 MB headless and --no-sound):\n");
  std::printf("  headless run       %.1f MB\n", static_cast<double>(HeadlessPeakKb(drelk)) / 1024.0);
  std::printf("  --no-sound at menu %.1f MB\n", static_cast<double>(peakSilent) / 1024.0);
  std::printf("  disk device        %.1f MB\n", static_cast<double>(peakDevice) / 1024.0);
  return 0;
}
