#pragma once
// A host without a terminal: keys come from a script, the clock is virtual and jumps to each
// deadline, and every presented frame is kept. When the program asks for a key and the script has
// none left, the run ends (ScriptEnded unwinds the program).
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "hosts/headless/key_script.h"
#include "pc/host.h"

namespace drelk::pc {

struct ScriptEnded : ProgramExit {};

inline constexpr Micros kNoon = 12LL * 3600 * 1'000'000;

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::string_view script = {}, Micros timeOfDay = kNoon);

  // Appends a script (checked whole first: throws KeyScriptError and keeps nothing of it when a
  // part cannot be read). A trailing wait belongs to the first key appended after it.
  void addKeys(std::string_view script);
  // The same, taking over the text (a long script read from a file is then held only once).
  void takeKeys(std::string&& script);
  // A script the command line gives, from where (a file's path, or "--keys"), appended as takeKeys
  // does; fails with "WHERE: key script: <what>" (status 2) and keeps nothing of it.
  base::Result<void> addScript(std::string script, const std::string& where);
  // Appends one key (not an extended key with scan code 0, which no script can name).
  void addKey(Key key, int waitTicksBefore = 0);

  Micros now() override { return now_; }
  Micros timeOfDayAtZero() override { return timeOfDay_; }
  std::optional<Input> waitInput(const Frame& frame, Micros deadline) override;
  void sleepUntil(const Frame& frame, Micros deadline) override;
  void bell() override { ++bells_; }

  // The last frame presented.
  const VideoMemory& lastFrame() const { return lastVideo_; }
  const CursorState& lastCursor() const { return lastCursor_; }
  int bells() const { return bells_; }
  // The steps not yet taken (a trailing wait counts as one).
  std::size_t keysLeft() const;
  // Called with every presented frame and the virtual time.
  void onPresent(std::function<void(const Frame&, Micros)> observer) { observer_ = std::move(observer); }
  // Ends the run once the virtual clock passes this time (a guard against endless animations).
  void setTimeLimit(Micros limit) { limit_ = limit; }

 private:
  void present(const Frame& frame);
  // The next step and the length of its text, without taking it.
  std::optional<ScriptStep> peekStep(std::size_t* length) const;
  [[noreturn]] void end();

  // The script is kept as its text and read one step at a time, so that a long script costs a byte
  // or so per key rather than a whole step each.
  std::string script_;
  std::size_t readAt_ = 0;
  Micros now_ = 0;
  Micros timeOfDay_;
  Micros lastKeyTaken_ = 0;
  Micros limit_ = 7LL * 24 * 3600 * 1'000'000;
  VideoMemory lastVideo_;
  CursorState lastCursor_;
  int bells_ = 0;
  std::function<void(const Frame&, Micros)> observer_;
};

}  // namespace drelk::pc
