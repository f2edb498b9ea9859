/*
 * Checks that OpenRegularFile opens only regular files, following links, and fails fast on FIFOs,
 * devices, folders and missing paths with the matching errno. It also checks that whole-file reads
 * and copies refuse FIFOs and devices, and that CopyOpenFileBytes moves every byte out of a pipe.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// A FIFO nobody writes to: a blocking open of it would never return.
fs::path MakeFifo(const testing::TempDir& dir) {
  fs::path fifo = dir / "pipe";
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  return fifo;
}

TEST(OpenRegularFile, OnlyRegularFilesOpen) {
  testing::TempDir dir;
  fs::path file = dir.Write("file.txt", "text");
  fs::create_symlink(file, dir / "link");
  struct Case {
    fs::path path;
    int error;  // 0: opens
  } cases[] = {
      {file, 0},
      {dir / "link", 0},
      {MakeFifo(dir), ENODEV},
      {"/dev/zero", ENODEV},
      {"/dev/null", ENODEV},
      {dir.path(), EISDIR},
      {dir / "missing", ENOENT},
  };
  for (const auto& c : cases) {
    auto started = std::chrono::steady_clock::now();
    // Cleared so that a stale errno cannot pass for the expected error.
    errno = 0;
    int fd = OpenRegularFile(c.path);
    // The bound catches an open that blocks on the unwritten FIFO instead of failing.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.path;
    if (c.error == 0) {
      ASSERT_GE(fd, 0) << c.path;
      char bytes[8];
      // Getting 4 bytes back from the 8-byte buffer shows the open reached the "text" file, even
      // through the link.
      EXPECT_EQ(::read(fd, bytes, sizeof bytes), 4) << c.path;
      ::close(fd);
    } else {
      EXPECT_EQ(fd, -1) << c.path;
      EXPECT_EQ(errno, c.error) << c.path;
    }
  }
  EXPECT_TRUE(IsNonRegularFile("/dev/zero"));
  EXPECT_TRUE(IsNonRegularFile(dir.path()));
  EXPECT_FALSE(IsNonRegularFile(file));
  // A missing path is neither: both checks return false for it.
  EXPECT_FALSE(IsNonRegularFile(dir / "missing"));
  for (const Case& c : cases) EXPECT_EQ(IsRegularFile(c.path), c.error == 0) << c.path;
}

TEST(OpenRegularFile, WholeFileReadsAndCopiesRefuseFifosAndDevices) {
  testing::TempDir dir;
  fs::path fifo = MakeFifo(dir);
  for (const fs::path& path : {fifo, fs::path("/dev/zero")}) {
    EXPECT_FALSE(ReadFileBytes(path).has_value()) << path;
    EXPECT_FALSE(CopyItem(path, dir / "copy").ok) << path;
    // A refused copy leaves no partial file behind.
    EXPECT_FALSE(fs::exists(dir / "copy")) << path;
  }
}

// Where the kernel cannot copy (a pipe, another file system), the bytes go
// through a buffer, and every byte arrives.
TEST(CopyOpenFileBytes, CopiesThroughABufferWhereTheKernelCannot) {
  testing::TempDir dir;
  std::string bytes;
  // The loop stops once the bytes reach 60000, under the default Linux pipe capacity, so the
  // single write completes with no reader yet.
  for (int i = 0; bytes.size() < 60000; ++i) bytes += std::to_string(i) + ",";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(ends[1]);
  const fs::path copy = dir / "copy";
  const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(out, 0);
  EXPECT_TRUE(CopyOpenFileBytes(ends[0], out));
  ::close(ends[0]);
  ::close(out);
  EXPECT_EQ(dir.Read("copy"), bytes);
}

}  // namespace
}  // namespace zentrova::platform
