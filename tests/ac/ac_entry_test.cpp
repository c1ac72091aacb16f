// The circuit procedures up to the calculation: title boxes, the two data-entry forms, the help
// panel, the voltage limit, Repeat, and the codes handed to the navigation prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ac_fixture.h"
#include "screen/video.h"
#include "support/navigation_codes.h"

namespace drelk::testing {
namespace {

using circuits::AcCircuit;
using circuits::Entry;

// Keys that fill every field of a circuit of each kind.
const char* KeysFor(AcCircuit circuit) {
  // The keys follow the form's order (R, L, C, voltage, frequency) with the absent component left
  // out, so a reordered form would receive them in the wrong fields. The 10 for the voltage stays
  // under the 600 limit, so that field does not open again.
  switch (circuits::KindOf(circuit)) {
    case circuits::AcKind::RL:
      return "1k{Enter}1{Enter}10{Enter}1k{Enter}";
    case circuits::AcKind::RC:
      return "1k{Enter}1u{Enter}10{Enter}1k{Enter}";
    case circuits::AcKind::LC:
      return "1m{Enter}1u{Enter}10{Enter}1k{Enter}";
    case circuits::AcKind::RLC:
      return "1k{Enter}1m{Enter}1u{Enter}10{Enter}1k{Enter}";
  }
  // Reached only for a kind outside the four cases; the function still has to return something
  // there.
  return "";
}

// Joins whole strings because a box-drawing character takes three bytes in UTF-8, which
// std::string(count, char) cannot repeat.
std::string Repeat(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Runs the eight circuits to their end, each on a harness of its own, so neither screen nor codes
// carry over from one row to the next.
TEST(AcCircuitProcedure, TitleBoxAndCodesOfEachCircuit) {
  struct Look {
    AcCircuit circuit;
    const char* title;
    // Columns are inclusive: left and right are the box's corners, and the title starts one column
    // after left. The colour is that of the frame; the title has its own fixed attribute.
    int left, right, colour, titleColumn, repeatCode;
  };
  // The right edge follows the title's length, and the repeat codes run on from 15 to 22 in the
  // order of the rows.
  const Look table[] = {
      {AcCircuit::SeriesRL, " Series RL Circuit ", 51, 71, 4, 52, 15},
      {AcCircuit::SeriesRC, " Series RC Circuit ", 51, 71, 12, 52, 16},
      {AcCircuit::SeriesLC, " Series LC Circuit ", 51, 71, 12, 52, 17},
      {AcCircuit::SeriesRLC, " Series RLC Circuit ", 51, 72, 12, 52, 18},
      {AcCircuit::ParallelRL, " Parallel RL Circuit ", 50, 72, 12, 51, 19},
      {AcCircuit::ParallelRC, " Parallel RC Circuit ", 50, 72, 12, 51, 20},
      {AcCircuit::ParallelLC, " Parallel LC Circuit ", 50, 72, 12, 51, 21},
      {AcCircuit::ParallelRLC, " Parallel RLC Circuit ", 50, 73, 12, 51, 22},
  };
  for (const Look& look : table) {
    SCOPED_TRACE(look.title);
    AcHarness h;
    // A failed ASSERT leaves the whole test, not just this row; the checks below need a circuit
    // that took its keys to the end.
    ASSERT_TRUE(h.RunCircuit(look.circuit, KeysFor(look.circuit)));
    // The cells between the corners: 71 - 51 - 1 = 19 for Series RL, exactly the length of its
    // title with the blanks at both ends.
    const int inner = look.right - look.left - 1;
    EXPECT_EQ(h.Text(10, look.left, look.right), "╓" + Repeat("─", inner) + "╖");
    EXPECT_EQ(h.Text(12, look.left, look.right), "╙" + Repeat("─", inner) + "╜");
    EXPECT_EQ(h.Text(11, look.left, look.left), "║");
    EXPECT_EQ(h.Text(11, look.right, look.right), "║");
    EXPECT_EQ(h.Attr(10, look.left), look.colour);
    EXPECT_EQ(h.Attr(12, look.right), look.colour);
    // Bytes equal columns here because the titles are plain ASCII: 52 + 19 - 1 = 70, the cell just
    // inside the right edge.
    const int titleEnd = look.titleColumn + static_cast<int>(std::string(look.title).size()) - 1;
    EXPECT_EQ(h.Text(11, look.titleColumn, titleEnd), look.title);
    EXPECT_EQ(h.Attr(11, look.titleColumn), 0x30);  // black on cyan
    EXPECT_EQ(h.Attr(11, titleEnd), 0x30);

    EXPECT_EQ(Number(h.codes.repeatCode), look.repeatCode);
    EXPECT_EQ(Number(h.codes.lastMenu), 5);
    EXPECT_EQ(Number(h.codes.promptRow), 24);
  }
}

TEST(AcCircuitProcedure, DataEntryFormsOfEachKind) {
  struct Field {
    int row;
    const char* prompt;  // UTF-8
    // The first cell of the typed text and the number of cells. Capacitance starts a column
    // earlier and is one wider, so its closing marker still falls in column 76 like the others (71
    // + 5 and 72 + 4).
    int column, width;
    const char* typed;
  };
  // Fields stand two rows apart with a divider between them, and bottom is the row right after the
  // last field: 21 for four fields, 23 for five.
  struct Form {
    AcCircuit circuit;
    int bottom;
    std::vector<Field> fields;
  };
  // Shared by the three forms that have a resistor.
  const Field r{14, " Resistance in Ω, kΩ, MΩ ", 72, 4, "1k"};
  const Form table[] = {
      {AcCircuit::SeriesRL,
       21,
       {r,
        {16, " Inductance in uH, mH, H ", 72, 4, "1"},
        {18, " Voltage in Volts (600 max)", 72, 4, "10"},
        {20, " Frequency Hz, kHz, MHz ", 72, 4, "1k"}}},
      {AcCircuit::ParallelRC,
       21,
       {r,
        {16, " Capacitance in µF, pF ", 71, 5, "1u"},
        {18, " Voltage in Volts (600 max)", 72, 4, "10"},
        {20, " Frequency Hz, kHz, MHz ", 72, 4, "1k"}}},
      {AcCircuit::SeriesRLC,
       23,
       {r,
        {16, " Inductance in uH, mH, H ", 72, 4, "1m"},
        {18, " Capacitance in µF, pF ", 71, 5, "1u"},
        {20, " Voltage in Volts (600 max)", 72, 4, "10"},
        {22, " Frequency Hz, kHz, MHz ", 72, 4, "1k"}}},
      // The LC form has no resistance field and writes "uF".
      {AcCircuit::ParallelLC,
       21,
       {{14, " Inductance in uH, mH, H ", 72, 4, "1m"},
        {16, " Capacitance in uF, pF ", 71, 5, "1u"},
        {18, " Voltage in Volts (600 max)", 72, 4, "10"},
        {20, " Frequency Hz, kHz, MHz ", 72, 4, "1k"}}},
  };
  const std::string divider = "├" + Repeat("─", 36) + "┤";
  for (const Form& form : table) {
    SCOPED_TRACE(static_cast<int>(form.circuit));
    AcHarness h;
    // The keystrokes come from KeysFor, not from the table, so the typed texts above have to be
    // kept equal to them.
    ASSERT_TRUE(h.RunCircuit(form.circuit, KeysFor(form.circuit)));
    EXPECT_EQ(h.Text(13, 42, 79), "┌──[ Data Entry ]" + Repeat("─", 20) + "┐");
    EXPECT_EQ(h.Text(form.bottom, 42, 79), "└" + Repeat("─", 36) + "┘");
    EXPECT_EQ(h.Attr(13, 42), 10);
    EXPECT_EQ(h.Attr(form.bottom, 79), 10);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
      const Field& f = form.fields[i];
      SCOPED_TRACE(f.prompt);
      // CP437 has one byte per cell, so its size gives the end column. The resistance prompt is 25
      // cells but 28 bytes in UTF-8, as Ω takes two; the UTF-8 size would reach three columns too
      // far.
      const std::string prompt = pc::Utf8ToCp437(f.prompt);
      EXPECT_EQ(h.Text(f.row, 44, 44 + static_cast<int>(prompt.size()) - 1), f.prompt);
      EXPECT_EQ(h.Attr(f.row, 44), 7);
      EXPECT_EQ(h.Char(f.row, f.column - 1), 16);
      EXPECT_EQ(h.Char(f.row, f.column + f.width), 17);
      EXPECT_EQ(h.Attr(f.row, f.column), 14);
      const std::string typed = f.typed;
      // The field is padded with blanks to its width. The subtraction is unsigned, so a typed text
      // must not be longer than the field.
      EXPECT_EQ(h.Text(f.row, f.column, f.column + f.width - 1),
                typed + std::string(static_cast<std::size_t>(f.width) - typed.size(), ' '));
      // Below the last field comes the bottom border, already checked, instead of a divider.
      const bool last = i + 1 == form.fields.size();
      if (!last) {
        EXPECT_EQ(h.Text(f.row + 1, 42, 79), divider);
        EXPECT_EQ(h.Attr(f.row + 1, 60), 10);
      }
    }
  }
}

// With keys for the first field alone, the run stops in the second, which shows what is drawn at
// that moment.
TEST_F(AcScreen, DividerFollowsEachFieldAsItIsDone) {
  EXPECT_FALSE(RunCircuit(AcCircuit::SeriesRL, "1k{Enter}"));  // waits in the inductance field
  EXPECT_EQ(Cursor().row, 16);
  EXPECT_EQ(Cursor().column, 72);
  EXPECT_TRUE(Cursor().visible);
  // Row 15 lies under the finished resistance field and has its divider; row 17, under the field
  // still open, shows just the side border.
  EXPECT_EQ(Text(15, 42, 43), "├─");
  EXPECT_EQ(Text(17, 42, 43), "│ ");
  EXPECT_EQ(Text(18, 44, 60), std::string(17, ' '));  // the voltage prompt is not up yet
}

// No keys are given, so the panel has to be up while the first field is still waiting.
TEST_F(AcScreen, HelpPanel) {
  EXPECT_FALSE(RunCircuit(AcCircuit::SeriesRC, ""));
  EXPECT_EQ(Text(2, 42, 78), "┌──[ Help Screen ]" + Repeat("─", 18) + "┐");
  EXPECT_EQ(Text(9, 42, 78), "└" + Repeat("─", 35) + "┘");
  EXPECT_EQ(Attr(2, 42), 10);
  struct Line {
    int row, column, attribute;
    const char* text;
  };
  // Labels have attribute 7 and sample values 14, so a row that changes colour is split into
  // pieces. "Enter" at the end of row 5 and "Capacitance:" on row 6 are one label broken across
  // two rows.
  const Line lines[] = {
      {3, 45, 7, "Enter Resistance:"},
      {3, 63, 14, "33, 470, 2.2k"},
      {4, 45, 14, "100k, 2.2M."},
      {4, 59, 7, "Enter Inductance:"},
      {5, 45, 14, "10, 2.2m, 1.2u, 100u."},
      {5, 71, 7, "Enter"},
      {6, 45, 7, "Capacitance:"},
      {6, 58, 14, ".1u .001u, 1u, 10u"},
      {7, 45, 14, "470u, 1n, 3.3p, 22n, 470p 1000p"},
      {8, 45, 7, "Enter Frequency:"},
      {8, 62, 14, "100, 1.25k, 2M"},
  };
  for (const Line& line : lines) {
    const int end = line.column + static_cast<int>(std::string(line.text).size()) - 1;
    EXPECT_EQ(Text(line.row, line.column, end), line.text);
    EXPECT_EQ(Attr(line.row, line.column), line.attribute) << line.text;
    // Checking the last cell as well as the first catches a colour that changes too early within
    // the piece.
    EXPECT_EQ(Attr(line.row, end), line.attribute) << line.text;
  }
  EXPECT_EQ(Text(5, 42, 44), "│  ");
  EXPECT_EQ(Text(5, 78, 78), "│");
}

// The voltage field opens again in place while the value exceeds 600 V; PMICRO's letters apply.
TEST(AcCircuitProcedure, VoltageLimit) {
  struct Voltage {
    const char* typed;
    bool accepted;
    float value;
    const char* kept;  // the text the field kept
  };
  // PMICRO has no k, so "0.6k" is 0.6, and it divides by 1000 for M as for m, so "1.5M" is 0.0015.
  // "1e3" ends in a digit, reads as 1000 and is refused. The value of a refused row is not
  // compared.
  const Voltage table[] = {
      {"601", false, 0, ""},
      {"600", true, 600, "600"},
      {"0.6k", true, 0.6f, "0.6k"},
      {"500m", true, 0.5f, "500m"},
      {"1.5M", true, 0.0015f, "1.5M"},
      {"-12", true, -12, "-12"},
      {"1e3", false, 0, ""},
      // The field takes four characters: the 5 beeps and 600. is accepted.
      {"600.5", true, 600, "600."},
  };
  for (const Voltage& v : table) {
    SCOPED_TRACE(v.typed);
    AcHarness h;
    // False for accepted values too: no frequency is typed, so the circuit is left waiting either
    // way, and the cursor's row tells the two outcomes apart.
    EXPECT_FALSE(h.RunCircuit(AcCircuit::SeriesRL, std::string("1k{Enter}1{Enter}") + v.typed + "{Enter}"));
    if (v.accepted) {
      EXPECT_EQ(h.Cursor().row, 20);  // on to the frequency
      EXPECT_FLOAT_EQ(h.state.V, v.value);
      EXPECT_EQ(h.state.v.text, v.kept);
    } else {
      EXPECT_EQ(h.Cursor().row, 18);
      EXPECT_EQ(h.Cursor().column, 72);
      EXPECT_EQ(h.Text(18, 72, 75), "    ");  // open again, empty
      EXPECT_EQ(h.Text(18, 44, 70), " Voltage in Volts (600 max)");
      EXPECT_EQ(h.Text(20, 44, 60), std::string(17, ' '));
    }
  }
}

// Repeat runs the circuit again on the screen as it stands: the old results stay on the left
// until the new ones are drawn, the right-hand windows are drawn again, every field opens empty.
TEST_F(AcScreen, RepeatKeepsTheOldResultsUntilTheNewOnesAreDrawn) {
  // At 159 Hz, 1 H has a reactance of 999 Ω, which with 1 kΩ gives Z = 1413.5 Ω, shown as 1.4kΩ.
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesRL, "1k{Enter}1{Enter}10{Enter}159{Enter}"));
  ASSERT_EQ(Text(13, 31, 37), "  1.4kΩ");
  screen::PrintAt(session.machine(), {24, 20}, 6, "[R]epeat");  // what the prompt leaves behind

