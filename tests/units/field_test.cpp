#include <gtest/gtest.h>

#include <string>

#include "support/session.h"
#include "units/fields.h"

namespace drelk::units {
namespace {

struct FieldCase {
  std::string keys;
  std::string text;  // CP437 as typed
  float value;
};

TEST(MKOHMS, KeepsTheTextExactlyAsTypedAndConvertsIt) {
  const FieldCase cases[] = {
      {"2.2k{Enter}", "2.2k", 2200.0f},
      {"2.2M{Enter}", "2.2M", 2200000.0f},
      {"2.2k {Enter}", "2.2k ", 2.2f},  // the trailing blank stays and hides the suffix
      {" 47{Enter}", " 47", 47.0f},
      {"abc{Enter}", "abc", 0.0f},
      {"{Enter}", "", 0.0f},
      {"1e99{Enter}", "1e99", std::numeric_limits<float>::infinity()},
  };
  for (const FieldCase& c : cases) {
    testing::Session session(c.keys);
    EnteredValue entered;
    ASSERT_TRUE(session.run([&](pc::Machine& m) { entered = MKOHMS(m, {{6, 30}, 8}, {15, 1}); })) << c.keys;
    EXPECT_EQ(entered.text, c.text) << c.keys;
    EXPECT_EQ(entered.value, c.value) << c.keys;
    // The field stays on screen with what was typed.
    EXPECT_EQ(session.text(6, 29, 38), "►" + pc::Cp437ToUtf8(c.text) + std::string(8 - c.text.size(), ' ') + "◄")
        << c.keys;
  }
}

TEST(PMICRO, OpensTheFieldAgainEmptyWhileTheTextIsRefused) {
  // Refused in turn: "0", empty, a letter, a leading blank; then accepted.
  testing::Session session("0{Enter}{Enter}u{Enter} 5{Enter}470p{Enter}");
  EnteredValue entered;
  ASSERT_TRUE(session.run([&](pc::Machine& m) { entered = PMICRO(m, {{10, 12}, 6}, {14, 4}); }));
  EXPECT_EQ(entered.text, "470p");
  EXPECT_EQ(entered.value, 4.7e-10f);
  EXPECT_EQ(session.text(10, 11, 18), "►470p  ◄");
  EXPECT_TRUE(session.tones().empty()) << "a refusal makes no sound";
}

TEST(PMICRO, ARefusedTextDisappearsFromTheField) {
  // The script ends while the reopened field waits for its first key.
  testing::Session session("2.2u{Home}x{Enter}");  // "x2.2u" starts with a letter
  EnteredValue entered;
  EXPECT_FALSE(session.run([&](pc::Machine& m) { entered = PMICRO(m, {{3, 40}, 5}, {15, 0}); }));
  EXPECT_EQ(session.text(3, 39, 45), "►     ◄");
  EXPECT_TRUE(session.tones().empty());
}

TEST(PMICRO, AcceptsPointAndMinusTextsWithoutTheirSuffix) {
  const FieldCase cases[] = {
      {".5m{Enter}", ".5m", 5e-7f},
      {"-2.2u{Enter}", "-2.2u", -2.2f},
      {"0p{Enter}", "0p", 0.0f},
      {"600{Enter}", "600", 600.0f},
  };
  for (const FieldCase& c : cases) {
    testing::Session session(c.keys);
    EnteredValue entered;
    ASSERT_TRUE(session.run([&](pc::Machine& m) { entered = PMICRO(m, {{8, 20}, 7}, {15, 1}); })) << c.keys;
    EXPECT_EQ(entered.text, c.text) << c.keys;
    EXPECT_EQ(entered.value, c.value) << c.keys;
  }
}

}  // namespace
}  // namespace drelk::units
