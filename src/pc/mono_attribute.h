#pragma once
// How the monochrome adapter reads an attribute byte: black on black is invisible, blue on black
// is underlined, black on light grey is reverse video, everything else is normal; the intensity
// bit brightens and bit 7 blinks.
#include <cstdint>

namespace drelk::pc {

struct MonoAttribute {
  bool bright = false;
  bool underline = false;
  bool reverse = false;
  bool blank = false;  // nothing is drawn, whatever the character
  bool blink = false;
  friend bool operator==(const MonoAttribute&, const MonoAttribute&) = default;
};

constexpr MonoAttribute MonoAttributeOf(std::uint8_t attribute) {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  MonoAttribute mono;
  mono.blink = (attribute & 0x80) != 0;
  mono.bright = (fg & 8) != 0;
  if ((fg & 7) == 0 && bg == 0) {
    mono.blank = true;
    mono.bright = false;
  } else if ((fg & 7) == 1 && bg == 0) {
    mono.underline = true;
  } else if ((fg & 7) == 0 && bg == 7) {
    mono.reverse = true;
  }
  return mono;
}

}  // namespace drelk::pc
