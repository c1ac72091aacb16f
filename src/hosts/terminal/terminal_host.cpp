#include "hosts/terminal/terminal_host.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <deque>
#include <new>
#include <stdexcept>
#include <string>

#include "hosts/common/ending_signals.h"
#include "hosts/common/real_clock.h"
#include "hosts/common/repaint_request.h"
#include "hosts/terminal/key_decoder.h"
#include "hosts/terminal/locale_charset.h"
#include "hosts/terminal/mouse_reports.h"
#include "hosts/terminal/painter.h"
#include "hosts/terminal/resize_request.h"
#include "hosts/terminal/terminfo.h"

namespace drelk::pc {
namespace {

// State the signal handlers reach. Only one terminal host exists at a time.
int gSignalPipe[2] = {-1, -1};
int gTtyFd = -1;
termios gSavedModes;
bool gHaveSavedModes = false;
char gRestore[512];  // the bytes that put the terminal back, written by the fatal-signal path
std::size_t gRestoreLength = 0;
char gResizeBack[32];  // the request for the terminal's old size, when drelk has resized it
volatile sig_atomic_t gResizeBackLength = 0;
volatile sig_atomic_t gEnding = 0;           // an ending signal is waiting for the program to unwind
volatile sig_atomic_t gWaiting = 0;          // the host is in its wait, from which the program unwinds
volatile sig_atomic_t gContinues = 0;        // SIGCONTs received
volatile sig_atomic_t gContinuesAtStop = 0;  // gContinues when the last Ctrl+Z came
// Set before a byte goes into the signal pipe (by a handler, or by a repaint request from any
// thread): the wait reads the pipe only then, not with a read that finds nothing after every key.
std::atomic<bool> gSignalPipeWritten{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from signal handlers");

// Blocks SIGTTOU for the life of the object. A process the shell has already put in the
// background (after Ctrl+Z under a parent shell, the shell takes the terminal back at once) may
// then still restore the terminal's modes and write to it, instead of being stopped midway.
class TtouBlocked {
 public:
  TtouBlocked() {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &ttou, &previous_);
  }
  ~TtouBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  TtouBlocked(const TtouBlocked&) = delete;
  TtouBlocked& operator=(const TtouBlocked&) = delete;

 private:
  sigset_t previous_;
};

// How long the way out waits for a terminal that reads nothing (stopped with Ctrl+S, a stalled
// connection) before drelk ends without it: long enough for a terminal that is only slow (busy
// with a paste on a loaded machine) to take the restore.
constexpr long kRestoreMillis = 1500;

long MillisNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// Writes bytes to the terminal without blocking past the deadline (async-signal-safe). The
// descriptor is the shell's too: its flags are put back as they were.
void WriteBounded(int fd, const char* bytes, std::size_t length, long deadline) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = write(fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    const long left = deadline - MillisNow();
    if (left <= 0) break;
    pollfd out{fd, POLLOUT, 0};
    poll(&out, 1, static_cast<int>(left));
  }
  if (flags >= 0) fcntl(fd, F_SETFL, flags);
}

// Waits until the terminal has taken what was written, or the deadline (async-signal-safe).
void DrainBounded(int fd, long deadline) {
  int queued = 0;
  while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && MillisNow() < deadline) {
    const timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
}

// Puts the terminal back using only async-signal-safe calls.
void RestoreFromSignal() {
  if (gTtyFd >= 0) {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, nullptr);  // drelk is ending: the mask need not come back
    const long deadline = MillisNow() + kRestoreMillis;
    WriteBounded(gTtyFd, gRestore, gRestoreLength, deadline);
    WriteBounded(gTtyFd, gResizeBack, static_cast<std::size_t>(gResizeBackLength), deadline);
    // The restore goes out while NOFLSH still keeps a ^C from discarding it; what is still to
    // be read (the rest of a paste) is not left for the shell.
    DrainBounded(gTtyFd, deadline);
    tcflush(gTtyFd, TCIFLUSH);
    if (gHaveSavedModes) tcsetattr(gTtyFd, TCSANOW, &gSavedModes);
  }
}

