#include "pc/key.h"

#include <array>
#include <cctype>
#include <string>

namespace drelk::pc {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array kNamedKeys{
    NamedKey{"Enter", keys::Enter},
    NamedKey{"Esc", keys::Esc},
    NamedKey{"Bksp", keys::Backspace},
    NamedKey{"Backspace", keys::Backspace},
    NamedKey{"Tab", keys::Tab},
    NamedKey{"Space", Key::Char(' ')},
    NamedKey{"Left", keys::Left},
    NamedKey{"Right", keys::Right},
    NamedKey{"Up", keys::Up},
    NamedKey{"Down", keys::Down},
    NamedKey{"Home", keys::Home},
    NamedKey{"End", keys::End},
    NamedKey{"Ins", keys::Ins},
    NamedKey{"Del", keys::Del},
    NamedKey{"PgUp", keys::PgUp},
    NamedKey{"PgDn", keys::PgDn},
    NamedKey{"Ctrl+Left", keys::CtrlLeft},
    NamedKey{"Ctrl+Right", keys::CtrlRight},
    NamedKey{"Ctrl+Home", keys::CtrlHome},
    NamedKey{"Ctrl+End", keys::CtrlEnd},
    NamedKey{"Ctrl+PgUp", keys::CtrlPgUp},
    NamedKey{"Ctrl+PgDn", keys::CtrlPgDn},
    NamedKey{"LBrace", Key::Char('{')},
    NamedKey{"RBrace", Key::Char('}')},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (const auto& named : kNamedKeys) {
    if (EqualsIgnoringCase(name, named.name)) return named.key;
  }
  // F1..F10
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
      if (n > 10) return std::nullopt;
    }
    if (n >= 1) return keys::Function(n);
    return std::nullopt;
  }
  // Ctrl+A .. Ctrl+Z are the control codes 1..26.
  if (name.size() == 6 && EqualsIgnoringCase(name.substr(0, 5), "Ctrl+") &&
      std::isalpha(static_cast<unsigned char>(name[5]))) {
    return Key::Char(static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1));
  }
  return std::nullopt;
}

std::string KeyName(Key key) {
  for (const auto& named : kNamedKeys) {
    if (named.key == key) return "{" + std::string(named.name) + "}";
  }
  if (key.extended()) {
    if (key.scan >= 59 && key.scan <= 68) return "{F" + std::to_string(key.scan - 58) + "}";
    return "{Ext " + std::to_string(key.scan) + "}";
  }
  if (key.code >= 1 && key.code <= 26) return "{Ctrl+" + std::string(1, static_cast<char>('A' + key.code - 1)) + "}";
  if (key.code >= 32 && key.code < 127) return std::string(1, static_cast<char>(key.code));
  return "{Code " + std::to_string(key.code) + "}";
}

}  // namespace drelk::pc
