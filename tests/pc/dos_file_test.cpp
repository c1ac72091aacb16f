/*
 * Pins down what ReadHandle returns: the byte count, 0 at end of file, and -1 for a zero count or
 * a closed file.
 */
#include "pc/dos_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/result_message.h"

namespace drelk::pc {
namespace {

TEST(ReadHandle, ReadsBlocksAndReportsEndOfFileAndZeroCounts) {
  const std::string path = ::testing::TempDir() + "drelk_read_handle.bin";
  {
    std::ofstream out(path, std::ios::binary);
    out << "abcdef";
  }
  DosFile file;
  ASSERT_EQ(testing::MessageOf(file.open(path)), "");
  char buffer[8] = {};
  EXPECT_EQ(ReadHandle(file, buffer, 0), -1);
  ASSERT_TRUE(file.seek(2));
  // Six bytes less the two skipped leave four: a short read returns what was there.
  EXPECT_EQ(ReadHandle(file, buffer, 8), 4);
  EXPECT_EQ(std::string(buffer, 4), "cdef");
  EXPECT_EQ(ReadHandle(file, buffer, 8), 0);
  file.close();
  EXPECT_EQ(ReadHandle(file, buffer, 8), -1);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace drelk::pc