[[noreturn]] void DieOf(int sig) { EndBySignal(sig); }

// Wakes the host's wait with a byte that says what happened (async-signal-safe, any thread).
void WriteToSignalPipe(char byte) {
  const int saved = errno;
  gSignalPipeWritten.store(true, std::memory_order_release);
  [[maybe_unused]] ssize_t n = write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

void OnFatalSignal(int sig) { DieOf(sig); }

// SIGINT, SIGTERM, SIGHUP: in the host's wait, the program unwinds from there; anywhere else (a
// blocking open or read of a FIFO, say), or a second time, the signal ends drelk at once.
void OnEndingSignal(int sig) {
  if (gEnding || !gWaiting) DieOf(sig);
  gEnding = 1;
  WriteToSignalPipe(static_cast<char>(sig));
}

void OnNoticeSignal(int sig) {
  if (sig == SIGCONT) gContinues = gContinues + 1;
  if (sig == SIGTSTP) gContinuesAtStop = gContinues;
  WriteToSignalPipe(static_cast<char>(sig));
}

// What goes through the signal pipe besides the signals' numbers: a repaint asked for.
constexpr char kRepaintByte = 0;

void OnRepaintRequest() { WriteToSignalPipe(kRepaintByte); }

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// How soon a terminal that takes the resize request has taken it.
constexpr Micros kResizeAnswerTime = 2'000'000;
// How many typed keys may wait for a busy program; the PC's key buffer held 15.
constexpr std::size_t kMaxPendingKeys = 1024;
constexpr int kNoticeSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
// The faults; every other signal that ends drelk ends it through EndBySignal, which restores the
// terminal through RestoreFromSignal too.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// A full-screen paint works in about 150 kB of memory that it frees at its end. glibc gives the
// top of the heap back to the kernel whenever 128 kB of it lie free, so each such paint took that
// memory again with two or three brk calls and some 36 page faults (about 14 us of a 100 us
// switch). Up to this much free heap stays with drelk instead: pages that were resident while a
// paint ran, so the peak of resident memory stays as it was.
constexpr int kKeptFreeHeap = 1 << 20;

// flags: SA_RESTART where a call the signal interrupts must go on (a resize during a drain).
void Install(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, previous);
}

class TerminalHost final : public Host {
 public:
  explicit TerminalHost(const TerminalOptions& options);
  ~TerminalHost() override;

  // drelk's time: it stands still while the size notice shows.
  Micros now() override { return (paused_ ? pausedAt_ : realNow()) - pausedFor_; }
  Micros timeOfDayAtZero() override { return timeOfDayAtZero_; }
  std::optional<Input> waitInput(const Frame& frame, Micros deadline) override;
  void sleepUntil(const Frame& frame, Micros deadline) override;
  void bell() override {
    if (bellEnabled_) send(bell_);
  }

 private:
  void present(const Frame& frame);
  // Time on the monotonic clock since the start, including the time the notice showed.
  Micros realNow() const { return MonotonicMicros() - start_; }
  // The real time at which drelk's clock reaches t (kForever while it stands still).
  Micros realTimeOf(Micros t) const { return paused_ || t == kForever ? kForever : t + pausedFor_; }
  // The time until which a wait for drelk's time t blocks: sooner when the key decoder waits.
  Micros wakeUpFor(Micros t) const;
  // Stops or restarts drelk's clock as the notice comes and goes.
  void pauseWhileTooSmall();
  // Blocks until input, a signal or the real time deadline; decodes what arrived into keys_.
  void pump(Micros deadline);
  void collectKeys();
  void handleSignal(int sig);
  void suspend();
  void reenter();
  void takeTerminal();
  // Puts the terminal back as it was; when drelk is ending, also its size and its pending input.
  void giveBackTerminal(bool ending);
  void readSize();
  bool fits() const { return height_ >= kRows && width_ >= kColumns; }
  void askToFit();
  void repaint();
  void send(std::string_view bytes);

