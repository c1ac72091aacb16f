/*
 * Checks the code page 437 conversions both ways: codes survive a trip through Unicode,
 * look-alikes fold onto one code, and text the page cannot hold throws.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

namespace drelk::pc {
namespace {

TEST(Cp437, EveryGlyphConvertsBackToItsCode) {
  for (int code = 1; code < 255; ++code) {
    // The space is skipped here, as 0 and 255 are by the loop's bounds; the next test converts to
    // 32 and 255.
    if (code == 32) continue;
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, KnownGlyphsAndLookAlikes) {
  struct Case {
    const char* utf8;
    int code;
  };
  // Different characters may share a code, such as β and ß at 225.
  for (const Case& c : {Case{"►", 16},       Case{"◄", 17},  Case{"☺", 1},   Case{"⌂", 127}, Case{"Ω", 234},
                        Case{"Ω", 234},      Case{"µ", 230}, Case{"μ", 230}, Case{"°", 248}, Case{"∞", 236},
                        Case{"▒", 177},      Case{"═", 205}, Case{"╨", 208}, Case{"█", 219}, Case{" ", 32},
                        Case{"\u00A0", 255}, Case{"β", 225}, Case{"ß", 225}, Case{"☻", 2},   Case{"■", 254}}) {
    const std::string cp = Utf8ToCp437(c.utf8);
    ASSERT_EQ(cp.size(), 1u) << c.utf8;
    EXPECT_EQ(static_cast<std::uint8_t>(cp[0]), c.code) << c.utf8;
  }
  EXPECT_EQ(Cp437ToUtf8("\x10\xEA"), "►Ω");
  EXPECT_EQ(Cp437GlyphUtf8(0), " ");
  EXPECT_EQ(Cp437GlyphUtf8(255), " ");
}

TEST(Cp437, RefusesCharactersOutsideTheCodePage) {
  EXPECT_THROW(Utf8ToCp437("€"), std::invalid_argument);
  // A two-byte UTF-8 lead byte with nothing after it.
  EXPECT_THROW(Utf8ToCp437("\xC3"), std::invalid_argument);
}

}  // namespace
}  // namespace drelk::pc
