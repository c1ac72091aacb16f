#pragma once
// The key script of a headless run: literal characters (UTF-8, taken as code page 437), named
// keys in braces ({Enter} {Esc} {Bksp} {Tab} {Left} {Ctrl+Right} {F1} {Ctrl+D} ...), raw codes
// ({Code 230}, {Ext 59}), {Click ROW COL}, a left click on a cell of the 80 x 25 screen (both
// 1-based), {WheelUp ROW COL} and {WheelDown ROW COL}, a notch of the wheel there, and {Wait N}, which lets N timer
// ticks pass before the next key.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/input.h"
#include "pc/key.h"

namespace drelk::pc {

// The longest wait a script step holds: a larger {Wait N} is refused, waits that add up past it
// are held at it.
inline constexpr int kMaxWaitTicks = 100'000'000;

struct ScriptStep {
  Key key{};
  int waitTicksBefore = 0;     // ticks that pass, after the previous key was taken, before this one
  bool hasKey = true;          // false only for a trailing {Wait N}
  std::optional<Click> click;  // a {Click ROW COL} step has this in place of its key
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the next step from the front of script and removes what it read; nullopt at its end. Waits
// before a key belong to it; waits at the end make a step without a key. Throws KeyScriptError
// naming what it could not read.
std::optional<ScriptStep> ReadScriptStep(std::string_view& script);

// Every step of a script; throws KeyScriptError naming what it could not read.
std::vector<ScriptStep> ParseKeyScript(std::string_view script);

// Throws KeyScriptError where ParseKeyScript would, without keeping the steps.
void CheckKeyScript(std::string_view script);

}  // namespace drelk::pc