  Micros start_;
  Micros timeOfDayAtZero_;
  bool bellEnabled_;
  bool mouse_ = false;  // mouse reports asked for: clicks are taken
  std::unique_ptr<CellPainter> painter_;
  KeyDecoder decoder_;
  std::deque<Input> keys_;  // keys and clicks on the screen's cells
  VideoMemory lastVideo_;
  CursorState lastCursor_;
  bool havePresented_ = false;
  bool taken_ = false;
  int height_ = kRows;
  int width_ = kColumns;
  std::string enter_;  // alternate screen on, keypad in application mode, cursor hidden
  std::string bell_;
  // The size asked of a terminal too small at start-up, and the size it had: a terminal that
  // took the request gets its old size back on exit.
  int askedHeight_ = 0;
  int askedWidth_ = 0;
  int heightBefore_ = 0;
  int widthBefore_ = 0;
  bool resizedByUs_ = false;
  sig_atomic_t continuesHandled_ = 0;  // the SIGCONTs that the screen has been re-entered for
  bool paused_ = false;
  Micros pausedAt_ = 0;   // real time at which the clock stopped
  Micros pausedFor_ = 0;  // real time the clock has stood still before
  termios programModes_{};
  struct sigaction previous_[16] = {};
  Micros askedAt_ = 0;           // when the size was asked for
  bool awaitingResize_ = false;  // the terminal has not changed its size since
};

