// The files F12 writes: the screen's text without trailing blanks, names from the local time,
// a second save in the same second beside the first, and a failure that leaves nothing.
#include "hosts/headless/screen_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Links planted under every name of the coming second, as someone sharing the folder could: the
// save goes under the first name that is free, and no link is written through or replaced.
TEST_F(ScreenSaverTest, ANameThatIsThereIsNeverWrittenThroughNorReplaced) {
  const fs::path victim = folder_ / "victim";
  std::ofstream(victim) << "keep";
  const std::time_t when = std::time(nullptr);
  const std::string base = SaveBaseName(when);
  std::vector<std::string> planted;
  for (int n = 1; n <= 1000; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    // Each name in one of its ways: a link to the victim for .txt or .png, or a link to nothing.
    const char* ext = n % 2 == 0 ? ".txt" : ".png";
    const fs::path to = n % 3 == 0 ? folder_ / "nowhere" : victim;
    fs::create_symlink(to, folder_ / (name + ext));
    planted.push_back(name + ext);
  }
  ScreenSaver saver(folder_.string());
  VideoMemory video;
  video.write(0, MakeCell('S', 7));
  ASSERT_TRUE(saver.save(video, when)) << saver.firstError();
  EXPECT_EQ(ReadAll(victim), "keep");
  EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
  for (const auto& name : planted) EXPECT_TRUE(fs::is_symlink(folder_ / name)) << name;
  const std::string saved = base + "-1001";
  EXPECT_EQ(ReadAll(folder_ / (saved + ".txt")).substr(0, 2), "S\n");
  EXPECT_EQ(ReadAll(folder_ / (saved + ".png")).substr(1, 3), "PNG");
  EXPECT_EQ(Files().size(), planted.size() + 3);  // no temporary file left either
}

// Someone creating the coming names while drelk saves: each save gets a pair of its own and
// none of theirs is touched, however the two interleave.
TEST_F(ScreenSaverTest, ARacingCreatorKeepsItsFilesAndTheSavesKeepTheirPairs) {
  const std::time_t when = std::time(nullptr);
  const std::string base = SaveBaseName(when);
  std::atomic<bool> stop = false;
  std::thread racer([&] {
    for (int n = 2; n < 400 && !stop; ++n) {
      for (const char* ext : {".png", ".txt"}) {
        std::ofstream out(folder_ / (base + "-" + std::to_string(n) + ext), std::ios::app);
        out << "theirs";
      }
    }
  });
  ScreenSaver saver(folder_.string());
  VideoMemory video;
  video.write(0, MakeCell('S', 7));
  int saved = 0;
  for (int i = 0; i < 40; ++i) saved += saver.save(video, when) ? 1 : 0;
  stop = true;
  racer.join();
  EXPECT_EQ(saved, 40) << saver.firstError();
  int ours = 0;
  for (const auto& name : Files()) {
    const std::string text = ReadAll(folder_ / name);
    if (text.starts_with("theirs")) {
      EXPECT_EQ(text.find_first_not_of("theirs"), std::string::npos) << name << " was written into";
      continue;
    }
    ASSERT_FALSE(name.starts_with(".drelk-")) << "left " << name;
    const bool isText = name.ends_with(".txt");
    EXPECT_EQ(isText ? text.substr(0, 2) : text.substr(1, 3), isText ? "S\n" : "PNG") << name;
    // Its partner is ours too.
    const std::string partner = name.substr(0, name.size() - 4) + (isText ? ".png" : ".txt");
    EXPECT_FALSE(ReadAll(folder_ / partner).starts_with("theirs")) << name << " lost its pair";
    ++ours;
  }
  EXPECT_EQ(ours, 80);
}

}  // namespace
}  // namespace drelk::pc
