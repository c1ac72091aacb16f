#include "circuits/network/superposition.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

namespace drelk::circuits {
namespace {

// A mark cell: "+" or "-", or "." for a cell that holds no mark.
std::string Mark(const testing::Session& s, int row, int column) {
  const std::string cell = s.text(row, column, column);
  return cell == "+" || cell == "-" ? cell : ".";
}

struct Case {
  const char* name;
  std::string keys;
  const char* sourceMarks;  // (10,6) (12,6) of source 1, (10,31) (12,31) of source 2
  const char* magnitudes;   // (11,6..9) and (11,31..34)
  const char* vabMarks;     // (8,18) and (10,18)
  const char* pictureVab;   // from (9,16)
  const char* windowVab;    // (16,56..70)
};

TEST(Superposition, MagnitudesAndMarksOnThePictureAndTheSignedSumInTheWindow) {
  // Worked by hand: Vab = R2/(R1+R2) V1 + R1/(R1+R2) V2.
  const Case cases[] = {
      // Equal resistors: Vab = (10 + 6) / 2.
      {"equal resistors", Keys({"10", "6", "1k", "1k"}), "+-+-", " 10V  6V", "+-", "  8.000V", "    8.000 Volts"},
      // 3/4 x 4 + 1/4 x (-12) = 0: zero in the window and no Vab marks.
      {"opposite sources cancel", Keys({"4", "-12", "1k", "3k"}), "+--+", "  4V 12V", "..", "  0.000V",
       "    0.000 Volts"},
      // A zero source 1 is marked as negative; Vab = 6 / 2.
      {"zero source 1", Keys({"0.0", "6", "1k", "1k"}), "-++-", "  0V  6V", "+-", "  3.000V", "    3.000 Volts"},
      // A zero source 2 gets no marks; Vab = 10 / 2.
      {"zero source 2", Keys({"10", "0.0", "1k", "1k"}), "+-..", " 10V  0V", "+-", "  5.000V", "    5.000 Volts"},
      // 2/3 x (-12) + 1/3 x 6 = -6: a magnitude on the picture, the sign in the window.
      {"negative sum", Keys({"-12", "6", "1k", "2k"}), "-++-", " 12V  6V", "-+", "  6.000V", "   -6.000 Volts"},
      // R1 + R2 = 1: 2 x 600 + (-1) x (-600) = 1800, grouped in the window, too wide for the picture.
      {"thousands", Keys({"600", "-600", "-1", "2"}), "+--+", "600V600V", "+-", "%1800.000V", "1,800.000 Volts"},
      // R1 + R2 = 0: both contributions are -infinite.
      {"zero resistance sum", Keys({"5", "-5", "1", "-1"}), "+--+", "  5V  5V", "-+", "      ∞V", "       -∞ Volts"},
  };
  for (const Case& c : cases) {
    NetworkRun calc(c.keys);
    ASSERT_TRUE(calc.run(Superposition)) << c.name;
    auto& s = calc.session;
    EXPECT_EQ(Mark(s, 10, 6) + Mark(s, 12, 6) + Mark(s, 10, 31) + Mark(s, 12, 31), c.sourceMarks) << c.name;
    EXPECT_EQ(s.text(11, 6, 9) + s.text(11, 31, 34), c.magnitudes) << c.name;
    EXPECT_EQ(Mark(s, 8, 18) + Mark(s, 10, 18), c.vabMarks) << c.name;
    const int pictureEnd = 16 + static_cast<int>(pc::Utf8ToCp437(c.pictureVab).size()) - 1;
    EXPECT_EQ(s.text(9, 16, pictureEnd), c.pictureVab) << c.name;
    EXPECT_EQ(s.text(16, 56, 70), c.windowVab) << c.name;
    EXPECT_EQ(s.attribute(16, 56), 12) << c.name;
    EXPECT_EQ(s.attribute(9, 16), 15) << c.name;
    EXPECT_EQ(s.attribute(11, 6), 15) << c.name;
    EXPECT_EQ(s.attribute(10, 6), 15) << c.name;
    EXPECT_EQ(Number(calc.codes.repeatCode), 3) << c.name;
    EXPECT_EQ(Number(calc.codes.lastMenu), 2) << c.name;
    EXPECT_EQ(Number(calc.codes.promptRow), 21) << c.name;
  }
}

TEST(Superposition, EachSourceAloneThenTheSum) {
  // R2/(R1+R2) = 0.75 and R1/(R1+R2) = 0.25: 0.75 x 8 and 0.25 x (-2).
  const SuperpositionSolution s = SolveSuperposition(8, -2, 1000, 3000);
  EXPECT_FLOAT_EQ(s.vab1, 6);
  EXPECT_FLOAT_EQ(s.vab2, -0.5f);
  EXPECT_FLOAT_EQ(s.vab, 5.5f);
}

TEST(Superposition, EntryWindowLimitsAndTypedTexts) {
  NetworkRun calc(
      "601{Enter}"
      "600{Enter}"
      "700{Enter}" +
      Keys({"-600", "4.7k", "470"}));
  ASSERT_TRUE(calc.run(Superposition));
  auto& s = calc.session;
  EXPECT_EQ(calc.state.superposition.v1.value, 600.0f);  // 601 and 700 were offered the field again
  EXPECT_EQ(calc.state.superposition.v2.value, -600.0f);
  EXPECT_EQ(s.text(7, 39, 56), "╒══[ Data Entry ]═");
  EXPECT_EQ(s.attribute(7, 39), 10);
  EXPECT_EQ(s.text(8, 43, 67), "Source Voltage No. 1 = ± ");
  EXPECT_EQ(s.text(10, 43, 67), "Source Voltage No. 2 = ± ");
  EXPECT_EQ(s.text(12, 43, 59), "Resistor No. 1 = ");
  EXPECT_EQ(s.text(14, 43, 59), "Resistor No. 2 = ");
  EXPECT_EQ(s.attribute(8, 43), 7);
  EXPECT_EQ(s.text(8, 70, 73), "600 ");
  EXPECT_EQ(s.text(10, 70, 73), "-600");
  EXPECT_EQ(s.text(12, 62, 65), "4.7k");
  for (int row : {9, 11, 13, 15}) EXPECT_EQ(s.text(row, 39, 40) + s.text(row, 77, 77), "╞═╡") << row;
  EXPECT_EQ(s.text(16, 43, 55), "Voltage Vab =");
  EXPECT_EQ(s.attribute(16, 43), 7);
  EXPECT_EQ(s.text(4, 10, 15), "4.7kΩ ");
  EXPECT_EQ(s.text(4, 27, 32), "470Ω  ");
  EXPECT_EQ(s.attribute(4, 27), 15);
  // 470/5170 x 600 + 4700/5170 x (-600) = -490.909.
  EXPECT_EQ(s.text(16, 56, 70), " -490.909 Volts");
  EXPECT_EQ(calc.session.machine().console().foreground(), 7);
}

TEST(Superposition, RepeatKeepsTheMarksItDoesNotWrite) {
  NetworkRun calc(Keys({"10", "6", "1k", "1k"}));
  ASSERT_TRUE(calc.run(Superposition));
  // A cell inside the window that no write touches shows whether the window is drawn again.
  calc.session.machine().video().write(pc::VideoMemory::Offset(16, 74), pc::MakeCell('W', 7));
  // V2 = 0 and Vab = 0: neither gets marks
  ASSERT_TRUE(calc.run(Superposition, Entry::Repeat, Keys({"0.0", "0.0", "2k", "2k"})));
  auto& s = calc.session;
  EXPECT_EQ(s.text(16, 74, 74), "W");
  EXPECT_EQ(s.text(10, 6, 6) + s.text(12, 6, 6), "-+");
  EXPECT_EQ(s.text(10, 31, 31) + s.text(12, 31, 31), "+-");  // from the first run
  EXPECT_EQ(s.text(8, 18, 18) + s.text(10, 18, 18), "+-");   // from the first run
  EXPECT_EQ(s.text(11, 6, 9) + s.text(11, 31, 34), "  0V  0V");
  EXPECT_EQ(s.text(9, 16, 23), "  0.000V");
  EXPECT_EQ(s.text(16, 56, 70), "    0.000 Volts");
  EXPECT_EQ(s.text(4, 10, 14), "2kΩ  ");
}

}  // namespace
}  // namespace drelk::circuits
