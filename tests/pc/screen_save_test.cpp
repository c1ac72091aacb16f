// The files F12 writes: the screen's text without trailing blanks, names from the local time,
// a second save in the same second beside the first, and a failure that leaves nothing.
#include "pc/headless/screen_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace drelk::pc {
namespace {

namespace fs = std::filesystem;

TEST(SavedText, RowsLoseTheirTrailingBlanksOnly) {
  VideoMemory video;  // all NUL cells: 25 empty lines
  EXPECT_EQ(SavedText(video), std::string(25, '\n'));
  video.fill(MakeCell(' ', 0x07));
  const auto put = [&](int row, int column, std::uint8_t character) {
    video.write(VideoMemory::Offset(row, column), MakeCell(character, 0x1E));
  };
  put(1, 1, 'a');
  put(1, 3, 'b');   // the blank between stays
  put(2, 80, 'z');  // the last column
  put(3, 5, 255);   // the non-breaking blank and NUL are blanks too
  put(3, 6, 0);
  put(4, 2, 0xDB);  // a block glyph as UTF-8
  put(4, 3, 0xFF);
  EXPECT_EQ(SavedText(video), "a b\n" + std::string(79, ' ') + "z\n\n \u2588\n" + std::string(21, '\n'));
}

TEST(SaveBaseName, IsTheLocalDateAndTime) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(SaveBaseName(0), "drelk-19700101-000000");
  EXPECT_EQ(SaveBaseName(1798104605), "drelk-20261224-093005");
  setenv("TZ", "CET-1", 1);  // one hour east, spelt out so that no time-zone files are needed
  tzset();
  EXPECT_EQ(SaveBaseName(1798104605), "drelk-20261224-103005");
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

class ScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "drelk-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path folder_;
};

TEST_F(ScreenSaverTest, ASecondSaveInTheSameSecondGoesBesideTheFirst) {
  ScreenSaver saver(folder_.string());
  VideoMemory video;
  const std::time_t when = std::time(nullptr);
  const std::string base = SaveBaseName(when);
  ASSERT_TRUE(saver.save(video, when));
  video.write(0, MakeCell('Q', 7));
  ASSERT_TRUE(saver.save(video, when));
  EXPECT_EQ(Files(), (std::vector<std::string>{base + "-2.png", base + "-2.txt", base + ".png", base + ".txt"}));
  std::ifstream second(folder_ / (base + "-2.txt"));
  std::string line;
  std::getline(second, line);
  EXPECT_EQ(line, "Q");
  EXPECT_EQ(saver.firstError(), "");
}

TEST_F(ScreenSaverTest, AFailureLeavesNothingAndTheFirstReasonIsKept) {
  std::ofstream(folder_ / "file") << "x";
  const std::string inFile = (folder_ / "file" / "sub").string();
  ScreenSaver saver(inFile);
  EXPECT_FALSE(saver.save(VideoMemory{}, 0));
  const std::string first = saver.firstError();
  EXPECT_NE(first.find("cannot write " + inFile + "/drelk-"), std::string::npos) << first;
  EXPECT_NE(first.find("Not a directory"), std::string::npos) << first;
  EXPECT_FALSE(saver.save(VideoMemory{}, 100'000));
  EXPECT_EQ(saver.firstError(), first);
  EXPECT_EQ(Files(), (std::vector<std::string>{"file"}));
}

}  // namespace
}  // namespace drelk::pc
