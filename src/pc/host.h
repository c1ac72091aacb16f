#pragma once
// The machine's only door to the outside: a terminal, a scripted headless run, a window.
// Every wait of the program is one host call that presents the frame first and then blocks.
#include <optional>
#include <string>
#include <utility>

#include "base/result.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/input.h"
#include "pc/key.h"
#include "pc/video_memory.h"

namespace drelk::pc {

struct Frame {
  const VideoMemory& video;
  CursorState cursor;
};

class Host {
 public:
  virtual ~Host() = default;

  // Microseconds on the host's monotonic clock.
  virtual Micros now() = 0;
  // The local time of day, in microseconds since midnight, at now() == 0.
  virtual Micros timeOfDayAtZero() = 0;
  // Shows the frame, then blocks until a key or a click arrives or the deadline passes (nullopt).
  // A deadline that has passed only polls; kForever waits however long it takes. A host without
  // a pointer delivers keys only.
  virtual std::optional<Input> waitInput(const Frame& frame, Micros deadline) = 0;
  // Shows the frame, then blocks until the deadline. Keys and clicks that arrive meanwhile are kept.
  virtual void sleepUntil(const Frame& frame, Micros deadline) = 0;
  // Rings the terminal's bell (the stand-in for the error beep where no sound plays).
  virtual void bell() {}
};

// The one exception that ends the run: thrown by a host to end it at once (Ctrl+C, a hang-up, a
// headless script that ran out), and by a step of the run that cannot go on without what an edge
// failed to give (a Failure). It unwinds the program; the host restores the terminal as it is
// destroyed, and the message is said after.
struct ProgramExit {
  ProgramExit(int exitStatus = 0, std::string why = {}) : status(exitStatus), message(std::move(why)) {}  // NOLINT
  explicit ProgramExit(base::Failure failure) : status(failure.status), message(std::move(failure.message)) {}
  int status;
  std::string message;  // said after the host is gone, "" for nothing
};

}  // namespace drelk::pc
