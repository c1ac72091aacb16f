// Key to the first sample of a tone, from outside: drelk at its main menu (its sound device at
// rest, 0 wake-ups) and a minimal SDL program whose device never rests, each in a pseudo-terminal
// with SDL's disk driver writing into a FIFO that this program reads. A key goes in through the
// pty (a wrong key at drelk's menu sounds the error tones); the time is taken when the FIFO brings
// the first sounding sample after a silence. The programs take turns, run by run, each measured
// two ways:
// - each buffer as the driver hands it over: both programs get the driver's file unbuffered (a
//   preloaded library), as a sound card takes each buffer when it is written. This is the figure
//   a user hears, less the card's own queue (none after a rest; a buffer or two for a device that
//   never rests, so the peer's figure here is, if anything, low);
// - as the driver writes by default, through stdio, which passes the FIFO 4 KB (four 1 KB buffers)
//   at a time: a tone then waits for stdio's buffer to fill, 5-20 ms by how full it was.
// With --pulse, the one way is a PulseAudio server's (PULSE_SERVER, say one with a null sink):
// both programs play through SDL's PulseAudio driver, and parec records the default sink's monitor
// into the FIFO, the same path for both.
// Beside each figure: the most silence that reached the FIFO after a key and before its tone.
// Prints the figures; asserts nothing.
// Usage: drelk_sound_latency_bench [path/to/drelk [runs [--pulse]]]   (the screen libraries and the
// SDL module beside drelk)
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

// A sound's first sample, or the first sample of a read, with the time it came.
struct Arrival {
  Clock::time_point when;
  long sample = 0;  // its index in the stream
};

// Reads the FIFO as the disk driver fills it, noting when each read came and when each sound
// begins: a sounding sample after at least 10 ms of silence (or after nothing came, while the
// device rested).
class FifoListener {
 public:
  explicit FifoListener(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] { listen(); });
  }
  ~FifoListener() { thread_.join(); }  // ends when the writer closes the FIFO
  FifoListener(const FifoListener&) = delete;
  FifoListener& operator=(const FifoListener&) = delete;

  std::vector<Arrival> onsets() {
    std::lock_guard lock(mutex_);
    return onsets_;
  }
  std::vector<Arrival> reads() {
    std::lock_guard lock(mutex_);
    return reads_;
  }

 private:
  void listen() {
    const int fd = open(path_.c_str(), O_RDONLY);  // waits for the writer
    if (fd < 0) return;
    float samples[4096];
    long zeros = 1'000'000;
    long index = 0;
    for (;;) {
      const ssize_t n = read(fd, samples, sizeof samples);
      if (n <= 0) break;
      const auto now = Clock::now();
      std::lock_guard lock(mutex_);
      reads_.push_back({now, index});
      for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(float)); ++i, ++index) {
        if (samples[i] == 0.0f) {
          ++zeros;
          continue;
        }
        if (zeros >= 480) onsets_.push_back({now, index});
        zeros = 0;
      }
    }
    close(fd);
  }

  std::string path_;
  std::mutex mutex_;
  std::vector<Arrival> onsets_;
  std::vector<Arrival> reads_;
  std::thread thread_;
};

struct Child {
  pid_t pid = -1;
  int master = -1;
};

// How the programs' sound reaches the FIFO.
struct Way {
  const char* name;
  const char* driver;   // SDL_AUDIODRIVER
  std::string preload;  // a library for LD_PRELOAD, or empty
  bool recorded;        // parec writes the FIFO (the disk driver does otherwise)
};

Child Start(const std::vector<std::string>& argv, const std::string& fifo, const Way& way) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &size);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("SDL_AUDIODRIVER", way.driver, 1);
    if (!way.recorded) setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    if (!way.preload.empty()) setenv("LD_PRELOAD", way.preload.c_str(), 1);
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
  long silenceAhead = 0;  // the most silent samples that came after a key and before its tone
};

