// Writing a small file whole without waiting on a pipe: a regular file is
// emptied and takes the text, a device takes it, a pipe (with or without a
// reader) is refused at once with the reason, and a failed write or open
// says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/output_file.h"
#include "support/test_support.h"

namespace torva {
namespace {

using torva_test::read_file;
using torva_test::ScratchDir;
using torva_test::write_file;

TEST(OutputFile, WholeFilesDevicesPipesAndFailures) {
  ScratchDir dir;
  std::string why;
  write_file("names.txt", "an older and longer text\n");
  EXPECT_TRUE(write_whole_file("names.txt", "1\n", why)) << why;
  EXPECT_EQ(read_file("names.txt"), "1\n");
  EXPECT_TRUE(write_whole_file("empty.txt", "", why)) << why;
  EXPECT_EQ(read_file("empty.txt"), "");
  EXPECT_TRUE(write_whole_file("/dev/null", "taken", why)) << why;

  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_FALSE(write_whole_file("pipe", "1\n", why));
  EXPECT_EQ(why, NOT_A_FILE_OR_DEVICE);
  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  why.clear();
  EXPECT_EQ(open_output_descriptor("pipe", true, why), -1);
  EXPECT_EQ(why, NOT_A_FILE_OR_DEVICE);
  ::close(reader);

  EXPECT_FALSE(write_whole_file("/dev/full", "no room", why));
  EXPECT_EQ(why, std::strerror(ENOSPC));
  EXPECT_FALSE(write_whole_file("no-such-folder/names.txt", "1\n", why));
  EXPECT_EQ(why, std::strerror(ENOENT));
}

TEST(OutputFile, AppendingKeepsWhatIsThere) {
  ScratchDir dir;
  write_file("stop.txt", "0\n");
  std::string why;
  const int fd = open_output_descriptor("stop.txt", true, why);
  ASSERT_GE(fd, 0) << why;
  // The descriptor blocks again: only the open was made without waiting.
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(::write(fd, "1\n", 2), 2);
  ::close(fd);
  EXPECT_EQ(read_file("stop.txt"), "0\n1\n");
}

}  // namespace
}  // namespace torva
