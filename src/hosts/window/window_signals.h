#pragma once
// SIGINT, SIGTERM and SIGHUP while the window host runs: the first, in one of the host's waits
// (drawing included), ends the run from there as the terminal host does (the WAV finished, the
// temporary files removed); a second one, or one that comes while drelk is elsewhere (a FIFO
// being opened), ends it at once.
#include <functional>
#include <thread>

namespace drelk::pc {

class WindowSignals {
 public:
  // wake is called, on a thread of its own, when a signal comes, to end the host's wait.
  explicit WindowSignals(std::function<void()> wake);
  ~WindowSignals();
  WindowSignals(const WindowSignals&) = delete;
  WindowSignals& operator=(const WindowSignals&) = delete;

  // For as long as the host runs a wait of the program's (drawing, waiting for events).
  class Waiting {
   public:
    explicit Waiting(WindowSignals& signals) : signals_(signals) { signals_.setWaiting(true); }
    ~Waiting() { signals_.setWaiting(false); }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

   private:
    WindowSignals& signals_;
  };
  void setWaiting(bool waiting);
  // The signal that is to end the run, 0 while none came.
  int ending() const;

 private:
  std::function<void()> wake_;
  std::thread waker_;
};

}  // namespace drelk::pc