  // Stops after the resistance, before any calculation, so the left side can be inspected while it
  // still belongs to the first run.
  EXPECT_FALSE(RunCircuit(AcCircuit::SeriesRL, "2.2k{Enter}", Entry::Repeat));
  EXPECT_EQ(Text(24, 20, 27), "[R]epeat");  // the screen was not cleared
  // Still the first run's resistance, although 2.2k has already been typed on the right.
  EXPECT_EQ(Text(3, 28, 33), "...1kΩ");
  EXPECT_EQ(Text(13, 31, 37), "  1.4kΩ");
  EXPECT_EQ(Text(14, 72, 75), "2.2k");
  EXPECT_EQ(Text(16, 72, 75), "    ");  // the inductance field opened empty
  EXPECT_EQ(Text(18, 72, 75), "    ");  // the old voltage is gone with the redrawn window
  // The first run had drawn a divider on this row; the redrawn window starts without it.
  EXPECT_EQ(Text(17, 42, 43), "│ ");
  EXPECT_EQ(Text(11, 52, 70), " Series RL Circuit ");

  // R = 2.2 kΩ, L = 1 H, f = 1 kHz, 10 V: XL = 6283 Ω, Z = (2200² + 6283²)^0.5 = 6657 Ω.
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesRL, "2.2k{Enter}1{Enter}10{Enter}1k{Enter}", Entry::Repeat));
  // Dots fill the label to six cells, so the longer 2.2kΩ leaves one dot where 1kΩ had three.
  EXPECT_EQ(Text(3, 28, 33), ".2.2kΩ");
  EXPECT_EQ(Text(7, 28, 33), "..1kHz");
  EXPECT_EQ(Text(11, 31, 37), "  6.3kΩ");
  EXPECT_EQ(Text(13, 31, 37), "  6.7kΩ");
  // 10 V / 6657 Ω = 1.502 mA.
  EXPECT_EQ(Text(14, 31, 37), "  1.5mA");
  EXPECT_EQ(Number(codes.repeatCode), 15);
  EXPECT_EQ(Number(codes.lastMenu), 5);
}

}  // namespace
}  // namespace drelk::testing
