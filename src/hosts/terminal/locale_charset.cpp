#include "hosts/terminal/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace drelk::pc {

Charset CharsetOfCodeset(const char* codeset) {
  if (codeset == nullptr) return Charset::Ascii;
  std::string name;
  for (const char* c = codeset; *c != '\0'; ++c) {
    if (*c != '-' && *c != '_') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return name == "utf8" ? Charset::Utf8 : Charset::Ascii;
}

Charset CharsetOfLocale(bool forceUtf8) {
  if (forceUtf8) return Charset::Utf8;
  // The locale's name as the environment gives it; where it names its codeset ("en_GB.UTF-8", or
  // "en_US.UTF-8" not installed in a bare container) that codeset is the answer, without loading
  // the locale's files (a dozen system calls and two mapped files at every start).
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (const auto dot = name.find('.'); dot != std::string::npos)
    return CharsetOfCodeset(name.substr(dot + 1, name.find('@') - dot - 1).c_str());
  // A name without one ("C", "en_US"): the locale's own codeset, without making it the program's
  // (nothing else here depends on it).
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return Charset::Ascii;
  const Charset charset = CharsetOfCodeset(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return charset;
}

}  // namespace drelk::pc
