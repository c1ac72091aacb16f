/*
 * Turns a signal into a wake-up of the host's wait. The handler only records the signal and writes
 * a byte to a pipe; a separate thread reads the byte and calls wake_, which therefore need not be
 * fit to run inside a signal handler. The state is global because a handler gets no object, so one
 * instance can exist at a time.
 */
#include "hosts/window/window_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "hosts/common/ending_signals.h"

namespace drelk::pc {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
int gPipe[2] = {-1, -1};
volatile sig_atomic_t gEnding = 0;
volatile sig_atomic_t gWaiting = 0;
struct sigaction gPrevious[3];

void OnSignal(int sig) {
  if (gEnding != 0 || gWaiting == 0) EndBySignal(sig);
  gEnding = sig;
  // write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char byte = static_cast<char>(sig);
  [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

WindowSignals::WindowSignals(std::function<void()> wake) : wake_(std::move(wake)) {
  if (gPipe[0] >= 0) throw std::runtime_error("a window host is already running");
  if (pipe2(gPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the window's signals");
  gEnding = 0;
  gWaiting = 0;
  // The thread takes no signal: they stay the program's.
  sigset_t all, previous;
  sigfillset(&all);
  // A new thread inherits its creator's mask, so the signals are blocked before it starts and the
  // old mask is put back after. With no handler running in the thread, none can interrupt its read
  // and end the loop.
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  waker_ = std::thread([this] {
    char byte = 0;
    // A byte 0 is the host ending; any other a signal, whose wait is to be woken.
    while (read(gPipe[0], &byte, 1) == 1 && byte != 0) wake_();
  });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  int slot = 0;
  for (int sig : kSignals) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, &gPrevious[slot++]);
  }
}

WindowSignals::~WindowSignals() {
  int slot = 0;
  // The old handlers come back first, so that OnSignal no longer starts once the pipe is being
  // closed; the thread is joined before its read end goes.
  for (int sig : kSignals) sigaction(sig, &gPrevious[slot++], nullptr);
  const char stop = 0;
  [[maybe_unused]] ssize_t n = write(gPipe[1], &stop, 1);
  waker_.join();
  close(gPipe[0]);
  close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

void WindowSignals::setWaiting(bool waiting) { gWaiting = waiting ? 1 : 0; }

int WindowSignals::ending() const { return gEnding; }

}  // namespace drelk::pc
