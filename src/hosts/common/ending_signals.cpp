#include "hosts/common/ending_signals.h"

#include <unistd.h>

#include <csignal>

#include "hosts/common/temporary_files.h"

namespace drelk::pc {
namespace {

void (*volatile gRestore)() = nullptr;

// The signals that end a process by default (the real-time ones are added at run time), less
// SIGPIPE and SIGXFSZ. The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL) are left to the terminal
// host, which must restore the terminal even then; elsewhere a sanitizer's report of them is worth
// more than a removed temporary file.
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,   SIGXCPU,
                                  SIGVTALRM, SIGPROF, SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,  SIGSTKFLT, SIGABRT};

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallEndingSignalCleanup() {
  Install(SIGPIPE, SIG_IGN);
  Install(SIGXFSZ, SIG_IGN);
  for (int sig : kEndingSignals) Install(sig, EndBySignal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, EndBySignal);
}

void SetRestoreOnSignal(void (*restore)()) { gRestore = restore; }

void EndBySignal(int sig) {
  // A second signal while the first is being handled must not run the restore again.
  static volatile sig_atomic_t ending = 0;
  if (!ending) {
    ending = 1;
    if (auto restore = gRestore) restore();
    RemoveTemporaryFilesFromSignal();
  }
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace drelk::pc
