// Files written through OutputFile: they appear whole or not at all, keep the mode of the file
// they replace, write through a link, and report the first failure with the file's name.
#include "pc/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace drelk::pc {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder of its own, made before it and deleted with everything in it
// afterwards. The tests take an OutputFile through open, write and finish, then read the folder
// back with plain file calls, so a leftover temporary file shows up in the entry count.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "drelk-output-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the pattern must be writable and holds the
    // real folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
};

TEST_F(OutputFileTest, AFileAppearsOnlyWhenFinishedAndReplacesTheOldOneWhole) {
  const std::string path = Path("out.txt");
  { std::ofstream(path) << "old"; }
  // chmod ignores the umask, so the old file has exactly this mode for the last check to find.
  chmod(path.c_str(), 0640);
  OutputFile out;
  ASSERT_EQ(out.open(path), "");
  ASSERT_TRUE(out.seekable());
  out.write(std::string(200'000, 'x'));  // past the buffer: some of it is on disk already
  out.write("end");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), 2u);  // the old file and the temporary one beside it
  // Overwrites the first three x's and adds no length: 200,000 + 3 bytes remain, and the fourth is
  // still an x.
  out.writeAt(0, "NEW");
  EXPECT_EQ(out.finish(), "");
  const std::string text = Read(path);
  EXPECT_EQ(text.size(), 200'003u);
  EXPECT_EQ(text.substr(0, 4), "NEWx");
  EXPECT_EQ(text.substr(text.size() - 3), "end");
  EXPECT_EQ(Entries(), 1u);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(OutputFileTest, AnUnfinishedFileLeavesNothingBehind) {
  const std::string path = Path("never.txt");
  {
    // The inner scope destroys the object without finish(), before the entries are counted.
    OutputFile out;
    ASSERT_EQ(out.open(path), "");
    out.write("half");
  }
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(OutputFileTest, ALinkIsWrittenThroughAndStaysALink) {
  const std::string target = Path("target.txt");
  const std::string link = Path("link.txt");
  { std::ofstream(target) << "old"; }
  fs::create_symlink(target, link);
  OutputFile out;
  ASSERT_EQ(out.open(link), "");
  out.write("new");
  ASSERT_EQ(out.finish(), "");
  // is_symlink looks at the link itself, while Read follows a path to its target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "new");
}

TEST_F(OutputFileTest, FailuresNameTheFileAndTheReason) {
  const struct {
    std::string path;
    std::string atOpen;
    std::string atFinish;
  } cases[] = {
      {Path("none/x.txt"), "cannot write " + Path("none/x.txt") + ": No such file or directory", ""},
      {"/dev/full", "", "cannot write /dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    OutputFile out;
    EXPECT_EQ(out.open(c.path), c.atOpen);
    // Where open is expected to fail, there is nothing to write or finish.
    if (!c.atOpen.empty()) continue;
    EXPECT_FALSE(out.seekable());
    out.write("bytes");
    EXPECT_EQ(out.finish(), c.atFinish);
  }
}

}  // namespace
}  // namespace drelk::pc