TerminalHost::TerminalHost(const TerminalOptions& options)
    : start_(MonotonicMicros()),
      timeOfDayAtZero_(LocalTimeOfDay()),
      bellEnabled_(options.bell),
      decoder_(EscapeDelayFromEnvironment(std::getenv("ESCDELAY"))) {
  if (gSignalPipe[0] >= 0) throw std::runtime_error("a terminal host is already running");
#ifdef __GLIBC__
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
#endif
  const char* term = std::getenv("TERM");
  const std::string termName = term != nullptr ? std::string("TERM=") + term : "TERM (not set)";
  if (!SetUpTerminfo(nullptr, STDOUT_FILENO)) {
    throw std::runtime_error("cannot use this terminal: " + termName + " is not a terminal terminfo knows");
  }
  if (!TerminfoCanAddressCursor()) {
    throw std::runtime_error("cannot use this terminal: " + termName + " cannot move the cursor (no cup)");
  }
  if (tcgetattr(STDIN_FILENO, &gSavedModes) != 0) {
    throw std::runtime_error(std::string("the terminal's modes: ") + std::strerror(errno));
  }
  gHaveSavedModes = true;
  gTtyFd = STDOUT_FILENO;
  if (pipe2(gSignalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }

  // Keys at once and unechoed; Ctrl+C, Ctrl+Z and Ctrl+\ stay signals but discard nothing (a
  // later ^C in a paste would otherwise discard unread output: the restore of the terminal);
  // Ctrl+S and Ctrl+Q and CR arrive as typed.
  programModes_ = gSavedModes;
  programModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  programModes_.c_lflag |= NOFLSH;
  programModes_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  // No output processing: the painter's "\r\n" reaches the terminal as it is (with ONLCR it would
  // become "\r\r\n"), and the tty copies a frame without looking at each byte.
  programModes_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  programModes_.c_cc[VMIN] = 1;
  programModes_.c_cc[VTIME] = 0;

  const TerminalCaps caps = CapsFromTerminfo(options.mono, CharsetOfLocale(options.utf8));
  painter_ = std::make_unique<CellPainter>(caps);
  painter_->setInXterm(
      InXterm(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"), std::getenv("XTERM_VERSION")));
  // The terminal's own sequences for the keys that terminfo describes.
  for (const KeyRow& row : kKeyTable) {
    if (!row.terminfo.empty()) decoder_.define(TerminfoString(std::string(row.terminfo).c_str()), row.key);
  }
  enter_ = TerminfoString("smcup") + TerminfoString("smkx") + caps.hideCursor + painter_->setup();
  bell_ = TerminfoString("bel");
  if (bell_.empty()) bell_ = "\a";
  mouse_ = options.mouse && MayReportMouse(std::getenv("TERM"), TerminfoString("kmous"));
  if (mouse_) enter_ += kMouseReportsOn;

  // What every way out writes: normal attributes, colours and cursor, keypad off, the alternate
  // screen off. The fatal-signal path writes it with write() alone.
  std::string restore = (mouse_ ? std::string(kMouseReportsOff) : "") + caps.reset + caps.exitAcs + caps.resetShape +
                        TerminfoString("op");
  if (caps.mode == ColorMode::Custom) restore += TerminfoString("oc");
  restore += TerminfoString("cnorm") + TerminfoString("rmkx");
  // Without an alternate screen the last screen would stay under the shell's prompt: cleared, the
  // prompt starts on the first row.
  const std::string rmcup = TerminfoString("rmcup");
  restore += rmcup.empty() || TerminfoString("smcup").empty() ? caps.clear : rmcup;
  restore.resize(std::min(restore.size(), sizeof gRestore));
  std::memcpy(gRestore, restore.data(), restore.size());
  gRestoreLength = restore.size();

  gEnding = 0;
  int slot = 0;
  for (int sig : kEndingSignals) Install(sig, OnEndingSignal, 0, &previous_[slot++]);
  for (int sig : kNoticeSignals) Install(sig, OnNoticeSignal, SA_RESTART, &previous_[slot++]);
  for (int sig : kFatalSignals) Install(sig, OnFatalSignal, 0, &previous_[slot++]);
  SetRestoreOnSignal(&RestoreFromSignal);
  SetRepaintListener(&OnRepaintRequest);
  takeTerminal();
  askToFit();
}

TerminalHost::~TerminalHost() {
  readSize();
  giveBackTerminal(true);
  gResizeBackLength = 0;
  int slot = 0;
  for (int sig : kEndingSignals) sigaction(sig, &previous_[slot++], nullptr);
  for (int sig : kNoticeSignals) sigaction(sig, &previous_[slot++], nullptr);
  for (int sig : kFatalSignals) sigaction(sig, &previous_[slot++], nullptr);
  SetRestoreOnSignal(nullptr);
  SetRepaintListener(nullptr);
  close(gSignalPipe[0]);
  close(gSignalPipe[1]);
  gSignalPipe[0] = gSignalPipe[1] = -1;
  gTtyFd = -1;
  gHaveSavedModes = false;
}

void TerminalHost::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The terminal is shared with the shell, and another program may have left it non-blocking:
    // a full terminal is then waited for as a blocking write waits, not taken for a lost one.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&room, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return;  // the terminal is gone; the next read says so
  }
}

void TerminalHost::takeTerminal() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
  send(enter_);
  taken_ = true;
  painter_->invalidate();
  readSize();
}

