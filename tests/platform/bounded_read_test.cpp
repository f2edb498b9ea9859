// Whole-file reads refuse a file past the bound of its kind before a byte of it
// is read, and read one at the bound.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "support/french_locale.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// A file of `size` bytes that takes no room on disk.
fs::path SparseFile(const testing::TempDir& dir, const char* name, uint64_t size) {
  fs::path path = dir / name;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
  return path;
}

// The bytes this process has read so far, from /proc/self/io.
uint64_t BytesReadSoFar() {
  std::string io = ReadFileBytes("/proc/self/io").value_or("");
  size_t at = io.find("rchar: ");
  uint64_t count = 0;
  if (at != std::string::npos) std::from_chars(io.data() + at + 7, io.data() + io.size(), count);
  return count;
}

// Less than one read's chunk: the size was asked, not the bytes.
constexpr uint64_t kNothingRead = 16 << 10;

TEST(ReadBoundedFile, EveryKindRefusesOneBytePastItsBoundUnreadAndReadsOneAtIt) {
  ASSERT_GT(BytesReadSoFar(), 0u) << "/proc/self/io counts what is read";
  for (const FileKindBound& bound : kFileKindBounds) {
    SCOPED_TRACE(bound.maxBytes);
    testing::TempDir dir;
    fs::path past = SparseFile(dir, "past", bound.maxBytes + 1);
    uint64_t before = BytesReadSoFar();
    BoundedRead refused = ReadBoundedFile(past, bound.kind);
    EXPECT_LT(BytesReadSoFar() - before, kNothingRead) << "the file was read before it was refused";
    EXPECT_FALSE(refused.bytes);
    EXPECT_EQ(refused.error, past.string() + " is too large (" + std::to_string(bound.maxBytes >> 20) + " MB at most)");

    fs::path at = SparseFile(dir, "at", bound.maxBytes);
    BoundedRead read = ReadBoundedFile(at, bound.kind);
    ASSERT_TRUE(read.bytes) << read.error;
    EXPECT_EQ(read.bytes->size(), bound.maxBytes);
    EXPECT_TRUE(read.error.empty());
  }
}

// A terabyte that would take minutes to read is refused at once, by its size.
TEST(ReadFileBytes, RefusesAFileLargerThanTheBoundWithoutReadingIt) {
  testing::TempDir dir;
  fs::path huge = SparseFile(dir, "huge", uint64_t{1} << 40);
  uint64_t before = BytesReadSoFar();
  errno = 0;
  EXPECT_FALSE(ReadFileBytes(huge, uint64_t{1} << 20));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_LT(BytesReadSoFar() - before, kNothingRead);
}

// Why a file cannot be read, as a kind with its values for the windows and as
// the log's English sentence, the system's words English under a French desktop.
TEST(ReadBoundedFile, SaysWhyAFileCannotBeReadAsAKindAndInEnglish) {
  testing::FrenchLocale french;
  ASSERT_TRUE(french.InForce()) << testing::FrenchLocale::kMissing;
  testing::TempDir dir;
  fs::create_directories(dir / "folder");
  const fs::path huge = SparseFile(dir, "huge", MaxFileBytes(FileKind::kTemplate) + 1);
  struct Case {
    fs::path path;
    PlatformFailure failure;
    std::string english;
  };
  const Case cases[] = {
      {dir / "folder",
       {FailureKind::NotRegularFile, (dir / "folder").string(), {}, 0, {}, {}, {}},
       (dir / "folder").string() + " is not a regular file"},
      {dir / "none",
       {FailureKind::Read, (dir / "none").string(), {}, ENOENT, {}, {}, {}},
       "cannot read " + (dir / "none").string() + ": No such file or directory"},
      {huge,
       {FailureKind::TooLarge, huge.string(), {}, 0, std::to_string(MaxFileBytes(FileKind::kTemplate) >> 20), {}, {}},
       huge.string() + " is too large (" + std::to_string(MaxFileBytes(FileKind::kTemplate) >> 20) + " MB at most)"},
  };
  for (const Case& c : cases) {
    const BoundedRead read = ReadBoundedFile(c.path, FileKind::kTemplate);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.failure, c.failure);
    EXPECT_EQ(read.error, c.english);
  }
}

}  // namespace
}  // namespace zentrova::platform
