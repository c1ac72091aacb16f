// Key to the first sample of a tone, from outside: drelk at its main menu (its sound device at
// rest, 0 wake-ups) and a minimal SDL program whose device never rests, each in a pseudo-terminal
// with SDL's disk driver writing into a FIFO that this program reads. A key goes in through the
// pty (a wrong key at drelk's menu sounds the error tones); the time is taken when the FIFO brings
// the first sounding sample after a silence. The programs take turns, run by run. Prints the
// figures; asserts nothing.
// Usage: drelk_sound_latency_bench [path/to/drelk [runs]]   (the screen libraries and the SDL
// module beside drelk)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the FIFO as the disk driver fills it, noting when each sound begins: a sounding sample
// after at least 10 ms of silence (or after nothing came, while the device rested).
class FifoListener {
 public:
  explicit FifoListener(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] { listen(); });
  }
  ~FifoListener() { thread_.join(); }  // ends when the writer closes the FIFO
  FifoListener(const FifoListener&) = delete;
  FifoListener& operator=(const FifoListener&) = delete;

  std::vector<Clock::time_point> onsets() {
    std::lock_guard lock(mutex_);
    return onsets_;
  }

 private:
  void listen() {
    const int fd = open(path_.c_str(), O_RDONLY);  // waits for the writer
    if (fd < 0) return;
    float samples[4096];
    long zeros = 1'000'000;
    for (;;) {
      const ssize_t n = read(fd, samples, sizeof samples);
      if (n <= 0) break;
      const auto now = Clock::now();
      for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(float)); ++i) {
        if (samples[i] == 0.0f) {
          ++zeros;
          continue;
        }
        if (zeros >= 480) {
          std::lock_guard lock(mutex_);
          onsets_.push_back(now);
        }
        zeros = 0;
      }
    }
    close(fd);
  }

  std::string path_;
  std::mutex mutex_;
  std::vector<Clock::time_point> onsets_;
  std::thread thread_;
};

struct Child {
  pid_t pid = -1;
  int master = -1;
};

Child Start(const std::vector<std::string>& argv, const std::string& fifo) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &size);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return c;
}

// Reads the pty for ms (drelk's frames), however much arrives.
void Drain(int fd, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) > 0 && read(fd, buffer, sizeof buffer) <= 0) return;
  }
}

struct Latencies {
  double min = 0, median = 0, max = 0;
  std::size_t count = 0;
};

// Starts the program, waits settleMs, then sends keys restMs apart; key to the next onset.
Latencies Measure(const std::vector<std::string>& argv, const std::string& fifo, int settleMs, int restMs) {
  Child child = Start(argv, fifo);
  FifoListener listener(fifo);
  Drain(child.master, settleMs);
  std::vector<Clock::time_point> keys;
  for (int i = 0; i < 10; ++i) {
    keys.push_back(Clock::now());
    if (write(child.master, "x", 1) != 1) break;
    Drain(child.master, restMs);
  }
  if (write(child.master, "q", 1) != 1) {
  }
  kill(child.pid, SIGTERM);
  Drain(child.master, 200);
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.master);
  const auto onsets = listener.onsets();  // complete once the listener's thread has seen the end
  std::vector<double> ms;
  for (const auto& key : keys) {
    const auto next = std::lower_bound(onsets.begin(), onsets.end(), key);
    if (next != onsets.end()) ms.push_back(std::chrono::duration<double, std::milli>(*next - key).count());
  }
  std::sort(ms.begin(), ms.end());
  Latencies l;
  l.count = ms.size();
  if (!ms.empty()) {
    l.min = ms.front();
    l.median = ms[ms.size() / 2];
    l.max = ms.back();
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  std::string drelk = argc > 1 ? argv[1] : DRELK_BINARY_DIR "/drelk";
  char resolved[4096];
  if (realpath(drelk.c_str(), resolved)) drelk = resolved;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  if (chdir(drelk.substr(0, drelk.rfind('/')).c_str()) != 0) return 1;
  char folder[] = "/tmp/drelk-sound-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string fifo = std::string(folder) + "/out.raw";
  if (mkfifo(fifo.c_str(), 0600) != 0) return 1;
  signal(SIGPIPE, SIG_IGN);
  std::printf(
      "Key to the first sample of a tone, from outside (SDL's disk driver into a FIFO, 10 keys a run;\n"
      "goal: drelk after its device rested <= the peer's median):\n");
  for (int run = 0; run < runs; ++run) {
    const Latencies peer = Measure({DRELK_BENCH_DIR "/drelk_sdl_minimal"}, fifo, 1000, 300);
    const Latencies mine = Measure({drelk, "/S"}, fifo, 3000, 1500);
    std::printf(
        "  run %d: minimal SDL program, device never resting: median %.1f ms (%.1f-%.1f, %zu)   drelk, device "
        "resting: median %.1f ms (%.1f-%.1f, %zu)   %.2fx the peer's median\n",
        run + 1, peer.median, peer.min, peer.max, peer.count, mine.median, mine.min, mine.max, mine.count,
        peer.median > 0 ? mine.median / peer.median : 0.0);
    std::fflush(stdout);
  }
  unlink(fifo.c_str());
  rmdir(folder);
  return 0;
}
