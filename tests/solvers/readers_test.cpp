// The fields' readers: what each takes, refuses and warns of.
#include "solvers/readers.h"

#include <gtest/gtest.h>

#include <string>

namespace drelk::solvers {
namespace {

struct Case {
  const char* reader;
  ReadFunction read;
  std::string text;
  float value;          // when taken
  std::string error;    // empty when taken
  std::string warning;  // a part of the warning; empty when there is none
};

#define R(f) #f, f

// clang-format off
const Case kCases[] = {
    // MKOHMS never refuses; what it reads otherwise than meant is warned of.
    {R(ReadMkohms), "2.2k", 2200, "", ""},
    {R(ReadMkohms), "1M", 1e6f, "", ""},
    {R(ReadMkohms), "1m", 1e6f, "", "mega"},
    {R(ReadMkohms), "abc", 0, "", "read as 0"},
    {R(ReadMkohms), "2k2", 2, "", "read as 2"},
    {R(ReadMkohms), "", 0, "", "read as 0"},
    {R(ReadMkohms), "-47", -47, "", ""},
    // PMICRO refuses an empty text, a lone 0 and a text that does not start like a number.
    {R(ReadPmicro), "", 0, "empty", ""},
    {R(ReadPmicro), "0", 0, "a lone 0", ""},
    {R(ReadPmicro), "abc", 0, "not a number", ""},
    {R(ReadPmicro), "u1", 0, "not a number", ""},
    {R(ReadPmicro), "0.0", 0, "", ""},
    {R(ReadPmicro), "10m", 0.01f, "", ""},
    {R(ReadPmicro), "470p", 470.0f / 999999995904.0f, "", ""},
    {R(ReadPmicro), "1.2u", 1.2e-6f, "", ""},
    {R(ReadPmicro), "10M", 0.01f, "", "M is read as milli"},
    {R(ReadPmicro), ".5m", 0.5e-6f, "", "millionths"},
    {R(ReadPmicro), ".1u", 0.1e-6f, "", ""},
    {R(ReadPmicro), "-5m", -5, "", "read as -5"},
    {R(ReadPmicro), "2k", 2, "", "read as 2"},
    // The limits.
    {R(ReadVoltage), "600", 600, "", ""},
    {R(ReadVoltage), "601", 0, "more than 600", ""},
    {R(ReadVoltage), "-700", -700, "", ""},
    {R(ReadVoltage), "0", 0, "a lone 0", ""},
    {R(ReadAngle), "90", 90, "", ""},
    {R(ReadAngle), "91", 0, "more than 90", ""},
    {R(ReadAngle), "-1000", -1000, "", ""},
    // The reactance: PMICRO's refusals, its own suffixes.
    {R(ReadReactance), "2k", 2000, "", ""},
    {R(ReadReactance), "2K", 2, "", "read as 2"},
    {R(ReadReactance), "-1M", -1e6f, "", ""},
    {R(ReadReactance), "x", 0, "not a number", ""},
    // The counts.
    {R(ReadSeriesCount), "2", 2, "", ""},
    {R(ReadSeriesCount), "1", 0, "not 2 to 5", ""},
    {R(ReadSeriesCount), "6", 0, "not 2 to 5", ""},
    {R(ReadSeriesCount), "0", 0, "a lone 0", ""},
    {R(ReadParallelCount), "5", 5, "", ""},
    {R(ReadParallelCount), "-", 0, "", "read as 0"},
    {R(ReadParallelCount), "6", 0, "more than 5", ""},
    {R(ReadRcCount), "10", 10, "", ""},
    {R(ReadRcCount), "11", 0, "more than 10", ""},
    {R(ReadRcCount), "0", 0, "less than 1", ""},
    {R(ReadRcCount), "00", 0, "less than 1", ""},
    {R(ReadRcCount), "", 0, "empty", ""},
    {R(ReadRcCount), "a", 0, "not a number", ""},
    {R(ReadLrCount), "00", 0, "", ""},
    {R(ReadLrCount), "0", 0, "a lone 0", ""},
    {R(ReadLrCount), "1x", 1, "", "read as 1"},
    {R(ReadSelection), "4", 4, "", ""},
    {R(ReadSelection), "5", 0, "not 1 to 4", ""},
    {R(ReadSelection), "12", 0, "not 1 to 4", ""},
};
// clang-format on

TEST(Readers, TakeRefuseAndWarnAsTheFieldsDo) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.reader) + " \"" + c.text + "\"");
    const Reading reading = c.read(c.text);
    if (c.error.empty()) {
      EXPECT_EQ(reading.error, "");
      EXPECT_FLOAT_EQ(reading.value, c.value);
    } else {
      EXPECT_NE(reading.error.find(c.error), std::string::npos) << reading.error;
    }
    if (c.warning.empty()) {
      EXPECT_EQ(reading.warning, "");
    } else {
      EXPECT_NE(reading.warning.find(c.warning), std::string::npos) << reading.warning;
    }
  }
}

}  // namespace
}  // namespace drelk::solvers
