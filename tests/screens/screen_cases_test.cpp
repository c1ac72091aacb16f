// Every screen case of tests/screens/cases: the program runs headless from the main menu with
// libraries whose pictures are empty (they paint black, so a case shows only what the program
// itself writes), takes the case's keys, and must leave the case's screen.
//
// DRELK_WRITE_SCREEN_CASES=1 writes each case's rows from the screen instead of checking them:
// for a new case (a file with its comments and keys only) or after a change to a screen that is
// meant; read the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screens/screen_case.h"
#include "shell/app.h"
#include "support/session.h"

namespace drelk::testing {
namespace {

const std::filesystem::path kCaseFolder = std::filesystem::path(DRELK_SOURCE_DIR) / "tests/screens/cases";

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kCaseFolder)) {
    if (entry.path().extension() == ".case") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A test name may hold letters, digits and underscores only.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class ScreenCases : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenCases, LeaveTheirScreen) {
  const std::filesystem::path path = kCaseFolder / (GetParam() + ".case");
  SCOPED_TRACE(path.string());
  ScreenCase screenCase;
  try {
    screenCase = ParseScreenCase(ReadFile(path));
  } catch (const CaseError& error) {
    FAIL() << error.what();
  }

  Session session(screenCase.keys);
  shell::App app(session.machine(), screen::ScreenLibraries{}, "");
  session.run([&](pc::Machine&) { app.Run(shell::Route{shell::Place::MainMenuStep}); });
  EXPECT_EQ(session.host().keysLeft(), 0u) << "the program ended before it took every key";

  const char* write = std::getenv("DRELK_WRITE_SCREEN_CASES");
  if (write && std::string(write) == "1") {
    std::ofstream(path, std::ios::binary) << FormatScreenCase(WithScreen(screenCase, session.video()));
    return;
  }
  const std::string differences = CompareScreen(screenCase, session.video());
  EXPECT_TRUE(differences.empty()) << differences << "the whole screen:\n" << session.screenText();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenCases, ::testing::ValuesIn(CaseNames()), TestName);

}  // namespace
}  // namespace drelk::testing
