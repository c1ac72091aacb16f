#pragma once
// What a signal that ends drelk does before it ends it: the host's restore (the terminal's modes,
// its screen and mouse) and the temporary files removed; then the signal's own default action,
// so that the parent sees drelk end by that signal.
namespace drelk::pc {

// Ignores SIGPIPE and SIGXFSZ (the write that would raise them fails instead, and is reported as
// any failed write), and gives every other signal whose default ends the process the clean-up
// above. A host that ends the run otherwise on some of them installs its own handlers over these.
void InstallEndingSignalCleanup();
// The host's restore, run first when a signal ends drelk; async-signal-safe; nullptr for none.
void SetRestoreOnSignal(void (*restore)());
// The clean-up, then the signal's default action; async-signal-safe.
[[noreturn]] void EndBySignal(int sig);

}  // namespace drelk::pc
