#include "zip/archive_test.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include "support/temp_dir.h"
#include "zip/zip_writer.h"

namespace zentrova::zip {
namespace {

namespace fs = std::filesystem;

class VerifyPassTest : public ::testing::Test {
 protected:
  VerifyPassTest() {
    std::string noise(40000, '\0');
    uint32_t seed = 11;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    zip::ZipWriter writer;
    writer.FileAdd(dir.Write("src/noise.bin", noise).string(), zip::kBareName);
    writer.FileAdd(dir.Write("src/empty.bin", "").string(), zip::kBareName);
    writer.FileAdd(dir.Write("src/text.txt", std::string(5000, 'a')).string(), zip::kBareName);
    archive = dir / "a.zip";
    EXPECT_TRUE(writer.WriteZip(archive.string(), true));
    bytes = dir.Read("a.zip");
  }
  ArchiveTestResult TestWith(const std::string& content) {
    dir.Write("t.zip", content);
    return TestArchive(dir / "t.zip");
  }
  testing::TempDir dir;
  fs::path archive;
  std::string bytes;
};

TEST_F(VerifyPassTest, AGoodArchiveListsEveryEntryWithSizeAndCrc) {
  ArchiveTestResult result = TestArchive(archive);
  ASSERT_TRUE(result.ok) << result.problems.front();
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].name, "noise.bin");
  EXPECT_EQ(result.entries[0].size, 40000u);
  EXPECT_EQ(result.entries[1].size, 0u);
  const std::string text(5000, 'a');
  EXPECT_EQ(result.entries[2].crc,
            ::crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

TEST_F(VerifyPassTest, DamagedArchivesSayWhy) {
  std::string flipped = bytes;
  flipped[20000] = static_cast<char>(flipped[20000] ^ 0x20);
  std::string cut = bytes.substr(0, bytes.size() / 2);
  struct Case {
    const char* name;
    std::string content;
    const char* problem;
  } cases[] = {
      {"one byte of data changed", flipped, "noise.bin: "},
      {"cut in half", cut, "not a zip archive"},
      {"empty file", "", "not a zip archive"},
      {"text", "PK but not really", "not a zip archive"},
  };
  for (const Case& c : cases) {
    ArchiveTestResult result = TestWith(c.content);
    EXPECT_FALSE(result.ok) << c.name;
    ASSERT_FALSE(result.problems.empty()) << c.name;
    EXPECT_NE(result.problems.front().find(c.problem), std::string::npos) << c.name << ": " << result.problems.front();
  }
  EXPECT_FALSE(TestArchive(dir / "missing.zip").ok);
}

TEST_F(VerifyPassTest, TheDirectoryAloneDoesNotReadTheData) {
  std::string flipped = bytes;
  flipped[20000] = static_cast<char>(flipped[20000] ^ 0x20);
  dir.Write("t.zip", flipped);
  EXPECT_TRUE(TestArchive(dir / "t.zip", nullptr, false).ok);
  EXPECT_FALSE(TestArchive(dir / "t.zip", nullptr, true).ok);
}

TEST_F(VerifyPassTest, ACancelStopsThePass) {
  Progress progress;
  progress.CancelRequested = true;
  ArchiveTestResult result = TestArchive(archive, &progress);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.ok);
}

}  // namespace
}  // namespace zentrova::zip
