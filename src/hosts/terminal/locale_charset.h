#pragma once
// Whether the user's terminal takes UTF-8, from the locale's codeset.
#include "hosts/terminal/terminal_caps.h"

namespace drelk::pc {

// The charset for a codeset name (nl_langinfo's CODESET): UTF-8 only for UTF-8.
Charset CharsetOfCodeset(const char* codeset);
// The charset of the user's locale (LC_ALL, LC_CTYPE, LANG), or UTF-8 where forced.
Charset CharsetOfLocale(bool forceUtf8);

}  // namespace drelk::pc