void TerminalHost::giveBackTerminal(bool ending) {
  if (!taken_) return;
  taken_ = false;
  const TtouBlocked ttouBlocked;
  if (ending) {
    // A terminal that reads nothing must not keep drelk from ending.
    const long deadline = MillisNow() + kRestoreMillis;
    std::string out(gRestore, gRestoreLength);
    if (resizedByUs_) out += ResizeRequest(heightBefore_, widthBefore_);
    WriteBounded(STDOUT_FILENO, out.data(), out.size(), deadline);
    // Out while NOFLSH is still on; then the rest of a paste is dropped, not typed into the shell.
    DrainBounded(STDOUT_FILENO, deadline);
    tcflush(STDIN_FILENO, TCIFLUSH);
  } else {
    send(std::string_view(gRestore, gRestoreLength));
    tcdrain(STDOUT_FILENO);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
}

void TerminalHost::readSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    height_ = size.ws_row;
    width_ = size.ws_col;
  }
  pauseWhileTooSmall();
  // The size drelk asked for is drelk's doing when the terminal took it soon after the request (a
  // terminal that ignored the request and was then enlarged by hand is not to be shrunk on exit);
  // it stays drelk's doing until the terminal takes another.
  const bool atAsked = askedHeight_ != 0 && height_ == askedHeight_ && width_ == askedWidth_;
  if (awaitingResize_ && realNow() - askedAt_ > kResizeAnswerTime) awaitingResize_ = false;
  const bool asked = atAsked && (resizedByUs_ || awaitingResize_);
  if (atAsked) awaitingResize_ = false;
  if (asked == resizedByUs_) return;
  resizedByUs_ = asked;
  const std::string back = asked ? ResizeRequest(heightBefore_, widthBefore_) : std::string();
  gResizeBackLength = 0;
  std::memcpy(gResizeBack, back.data(), std::min(back.size(), sizeof gResizeBack));
  gResizeBackLength = static_cast<sig_atomic_t>(std::min(back.size(), sizeof gResizeBack));
}

void TerminalHost::pauseWhileTooSmall() {
  if (!fits() && !paused_) {
    paused_ = true;
    pausedAt_ = realNow();
  } else if (fits() && paused_) {
    paused_ = false;
    pausedFor_ += realNow() - pausedAt_;
  }
}

Micros TerminalHost::wakeUpFor(Micros t) const {
  Micros until = realTimeOf(t);
  if (auto pending = decoder_.deadline()) until = std::min(until, *pending);
  return until;
}