// Records the default sink's monitor into the FIFO until it is ended.
pid_t StartRecorder(const std::string& fifo) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(fifo.c_str(), O_WRONLY);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(127);
    execlp("parec", "parec", "-d", "@DEFAULT_MONITOR@", "--raw", "--format=float32le", "--rate=48000", "--channels=1",
           "--latency-msec=1", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Starts the program, waits settleMs, then sends keys restMs apart; key to the next onset.
Latencies Measure(const std::vector<std::string>& argv, const std::string& fifo, const Way& way, int settleMs,
                  int restMs) {
  Child child = Start(argv, fifo, way);
  const pid_t recorder = way.recorded ? StartRecorder(fifo) : -1;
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
  if (recorder > 0) {
    kill(recorder, SIGTERM);
    waitpid(recorder, &status, 0);
  }
  // Complete once the listener's thread has seen the end.
  const auto onsets = listener.onsets();
  const auto reads = listener.reads();
  const auto after = [](const std::vector<Arrival>& arrivals, Clock::time_point key) {
    return std::lower_bound(arrivals.begin(), arrivals.end(), key,
                            [](const Arrival& a, Clock::time_point t) { return a.when < t; });
  };
  std::vector<double> ms;
  Latencies l;
  for (const auto& key : keys) {
    const auto next = after(onsets, key);
    if (next == onsets.end()) continue;
    ms.push_back(std::chrono::duration<double, std::milli>(next->when - key).count());
    const auto firstRead = after(reads, key);
    if (firstRead != reads.end()) l.silenceAhead = std::max(l.silenceAhead, next->sample - firstRead->sample);
  }
  std::sort(ms.begin(), ms.end());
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
  const bool pulse = argc > 3 && std::string(argv[3]) == "--pulse";
  if (chdir(drelk.substr(0, drelk.rfind('/')).c_str()) != 0) return 1;
  char folder[] = "/tmp/drelk-sound-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string fifo = std::string(folder) + "/out.raw";
  if (mkfifo(fifo.c_str(), 0600) != 0) return 1;
  signal(SIGPIPE, SIG_IGN);
  if (pulse) {
    std::printf(
        "Key to the first sample of a tone, from outside (SDL's PulseAudio driver, the default sink's monitor\n"
        "recorded into a FIFO, 10 keys a run; goal: drelk after its device rested <= the peer's median).\n"
        "Silence ahead: the most that reached the FIFO after a key and before its tone.\n");
  } else {
    std::printf(
        "Key to the first sample of a tone, from outside (SDL's disk driver into a FIFO, 10 keys a run;\n"
        "goal: drelk after its device rested <= the peer's median). Each run two ways: each buffer as the\n"
        "driver hands it over (its file unbuffered in both programs, as a sound card takes each buffer),\n"
        "and through stdio's 4 KB, as the driver writes by default. Silence ahead: the most that reached\n"
        "the FIFO after a key and before its tone.\n");
  }
  const std::vector<Way> ways =
      pulse ? std::vector<Way>{{"PulseAudio, recorded", "pulseaudio", "", true}}
            : std::vector<Way>{{"each buffer as handed over", "disk", DRELK_UNBUFFERED_PRELOAD, false},
                               {"through stdio's 4 KB", "disk", "", false}};
  for (int run = 0; run < runs; ++run) {
    for (const Way& way : ways) {
      // Both settle 3 s before the first key: through PulseAudio the peer's first key 1 s after its
      // start came out 0.2-1 s late.
      const Latencies peer = Measure({DRELK_BENCH_DIR "/drelk_sdl_minimal"}, fifo, way, 3000, 300);
      const Latencies mine = Measure({drelk, "/S"}, fifo, way, 3000, 1500);
      std::printf(
          "  run %d, %-26s: minimal SDL program, never resting: median %.2f ms (%.2f-%.2f, %zu, silence ahead "
          "%ld)   drelk, resting: median %.2f ms (%.2f-%.2f, %zu, silence ahead %ld)   %.2fx the peer's median\n",
          run + 1, way.name, peer.median, peer.min, peer.max, peer.count, peer.silenceAhead, mine.median, mine.min,
          mine.max, mine.count, mine.silenceAhead, peer.median > 0 ? mine.median / peer.median : 0.0);
      std::fflush(stdout);
    }
  }
  unlink(fifo.c_str());
  rmdir(folder);
  return 0;
}
