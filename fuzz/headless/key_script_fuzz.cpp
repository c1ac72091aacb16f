// Any text into the key-script reader: it either refuses the script with a KeyScriptError whose
// message is printable whole, or reads it step by step, each step taking text from the front;
// the step-by-step reader, ParseKeyScript and CheckKeyScript agree; waits stay within their cap;
// and the name of every key read reads back as that key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/key_script.h"
#include "pc/key.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The message stands whole as what() gives it: a NUL of the script would cut it short, losing
// the brace that closes what it quotes or the words after. It holds no control character that
// would garble it on a terminal.
void CheckMessage(const drelk::pc::KeyScriptError& error) {
  const std::string_view message = error.what();
  Check(message.starts_with("key script: ") && !message.ends_with(' '));
  for (std::size_t open = message.find('{'); open != std::string_view::npos; open = message.find('{', open + 1)) {
    Check(message.find('}', open) != std::string_view::npos);
  }
  for (const char c : message) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

// The steps read one by one; nullopt when the script is refused.
std::optional<std::vector<drelk::pc::ScriptStep>> ReadSteps(std::string_view script) {
  std::vector<drelk::pc::ScriptStep> steps;
  try {
    while (true) {
      const std::size_t before = script.size();
      const auto step = drelk::pc::ReadScriptStep(script);
      if (!step) {
        Check(script.empty());
        return steps;
      }
      Check(script.size() < before);
      Check(step->waitTicksBefore >= 0 && step->waitTicksBefore <= drelk::pc::kMaxWaitTicks);
      // Only the last step may be a wait without a key.
      if (!steps.empty()) Check(steps.back().hasKey);
      steps.push_back(*step);
    }
  } catch (const drelk::pc::KeyScriptError& error) {
    CheckMessage(error);
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const auto steps = ReadSteps(script);

  std::optional<std::size_t> parsed;
  try {
    parsed = drelk::pc::ParseKeyScript(script).size();
  } catch (const drelk::pc::KeyScriptError& error) {
    CheckMessage(error);
  }
  bool checked = true;
  try {
    drelk::pc::CheckKeyScript(script);
  } catch (const drelk::pc::KeyScriptError&) {
    checked = false;
  }
  Check(steps.has_value() == parsed.has_value() && steps.has_value() == checked);
  if (!steps) return 0;
  Check(*parsed == steps->size());

  for (const drelk::pc::ScriptStep& step : *steps) {
    // Steps that carry no key (a trailing wait, a click) have no name to read back.
    if (!step.hasKey || step.key == drelk::pc::Key{}) continue;
    const auto again = drelk::pc::ParseKeyScript(drelk::pc::KeyName(step.key));
    Check(again.size() == 1 && again[0].key == step.key && again[0].waitTicksBefore == 0);
  }
  return 0;
}
