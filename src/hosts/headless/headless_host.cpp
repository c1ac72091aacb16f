/*
 * Plays a key script against a virtual clock. New text is checked whole, then kept as text in
 * script_, with readAt_ marking what has been taken. waitInput peeks at the next step, moves now_
 * to that step's time or to the deadline, and takes the step only if it came due. Both waits
 * present the frame before the clock moves, so the observer sees the time at which the frame
 * appeared.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <string>
#include <utility>

namespace drelk::pc {

HeadlessHost::HeadlessHost(std::string_view script, Micros timeOfDay) : timeOfDay_(timeOfDay) { addKeys(script); }

void HeadlessHost::addKeys(std::string_view script) {
  CheckKeyScript(script);
  // What was taken already is dropped when more comes, so the text does not grow without end.
  script_.erase(0, readAt_);
  readAt_ = 0;
  script_ += script;
}

void HeadlessHost::takeKeys(std::string&& script) {
  // Steps still pending must come first, so the new text is copied in behind them.
  if (readAt_ < script_.size()) {
    addKeys(script);
    return;
  }
  CheckKeyScript(script);
  script_ = std::move(script);
  readAt_ = 0;
}

base::Result<void> HeadlessHost::addScript(std::string script, const std::string& where) {
  try {
    takeKeys(std::move(script));
  } catch (const KeyScriptError& e) {
    return base::Failure{.message = where + ": " + e.what(), .status = 2};
  }
  return {};
}

void HeadlessHost::addKey(Key key, int waitTicksBefore) {
  if (key.extended() && key.scan == 0) throw KeyScriptError("key script: an extended key needs a scan code");
  std::string step;
  // Code 65 with a wait of 3 becomes "{Wait 3}{Code 65}".
  if (waitTicksBefore > 0) step += "{Wait " + std::to_string(waitTicksBefore) + "}";
  step += key.extended() ? "{Ext " + std::to_string(key.scan) + "}" : "{Code " + std::to_string(key.code) + "}";
  addKeys(step);
}

std::size_t HeadlessHost::keysLeft() const {
  std::string_view rest(script_);
  rest.remove_prefix(readAt_);
  std::size_t count = 0;
  while (ReadScriptStep(rest)) ++count;
  return count;
}

std::optional<ScriptStep> HeadlessHost::peekStep(std::size_t* length) const {
  std::string_view rest(script_);
  rest.remove_prefix(readAt_);
  const std::size_t before = rest.size();
  auto step = ReadScriptStep(rest);
  *length = before - rest.size();
  return step;
}

void HeadlessHost::present(const Frame& frame) {
  lastVideo_ = frame.video;
  lastCursor_ = frame.cursor;
  if (observer_) observer_(frame, now_);
}

void HeadlessHost::end() { throw ScriptEnded{}; }

std::optional<Input> HeadlessHost::waitInput(const Frame& frame, Micros deadline) {
  present(frame);
  std::size_t length = 0;
  const auto step = peekStep(&length);
  if (!step) end();
  const ScriptStep& next = *step;
  // The wait runs from the last key taken: taken at 100 with a wait worth 50, the step is due at
  // 150, or at once if now_ is already 180.
  const Micros available = std::max(now_, lastKeyTaken_ + TicksToMicros(next.waitTicksBefore));
  if (available > deadline) {
    // The step stays untaken and is measured again at the next call.
    now_ = std::max(now_, deadline);
    if (now_ > limit_) end();
    return std::nullopt;
  }
  now_ = available;
  // A trailing wait ends the run only once its time has come.
  if (now_ > limit_ || !next.hasKey) end();
  readAt_ += length;
  lastKeyTaken_ = now_;
  if (next.click) return Input{*next.click};
  return Input{next.key};
}

void HeadlessHost::sleepUntil(const Frame& frame, Micros deadline) {
  present(frame);
  now_ = std::max(now_, deadline);
  if (now_ > limit_) end();
}

}  // namespace drelk::pc
