/*
 * Runs the program on a text terminal: frames go out as bytes on standard output, keys come in
 * from standard input, and the terminal is put back at the end. waitKey and sleepUntil paint the
 * frame, then loop over pump, which sleeps in ppoll on the input and on a pipe. Signal handlers
 * normally just drop a byte into that pipe, so resizing, stopping and ending are handled in
 * ordinary code. Ending is a ProgramExit thrown out of the wait. A fatal signal or a second ending
 * signal cannot wait for that, so its handler restores the terminal from the globals.
 */
#include "pc/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>

#include "pc/real_clock.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/painter.h"

namespace drelk::pc {
namespace {

// State the signal handlers reach. Only one terminal host exists at a time.
int gSignalPipe[2] = {-1, -1};
int gTtyFd = -1;
// Meaningful only while gHaveSavedModes is true; the constructor fills both before it installs the
// handlers.
termios gSavedModes;
bool gHaveSavedModes = false;
// A fixed array because a handler may neither allocate nor ask terminfo; giveBackTerminal sends
// the same bytes.
char gRestore[512];  // the bytes that put the terminal back, written by the fatal-signal path
std::size_t gRestoreLength = 0;
volatile sig_atomic_t gEnding = 0;  // an ending signal is waiting for the program to unwind

// Puts the terminal back using only async-signal-safe calls.
void RestoreFromSignal() {
  if (gTtyFd >= 0) {
    std::size_t done = 0;
    // write may take only part of the bytes. A failure just ends the loop, so the modes below are
    // still put back.
    while (done < gRestoreLength) {
      const ssize_t n = write(gTtyFd, gRestore + done, gRestoreLength - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (gHaveSavedModes) tcsetattr(gTtyFd, TCSANOW, &gSavedModes);
  }
}

// Ends the process by the signal itself, so that the parent sees the true cause of death. The
// signal is blocked while its handler runs: without the unblocking, raise would leave it pending
// and _exit would be reached instead.
[[noreturn]] void DieOf(int sig) {
  RestoreFromSignal();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void OnFatalSignal(int sig) { DieOf(sig); }

// SIGINT, SIGTERM, SIGHUP: the program unwinds from its wait; a second one while it has not yet
// (a program that no longer waits) ends it at once.
void OnEndingSignal(int sig) {
  if (gEnding) DieOf(sig);
  // Set before the write, so an ending signal that arrives from here on takes the DieOf path.
  gEnding = 1;
  // The handler can interrupt code that is about to look at errno, so the value is put back after
  // write.
  const int saved = errno;
  const char byte = static_cast<char>(sig);
  [[maybe_unused]] ssize_t n = write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

// The pipe does not block: when it is full the byte is lost, but the handler cannot hang the
// program.
void OnNoticeSignal(int sig) {
  const int saved = errno;
  const char byte = static_cast<char>(sig);
  [[maybe_unused]] ssize_t n = write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kNoticeSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// SA_RESTART lets interrupted reads and writes carry on, but ppoll still returns with EINTR; pump
// then returns and the next round finds the byte in the pipe.
void Install(int sig, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, previous);
}

// The key caps of terminfo that the decoder also accepts (a terminal's own forms).
struct KeyCap {
  const char* name;
  Key key;
};
const KeyCap kKeyCaps[] = {
    {"kcuu1", keys::Up},        {"kcud1", keys::Down},      {"kcub1", keys::Left},      {"kcuf1", keys::Right},
    {"khome", keys::Home},      {"kend", keys::End},        {"kich1", keys::Ins},       {"kdch1", keys::Del},
    {"kpp", keys::PgUp},        {"knp", keys::PgDn},        {"kLFT5", keys::CtrlLeft},  {"kRIT5", keys::CtrlRight},
    {"kHOM5", keys::CtrlHome},  {"kEND5", keys::CtrlEnd},   {"kf1", keys::Function(1)}, {"kf2", keys::Function(2)},
    {"kf3", keys::Function(3)}, {"kf4", keys::Function(4)}, {"kf5", keys::Function(5)}, {"kf6", keys::Function(6)},
    {"kf7", keys::Function(7)}, {"kf8", keys::Function(8)}, {"kf9", keys::Function(9)}, {"kf10", keys::Function(10)},
};

class TerminalHost final : public Host {
 public:
  explicit TerminalHost(const TerminalOptions& options);
  ~TerminalHost() override;

  Micros now() override { return MonotonicMicros() - start_; }
  Micros timeOfDayAtZero() override { return timeOfDayAtZero_; }
  std::optional<Key> waitKey(const Frame& frame, Micros deadline) override;
  void sleepUntil(const Frame& frame, Micros deadline) override;
  void bell() override {
    if (bellEnabled_) send(bell_);
  }

 private:
  void present(const Frame& frame);
  // Blocks until input, a signal or the deadline; decodes what arrived into keys_.
  void pump(Micros deadline);
  void collectKeys();
  void handleSignal(int sig);
  void suspend();
  void takeTerminal();
  void giveBackTerminal();
  void readSize();
  void repaint();
  void send(std::string_view bytes);

  // Zero of the host's clock. It is read right beside timeOfDayAtZero_, so the two describe the
  // same moment.
  Micros start_;
  Micros timeOfDayAtZero_;
  bool bellEnabled_;
  std::unique_ptr<CellPainter> painter_;
  KeyDecoder decoder_;
  // Decoded but not yet delivered. Keys typed during sleepUntil gather here and the next waitKey
  // hands them out in order.
  std::deque<Key> keys_;
  VideoMemory lastVideo_;
  CursorState lastCursor_;
  bool havePresented_ = false;
  // True while the program's modes and screen are in force; it makes giveBackTerminal harmless to
  // repeat and keeps SIGCONT from seizing a terminal that was given back.
  bool taken_ = false;
  int height_ = kRows;
  int width_ = kColumns;
  std::string enter_;  // alternate screen on, keypad in application mode, cursor hidden
  std::string bell_;
  termios programModes_{};
  // Former actions in the order ending, notice, fatal: 3 + 3 + 6 = 12 slots in use. The destructor
  // walks the lists in the same order, so a new signal needs a free slot here.
  struct sigaction previous_[16] = {};
};

TerminalHost::TerminalHost(const TerminalOptions& options)
    : start_(MonotonicMicros()),
      timeOfDayAtZero_(LocalTimeOfDay()),
      bellEnabled_(options.bell),
      decoder_(EscapeDelayFromEnvironment(std::getenv("ESCDELAY"))) {
  // An open read end marks a living host; the destructor sets it back to -1.
  if (gSignalPipe[0] >= 0) throw std::runtime_error("a terminal host is already running");
  if (!SetUpTerminfo(nullptr, STDOUT_FILENO)) {
    throw std::runtime_error("cannot use this terminal (is TERM set to a known terminal?)");
  }
  if (tcgetattr(STDIN_FILENO, &gSavedModes) != 0) {
    throw std::runtime_error(std::string("the terminal's modes: ") + std::strerror(errno));
  }
  gHaveSavedModes = true;
  gTtyFd = STDOUT_FILENO;
  if (pipe(gSignalPipe) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  for (int fd : gSignalPipe) {
    // Non-blocking for the sake of the handlers; close-on-exec keeps the pipe out of programs
    // started from here.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }

  // Keys at once and unechoed; Ctrl+C, Ctrl+Z and Ctrl+\ stay signals; Ctrl+S and Ctrl+Q and
  // CR arrive as typed.
  programModes_ = gSavedModes;
  // ISIG is left alone, which is why Ctrl+Z reaches handleSignal as SIGTSTP. With ICRNL off Enter
  // arrives as CR, and with ISTRIP off bytes keep their eighth bit.
  programModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  programModes_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  // read returns as soon as one byte is there, with no timer of its own; the waiting is done in
  // ppoll.
  programModes_.c_cc[VMIN] = 1;
  programModes_.c_cc[VTIME] = 0;

  const TerminalCaps caps = CapsFromTerminfo(options.mono);
  painter_ = std::make_unique<CellPainter>(caps);
  for (const auto& cap : kKeyCaps) decoder_.define(TerminfoString(cap.name), cap.key);
  enter_ = TerminfoString("smcup") + TerminfoString("smkx") + caps.hideCursor + painter_->colorSetup();
  bell_ = TerminfoString("bel");
  if (bell_.empty()) bell_ = "\a";

  // What every way out writes: normal attributes, colours and cursor, keypad off, the alternate
  // screen off. The fatal-signal path writes it with write() alone.
  std::string restore = "\x1b[m" + caps.resetShape + TerminfoString("op");
  if (caps.mode == ColorMode::Custom) restore += TerminfoString("oc");
  restore += TerminfoString("cnorm") + TerminfoString("rmkx") + TerminfoString("rmcup");
  // Cut to what gRestore holds, so a longer sequence would lose its tail, where rmcup stands.
  restore.resize(std::min(restore.size(), sizeof gRestore));
  std::memcpy(gRestore, restore.data(), restore.size());
  gRestoreLength = restore.size();

  gEnding = 0;
  int slot = 0;
  // The handlers go in only after the pipe, the saved modes and gRestore are complete, and before
  // takeTerminal changes anything on the terminal.
  for (int sig : kEndingSignals) Install(sig, OnEndingSignal, &previous_[slot++]);
  for (int sig : kNoticeSignals) Install(sig, OnNoticeSignal, &previous_[slot++]);
  for (int sig : kFatalSignals) Install(sig, OnFatalSignal, &previous_[slot++]);
  takeTerminal();
}

TerminalHost::~TerminalHost() {
  // Done while the handlers are still installed, so a fatal signal during it also restores the
  // terminal. The pipe is closed only after the old actions are back, so no handler writes to a
  // closed descriptor.
  giveBackTerminal();
  int slot = 0;
  for (int sig : kEndingSignals) sigaction(sig, &previous_[slot++], nullptr);
  for (int sig : kNoticeSignals) sigaction(sig, &previous_[slot++], nullptr);
  for (int sig : kFatalSignals) sigaction(sig, &previous_[slot++], nullptr);
  close(gSignalPipe[0]);
  close(gSignalPipe[1]);
  gSignalPipe[0] = gSignalPipe[1] = -1;
  gTtyFd = -1;
  gHaveSavedModes = false;
}

void TerminalHost::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; the next read says so
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalHost::takeTerminal() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
  send(enter_);
  taken_ = true;
  // The screen just switched to need not show what was painted last.
  painter_->invalidate();
  readSize();
}

void TerminalHost::giveBackTerminal() {
  if (!taken_) return;
  taken_ = false;
  send(std::string_view(gRestore, gRestoreLength));
  // TCSADRAIN waits until the restoring bytes have gone out before the modes change.
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedModes);
}

void TerminalHost::readSize() {
  winsize size{};
  // On failure or a zero size the last good size stays, at first 25 by 80.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    height_ = size.ws_row;
    width_ = size.ws_col;
  }
}

void TerminalHost::present(const Frame& frame) {
  // Kept as a copy because repaint runs from a signal byte, when no frame is passed in.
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
  // The shell must get back a normal terminal before the process stops. SIGTSTP then needs its
  // default action, since our handler would only write another byte.
  giveBackTerminal();
  struct sigaction ours {};
  struct sigaction dflt {};
  dflt.sa_handler = SIG_DFL;
  sigemptyset(&dflt.sa_mask);
  sigaction(SIGTSTP, &dflt, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  // The SIGCONT that ends the stop also leaves its byte in the pipe, so a later pump sets the
  // modes and repaints once more.
  raise(SIGTSTP);  // stops here until fg
  sigaction(SIGTSTP, &ours, nullptr);
  takeTerminal();  // the window may have changed meanwhile
  repaint();
}

void TerminalHost::handleSignal(int sig) {
  switch (sig) {
    case SIGINT:
      // 128 plus the signal number, as shells report it: SIGINT is 2, hence 130.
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
      if (taken_) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
        send(enter_);
        readSize();
        repaint();
      }
      break;
    default:
      break;
  }
}

void TerminalHost::collectKeys() {
  // One time serves the whole batch, so every pending byte is judged against the same moment.
  const Micros t = now();
  while (auto key = decoder_.next(t)) {
    if (*key == keys::CtrlC) throw ProgramExit{130};  // only when the terminal sends it as a byte
    keys_.push_back(*key);
  }
}

void TerminalHost::pump(Micros deadline) {
  pollfd fds[2] = {{gSignalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  timespec timeout{};
  timespec* wait = nullptr;
  if (deadline != kForever) {
    // Whole microseconds: a wait never ends before its deadline, so it never spins.
    const Micros remaining = std::max<Micros>(0, deadline - now());
    timeout.tv_sec = static_cast<time_t>(remaining / 1'000'000);
    timeout.tv_nsec = static_cast<long>(remaining % 1'000'000) * 1000;
    wait = &timeout;
  }
  const int ready = ppoll(fds, 2, wait, nullptr);
  if (ready < 0) {
    // A signal cut the wait short; the callers loop and come back.
    if (errno == EINTR) return;
    throw ProgramExit{128 + SIGHUP};
  }
  if (fds[0].revents & POLLIN) {
    char signals[32];
    // More than 32 waiting bytes are no loss: the rest stay in the pipe and make the next ppoll
    // return at once.
    const ssize_t n = read(gSignalPipe[0], signals, sizeof signals);
    for (ssize_t i = 0; i < n; ++i) handleSignal(signals[i]);
  }
  // Hang-up and error go through read too, so input still buffered is taken before the end is
  // noticed.
  if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
    char bytes[4096];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw ProgramExit{128 + SIGHUP};  // the terminal is gone
    }
  }
}

std::optional<Key> TerminalHost::waitKey(const Frame& frame, Micros deadline) {
  present(frame);
  bool polled = false;
  for (;;) {
    collectKeys();
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    // Tested only after one pump, so a deadline already past still picks up a key that is waiting.
    if (polled && now() >= deadline) return std::nullopt;
    Micros until = deadline;
    // The decoder can name an earlier time of its own; waking then lets collectKeys ask it again
    // with a later clock.
    if (auto pending = decoder_.deadline()) until = std::min(until, *pending);
    pump(until);
    polled = true;
  }
}

void TerminalHost::sleepUntil(const Frame& frame, Micros deadline) {
  present(frame);
  while (now() < deadline) {
    pump(deadline);
    collectKeys();
  }
}

}  // namespace

// Throws std::runtime_error when the terminal cannot be used or another host is alive.
std::unique_ptr<Host> MakeTerminalHost(const TerminalOptions& options) {
  return std::make_unique<TerminalHost>(options);
}

}  // namespace drelk::pc
