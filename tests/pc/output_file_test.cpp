// Files written through OutputFile: they appear whole or not at all, keep the mode of the file
// they replace, write through a link, and report the first failure with the file's name.
#include "hosts/common/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/result_message.h"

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
  chmod(path.c_str(), 0640);
  OutputFile out;
  ASSERT_EQ(testing::MessageOf(out.open(path)), "");
  ASSERT_TRUE(out.seekable());
  out.write(std::string(200'000, 'x'));  // past the buffer: some of it is on disk already
  out.write("end");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), 2u);  // the old file and the temporary one beside it
  out.writeAt(0, "NEW");
  EXPECT_EQ(testing::MessageOf(out.finish()), "");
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
    OutputFile out;
    ASSERT_EQ(testing::MessageOf(out.open(path)), "");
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
  ASSERT_EQ(testing::MessageOf(out.open(link)), "");
  out.write("new");
  ASSERT_EQ(testing::MessageOf(out.finish()), "");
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
    EXPECT_EQ(testing::MessageOf(out.open(c.path)), c.atOpen);
    if (!c.atOpen.empty()) continue;
    EXPECT_FALSE(out.seekable());
    out.write("bytes");
    EXPECT_EQ(testing::MessageOf(out.finish()), c.atFinish);
  }
}

// Names of descriptors the shell opened ("-", /dev/stdout, /dev/fd/N) are written through that
// descriptor where it stands: what the shell wrote before stays, and so does what it appends.
TEST_F(OutputFileTest, ADescriptorsNameWritesThroughTheDescriptorInPlace) {
  const std::string path = Path("report.txt");
  const struct {
    const char* name;
    int flags;
    const char* text;  // what the file holds before the write: the shell's "echo" or an old log
  } cases[] = {
      {"-", O_WRONLY | O_TRUNC, "HEADER\n"},
      {"/dev/stdout", O_WRONLY | O_TRUNC, "HEADER\n"},
      {"/dev/fd/1", O_WRONLY | O_APPEND, "LOG\n"},
      {"/proc/self/fd/1", O_WRONLY | O_APPEND, "LOG\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool appends = (c.flags & O_APPEND) != 0;
    { std::ofstream(path) << (appends ? c.text : "an old report"); }
    const int fd = ::open(path.c_str(), c.flags);
    ASSERT_GE(fd, 0);
    if (!appends) {
      ASSERT_EQ(::write(fd, c.text, 7), 7);  // "> report.txt" then "echo HEADER"
    }
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    OutputFile out;
    const std::string opened = testing::MessageOf(out.open(c.name));
    out.write("dump\n");
    const std::string finished = testing::MessageOf(out.finish());
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, "FOOTER\n", 7);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(opened, "");
    EXPECT_EQ(finished, "");
    EXPECT_EQ(Read(path), std::string(c.text) + "dump\nFOOTER\n");
    EXPECT_EQ(Entries(), 1u);
  }
  // /dev/stderr goes to descriptor 2, and a descriptor that is not open says so.
  OutputFile out;
  EXPECT_EQ(testing::MessageOf(out.open("/dev/fd/987")), "cannot write /dev/fd/987: Bad file descriptor");
  const int saved = ::dup(STDERR_FILENO);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  const std::string opened = testing::MessageOf(out.open("/dev/stderr"));
  out.write("tone\n");
  const std::string finished = testing::MessageOf(out.finish());
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(opened + finished, "");
  EXPECT_EQ(Read(path), "LOG\ndump\nFOOTER\ntone\n");
}

}  // namespace
}  // namespace drelk::pc
