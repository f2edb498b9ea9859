// Archives written by the zip writer pass other tools' tests and come back through
// the shell's zip reader as the same files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/temp_dir.h"
#include "zip/sample_tree.h"
#include "zip/zip_format.h"
#include "zip/zip_reader.h"
#include "zip/zip_writer.h"

namespace zentrova::zip {
namespace {

using testing::CompareTrees;
using testing::HaveTool;
using testing::RunTool;
using testing::TempDir;

// Builds the Unix time of 09:41:24 local time on the given date; year and month are shifted into
// struct tm's 1900-based year and 0-based month, so (1985, 5, 4) becomes tm_year 85, tm_mon 4.
std::time_t LocalTime(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 9;
  tm.tm_min = 41;
  tm.tm_sec = 24;
  // A tm_isdst of -1 lets mktime decide whether daylight saving applies on that date, so the
  // result is 09:41:24 on the local clock in summer and winter alike.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t ModifiedOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

void SetModified(const std::filesystem::path& path, std::time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Writes the tree's archive with names relative to the tree, as the writer's
// third path choice gives them.
bool ZipTree(const std::filesystem::path& tree, const std::filesystem::path& archive, std::string* error) {
  // kRelativeToCurrent names entries relative to the working folder, so the process moves into the
  // tree for FileAdd and WriteZip and moves back before returning, whether or not writing
  // succeeded.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(tree);
  ZipWriter zip;
  zip.FileAdd("*", kRelativeToCurrent, true);
  bool ok = zip.WriteZip(archive.string(), true);
  std::filesystem::current_path(before);
  *error = zip.LastError();
  return ok;
}

bool Extract(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  zip::ZipReaderEvents quiet;
  Progress progress;
  zip::ZipReader reader(quiet, progress);
  // A failed open short-circuits, so ExtractAllFiles is never called without an open archive; the
  // second argument keeps the entries' folders, which the tree comparison needs.
  return reader.ZipOpen(archive.string()) && reader.ExtractAllFiles(folder.string(), true, false);
}

class RoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteSampleTree(dir / "tree");
    dir.Write("tree/old/1985.txt", "from 1985");
    // 1975 lies before 1980, the first year a DOS date can hold, so this file tests how a time the
    // format cannot store comes back.
    dir.Write("tree/old/1975.txt", "before DOS dates");
    dir.Write("tree/old/empty-\xc3\xbc.txt", "");
    SetModified(dir / "tree/old/1985.txt", LocalTime(1985, 5, 4));
    SetModified(dir / "tree/old/1975.txt", LocalTime(1975, 5, 4));
    std::string error;
    ASSERT_TRUE(ZipTree(dir / "tree", dir / "tree.zip", &error)) << error;
  }

  TempDir dir;
};

TEST_F(RoundTripTest, TheReaderGivesBackTheSameFilesAndTimes) {
  ASSERT_TRUE(Extract(dir / "tree.zip", dir / "out"));
  EXPECT_EQ(CompareTrees(dir / "tree", dir / "out"), "");
  // 09:41:24 has an even second, so the 1985 time survives DOS's two-second steps exactly.
  EXPECT_EQ(ModifiedOf(dir / "out/old/1985.txt"), LocalTime(1985, 5, 4));
  // The 1975 file is expected back at 1980-01-01 00:00:00, the earliest DOS time.
  EXPECT_EQ(ModifiedOf(dir / "out/old/1975.txt"), zip::TimeOfDos({1980, 1, 1, 0, 0, 0}));
  // DOS times count seconds in steps of two; halving both sides with integer division lets an odd
  // original second match the even one stored, e.g. 1001 and 1000 both give 500.
  EXPECT_EQ(ModifiedOf(dir / "out/readme.txt") / 2, ModifiedOf(dir / "tree/readme.txt") / 2);
}

TEST_F(RoundTripTest, InfoZipTestsAndExtractsTheArchive) {
  if (!HaveTool("unzip")) GTEST_SKIP() << "Info-ZIP unzip is not installed";
  EXPECT_TRUE(RunTool("unzip", {"-tq", (dir / "tree.zip").string()}));
  std::filesystem::create_directories(dir / "unzipped");
  ASSERT_TRUE(RunTool("unzip", {"-q", (dir / "tree.zip").string()}, dir / "unzipped"));
  EXPECT_EQ(CompareTrees(dir / "tree", dir / "unzipped"), "");
}

TEST_F(RoundTripTest, PythonTestsTheArchiveAndReadsTheNames) {
  if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
  EXPECT_TRUE(RunTool("python3", {"-m", "zipfile", "-t", (dir / "tree.zip").string()}));
  // The script exits 0 only if both non-ASCII names read back as the expected Unicode text, which
  // zipfile does only when the entry marks its name as UTF-8.
  EXPECT_TRUE(RunTool("python3", {"-c", R"(
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
sys.exit(0 if 'roms/\u00e9t\u00e9 \u65e5\u672c.txt' in names and 'old/empty-\u00fc.txt' in names else 1)
)",
                                  (dir / "tree.zip").string()}));
}

// 65600 passes 65535, the most the 16-bit entry counts of the classic end record can hold, so the
// count reads back right only through ZIP64 end records.
TEST(RoundTripCount, MoreThan65535EntriesGetZip64EndRecords) {
  TempDir dir;
  dir.Write("one.txt", "1");
  ZipWriter zip;
  // The same file goes in 65600 times under one bare name, so the writer and both tools must
  // accept duplicate names.
  for (int i = 0; i < 65600; ++i) zip.FileAdd((dir / "one.txt").string(), kBareName);
  ASSERT_TRUE(zip.WriteZip((dir / "many.zip").string())) << zip.LastError();
  zip::ZipReaderEvents quiet;
  Progress progress;
  zip::ZipReader reader(quiet, progress);
  ASSERT_TRUE(reader.ZipOpen((dir / "many.zip").string()));
  EXPECT_EQ(reader.FileCount(), 65600);
  if (HaveTool("unzip")) {
    EXPECT_TRUE(RunTool("unzip", {"-tq", (dir / "many.zip").string()}));
  }
  if (HaveTool("python3")) {
    EXPECT_TRUE(RunTool("python3", {"-m", "zipfile", "-t", (dir / "many.zip").string()}));
  }
}

// Over 4 GiB of data: sizes and offsets in ZIP64 fields. Slow and big, so only
// with ZENTROVA_BIG_ZIP_TESTS=1.
TEST(RoundTripBig, EntriesAndOffsetsPastFourGiB) {
  if (std::getenv("ZENTROVA_BIG_ZIP_TESTS") == nullptr) GTEST_SKIP() << "set ZENTROVA_BIG_ZIP_TESTS=1";
  TempDir dir;
  dir.Write("src/small.txt", "after the big one");
  {
    // Bytes that do not deflate, so the second entry's offset also passes 4 GiB.
    int fd = ::open((dir / "src/big.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    std::vector<uint64_t> block(1 << 17);
    uint64_t x = 88172645463325252ULL;
    // The file ends at 4 GiB plus 12345 bytes: 4096 full 1 MiB blocks, then one last write of the
    // 12345 left over, which the min below picks.
    for (uint64_t written = 0; written < (4ULL << 30) + 12345;) {
      for (auto& v : block) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        v = x;
      }
      size_t n = std::min<uint64_t>(block.size() * 8, (4ULL << 30) + 12345 - written);
      ASSERT_EQ(::write(fd, block.data(), n), static_cast<ssize_t>(n));
      written += n;
    }
    ::close(fd);
  }
  ZipWriter zip(1);
  zip.FileAdd((dir / "src/big.bin").string(), kBareName);
  zip.FileAdd((dir / "src/small.txt").string(), kBareName);
  ASSERT_TRUE(zip.WriteZip((dir / "big.zip").string())) << zip.LastError();
  std::filesystem::remove(dir / "src/big.bin");
  if (HaveTool("unzip")) {
    EXPECT_TRUE(RunTool("unzip", {"-tq", (dir / "big.zip").string()}));
  }
  if (HaveTool("python3")) {
    EXPECT_TRUE(RunTool("python3", {"-m", "zipfile", "-t", (dir / "big.zip").string()}));
  }
  zip::ZipReaderEvents quiet;
  Progress progress;
  zip::ZipReader reader(quiet, progress);
  ASSERT_TRUE(reader.ZipOpen((dir / "big.zip").string()));
  EXPECT_EQ(reader.FileUncompressedSize(1), (4ULL << 30) + 12345);
  // Random bytes do not shrink, so the compressed size also needs a ZIP64 field.
  EXPECT_GT(reader.FileCompressedSize(1), 4ULL << 30);
  // Entry 2 is small.txt, whose local header starts past 4 GiB, so extracting it tests the ZIP64
  // offset.
  ASSERT_TRUE(reader.ExtractSingleFile(2, (dir / "out").string()));
  EXPECT_EQ(dir.Read("out/small.txt"), "after the big one");
}

}  // namespace
}  // namespace zentrova::zip