void TerminalHost::askToFit() {
  if (fits() || !MayAskToResize(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"))) return;
  // Only what is missing grows: a wide terminal that is too low keeps its width.
  heightBefore_ = height_;
  widthBefore_ = width_;
  askedHeight_ = std::max(height_, kRows);
  askedWidth_ = std::max(width_, kColumns);
  askedAt_ = realNow();
  awaitingResize_ = true;
  send(ResizeRequest(askedHeight_, askedWidth_));
}

void TerminalHost::present(const Frame& frame) {
  lastVideo_ = frame.video;
  lastCursor_ = frame.cursor;
  havePresented_ = true;
  send(painter_->paint(frame, height_, width_));
}

void TerminalHost::repaint() {
  painter_->invalidate();
  if (havePresented_) send(painter_->paint(Frame{lastVideo_, lastCursor_}, height_, width_));
}

void TerminalHost::suspend() {
  giveBackTerminal(false);
  // Stop as Ctrl+Z would have, unless the shell has already continued drelk (an fg typed before
  // drelk got this far): a stop then would wait for an fg that has been and gone.
  if (gContinues == gContinuesAtStop) {
    struct sigaction ours {};
    struct sigaction dflt {};
    dflt.sa_handler = SIG_DFL;
    sigemptyset(&dflt.sa_mask);
    sigaction(SIGTSTP, &dflt, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stops here until fg
    sigaction(SIGTSTP, &ours, nullptr);
  }
  reenter();  // the window may have changed meanwhile
}

void TerminalHost::reenter() {
  // Taking the terminal while the shell still has it stops drelk (SIGTTOU) until it is in the
  // foreground again: the right wait after a bg.
  takeTerminal();
  continuesHandled_ = gContinues;
  repaint();
}

void TerminalHost::handleSignal(int sig) {
  switch (sig) {
    case SIGINT:
      throw ProgramExit{130};
    case SIGTERM:
      throw ProgramExit{128 + SIGTERM};
    case SIGHUP:
      throw ProgramExit{128 + SIGHUP};
    case SIGTSTP:
      suspend();
      break;
    case SIGWINCH:
      readSize();
      repaint();
      break;
    case SIGCONT:  // also after a stop that was not ours: the modes and the screen may be gone
      if (taken_ && continuesHandled_ != gContinues) reenter();
      break;
    case kRepaintByte:
      if (taken_) repaint();
      break;
    default:
      break;
  }
}

void TerminalHost::collectKeys() {
  const Micros t = realNow();
  bool refused = false;
  while (auto input = decoder_.next(t)) {
    if (const Click* click = std::get_if<Click>(&*input)) {
      // A click outside the screen, on the size notice, or from a terminal that drelk did not ask
      // for reports (another program left them on) is no click on the program.
      const auto cell = fits() && mouse_ ? ScreenCellOf(*click, height_, width_) : std::nullopt;
      if (cell && keys_.size() < kMaxPendingKeys) keys_.push_back(*cell);
      continue;
    }
    if (*input == keys::CtrlC) throw ProgramExit{130};  // only when the terminal sends it as a byte
    // No key reaches the program while the size notice shows; and while the program is busy (an
    // animation, the time-constant table), keys past the limit are dropped as the PC's full key
    // buffer dropped them, so a long paste cannot grow drelk's memory. Ctrl+C above still counts.
    if (!fits() || keys_.size() >= kMaxPendingKeys) {
      refused = true;
      continue;
    }
    keys_.push_back(*input);
  }
  if (refused) bell();
}

void TerminalHost::pump(Micros deadline) {
  pollfd fds[2] = {{gSignalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  timespec timeout{};
  timespec* wait = nullptr;
  if (deadline != kForever) {
    // Whole microseconds: a wait never ends before its deadline, so it never spins.
    const Micros remaining = std::max<Micros>(0, deadline - realNow());
    timeout.tv_sec = static_cast<time_t>(remaining / 1'000'000);
    timeout.tv_nsec = static_cast<long>(remaining % 1'000'000) * 1000;
    wait = &timeout;
  }
  gWaiting = 1;
  const int ready = ppoll(fds, 2, wait, nullptr);
  const int waitError = ready < 0 ? errno : 0;  // before a signal's handling makes calls of its own
  gWaiting = 0;
  // Signals that came during the wait, also those after ppoll had returned. A byte written after
  // the flag is cleared (or left over from a full read) stays in the pipe and ends the next wait.
  const bool written = gSignalPipeWritten.exchange(false, std::memory_order_acquire);
  if (written || (fds[0].revents & POLLIN) != 0) {
    char signals[32];
    const ssize_t count = read(gSignalPipe[0], signals, sizeof signals);
    for (ssize_t i = 0; i < count; ++i) handleSignal(signals[i]);
  }
  if (ready < 0) {
    if (waitError == EINTR) return;
    throw ProgramExit{128 + SIGHUP};
  }
  if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
    char bytes[4096];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), realNow());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw ProgramExit{128 + SIGHUP};  // the terminal is gone
    }
  }
}

std::optional<Input> TerminalHost::waitInput(const Frame& frame, Micros deadline) {
  present(frame);
  bool polled = false;
  for (;;) {
    collectKeys();
    // While the notice shows, the program gets neither a key nor the end of its wait.
    if (fits()) {
      if (!keys_.empty()) {
        const Input key = keys_.front();
        keys_.pop_front();
        return key;
      }
      if (polled && now() >= deadline) return std::nullopt;
    }
    pump(wakeUpFor(deadline));
    polled = true;
  }
}

void TerminalHost::sleepUntil(const Frame& frame, Micros deadline) {
  present(frame);
  while (now() < deadline) {
    pump(wakeUpFor(deadline));
    collectKeys();
  }
}

}  // namespace

base::Result<std::unique_ptr<Host>> MakeTerminalHost(const TerminalOptions& options) {
  try {
    return std::make_unique<TerminalHost>(options);
  } catch (const std::bad_alloc&) {
    throw;  // said as "out of memory" by main, as everywhere else
  } catch (const std::exception& e) {
    return base::Failure{.message = e.what(), .status = 2};
  }
}

}  // namespace drelk::pc
