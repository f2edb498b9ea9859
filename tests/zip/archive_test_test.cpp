/*
 * Checks TestArchive, which examines a zip archive on disk and returns whether it is sound, the
 * entries it lists with their sizes and CRCs, and a list of problems, each a kind with the archive
 * or entry it concerns. A fixture writes one real archive with ZipWriter, and helper cases write
 * damaged or hand-crafted bytes to a scratch file. Those cases confirm that problems come back in
 * entry order, that a directory-only pass skips the data, and that a cancel set beforehand stops
 * the pass.
 */
#include "zip/archive_test.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cerrno>
#include <functional>

#include "crafted_zip.h"
#include "support/temp_dir.h"
#include "zip/zip_writer.h"

namespace zentrova::zip {
namespace {

namespace fs = std::filesystem;

// Builds one archive per test from three sources: 40000 bytes that barely compress, an empty file
// and 5000 repeated letters. It keeps the archive's bytes so tests can damage copies of them.
class VerifyPassTest : public ::testing::Test {
 protected:
  VerifyPassTest() {
    std::string noise(40000, '\0');
    uint32_t seed = 11;
    // A linear congruential generator whose top byte becomes each byte, so deflate cannot shrink
    // noise.bin much and its compressed data still spans about the first 40000 bytes of the
    // archive.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    zip::ZipWriter writer;
    writer.FileAdd(dir.Write("src/noise.bin", noise).string(), zip::kBareName);
    writer.FileAdd(dir.Write("src/empty.bin", "").string(), zip::kBareName);
    writer.FileAdd(dir.Write("src/text.txt", std::string(5000, 'a')).string(), zip::kBareName);
    archive = dir / "a.zip";
    EXPECT_TRUE(writer.WriteZip(archive.string(), true));
    bytes = dir.Read("a.zip");
  }
  // Every damaged case goes through the same scratch path t.zip, so each call overwrites the last
  // case's bytes.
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
  // The message shows the first problem only when the pass failed, which is what makes the subject
  // worth printing.
  ASSERT_TRUE(result.ok) << result.problems.front().subject;
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].name, "noise.bin");
  EXPECT_EQ(result.entries[0].size, 40000u);
  EXPECT_EQ(result.entries[1].size, 0u);
  const std::string text(5000, 'a');
  // The expected CRC is zlib's crc32 over the same 5000 letters, so the listed CRC must be the CRC
  // of the uncompressed data.
  EXPECT_EQ(result.entries[2].crc,
            ::crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

TEST_F(VerifyPassTest, DamagedArchivesSayWhy) {
  std::string flipped = bytes;
  // Byte 20000 falls inside noise.bin's compressed data, so the fault is charged to that entry by
  // name, not to the archive.
  flipped[20000] = static_cast<char>(flipped[20000] ^ 0x20);
  // Half the file loses the central directory and end record, so the archive as a whole is refused
  // under its own path.
  std::string cut = bytes.substr(0, bytes.size() / 2);
  const std::string path = (dir / "t.zip").string();
  struct Case {
    const char* name;
    std::string content;
    std::string subject;  // the entry or archive the first problem is about
  } cases[] = {
      {"one byte of data changed", flipped, "noise.bin"},
      {"cut in half", cut, path},
      {"empty file", "", path},
      {"text", "PK but not really", path},
  };
  for (const Case& c : cases) {
    ArchiveTestResult result = TestWith(c.content);
    EXPECT_FALSE(result.ok) << c.name;
    ASSERT_FALSE(result.problems.empty()) << c.name;
    EXPECT_EQ(result.problems.front().subject, c.subject) << c.name;
  }
  // A path that does not exist fails like any unreadable archive.
  EXPECT_FALSE(TestArchive(dir / "missing.zip").ok);
}

TEST_F(VerifyPassTest, TheDirectoryAloneDoesNotReadTheData) {
  std::string flipped = bytes;
  flipped[20000] = static_cast<char>(flipped[20000] ^ 0x20);
  dir.Write("t.zip", flipped);
  // With the third argument false only the directory is examined, so the flipped data byte goes
  // unseen; with true the data is inflated and checked.
  EXPECT_TRUE(TestArchive(dir / "t.zip", nullptr, false).ok);
  EXPECT_FALSE(TestArchive(dir / "t.zip", nullptr, true).ok);
}

TEST_F(VerifyPassTest, ACancelStopsThePass) {
  Progress progress;
  // The cancel is already requested before the pass starts. The expected result is exactly one
  // Cancelled problem with an empty subject and no other problems.
  progress.CancelRequested = true;
  ArchiveTestResult result = TestArchive(archive, &progress);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.problems, (std::vector<ArchiveProblem>{{ArchiveProblemKind::Cancelled, {}}}));
}

// Each fault is a kind with what it is about: the archive's path for the
// archive as a whole, the entry's listed name for one entry.
TEST(ArchiveProblems, EachFaultIsAKindWithItsValues) {
  using testing::CraftedEntry;
  using testing::CraftedZip;
  using Kind = ArchiveProblemKind;
  testing::TempDir dir;
  const std::string data(3000, 'r');
  // craft wraps entries in a CraftedZip that can still be changed before Build, zipOf builds at
  // once, and entry starts from "d/rom.bin" with 3000 bytes and applies one change.
  const auto craft = [](std::vector<CraftedEntry> entries) {
    CraftedZip zip;
    zip.entries = std::move(entries);
    return zip;
  };
  const auto zipOf = [&craft](std::vector<CraftedEntry> entries) { return craft(std::move(entries)).Build(); };
  const auto entry = [&data](std::function<void(CraftedEntry&)> change) {
    CraftedEntry e{"d/rom.bin", data};
    change(e);
    return e;
  };
  CraftedZip split = craft({{"rom.bin", data}});
  // Both disk-number fields of the end record become 1, which the pass reports as SplitOverDisks.
  split.thisDisk = 1;
  // Two entries under an end record that announces three.
  CraftedZip shortDirectory = craft({{"a.bin", data}, {"b.bin", data}});
  std::string cutDirectory = shortDirectory.Build();
  // After the 4-byte signature and two 2-byte disk numbers, offsets 8 and 10 hold the two entry
  // counts. Their low bytes become 3 over two real entries, so the directory runs out before the
  // count is reached.
  cutDirectory[shortDirectory.endOffset + 8] = cutDirectory[shortDirectory.endOffset + 10] = 3;
  std::string noLocalHeader = zipOf({{"d/rom.bin", data}});
  // Spoils the first local header's signature while the central directory stays intact, so the
  // fault is charged to the entry.
  noLocalHeader[0] = 'X';
  const std::string deflated = testing::RawDeflate(data);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<ArchiveProblem> problems;  // "@" stands for the archive's path
  } cases[] = {
      {"not a zip", "PK but not really", {{Kind::NotZip, "@"}}},
      {"empty", "", {{Kind::NotZip, "@"}}},
      {"split over two disks", split.Build(), {{Kind::SplitOverDisks, "@"}}},
      {"directory cut short", cutDirectory, {{Kind::DirectoryBreaksOff, "@"}}},
      {"name outside",
       zipOf({entry([](CraftedEntry& e) { e.name = "../rom.bin"; })}),
       {{Kind::NameRefused, "..\\rom.bin"}}},
      {"link",
       zipOf({entry([](CraftedEntry& e) {
         // A high byte of 3 marks the maker as Unix, so the top 16 bits of the external attributes
         // are read as a Unix mode; 0120777 is a symbolic link.
         e.versionMadeBy = (3 << 8) | 20;
         e.externalAttributes = 0120777u << 16;
       })}),
       {{Kind::Link, "d\\rom.bin"}}},
      {"encrypted",
       zipOf({entry([](CraftedEntry& e) { e.flags = zip::kFlagEncrypted; })}),
       {{Kind::Encrypted, "d\\rom.bin"}}},
      {"local header gone", noLocalHeader, {{Kind::DamagedHeader, "d\\rom.bin"}}},
      {"data cut short",
       zipOf({entry([&](CraftedEntry& e) { e.stored = deflated.substr(0, deflated.size() / 2); })}),
       {{Kind::DataCutShort, "d\\rom.bin"}}},
      {"data not deflate",
       zipOf({entry([](CraftedEntry& e) { e.stored = std::string(64, '\xff'); })}),
       {{Kind::DamagedData, "d\\rom.bin"}}},
      {"shorter than declared",
       zipOf({entry([&](CraftedEntry& e) { e.declaredSize = data.size() + 1; })}),
       {{Kind::SizeDiffers, "d\\rom.bin"}}},
      {"other CRC", zipOf({entry([](CraftedEntry& e) { e.crc = 0x12345678; })}), {{Kind::CrcDiffers, "d\\rom.bin"}}},
      {"unknown method", zipOf({entry([](CraftedEntry& e) { e.method = 99; })}), {{Kind::UnknownMethod, "d\\rom.bin"}}},
      {"two faults",
       zipOf(
           {entry([](CraftedEntry& e) { e.flags = zip::kFlagEncrypted; }), {"ok.bin", data}, entry([](CraftedEntry& e) {
              e.name = "x.bin";
              e.crc = 1;
            })}),
       {{Kind::Encrypted, "d\\rom.bin"}, {Kind::CrcDiffers, "x.bin"}}},
  };
  const std::string path = (dir / "t.zip").string();
  for (Case& c : cases) {
    dir.Write("t.zip", c.bytes);
    for (ArchiveProblem& problem : c.problems) {
      // "@" is swapped for the real path before comparing, because the expected problems cannot
      // name the temporary file directly.
      if (problem.subject == "@") problem.subject = path;
    }
    ArchiveTestResult result = TestArchive(path);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.problems, c.problems) << c.name;
  }
  fs::create_directories(dir / "folder.zip");
  // Each unopenable path yields one CannotOpen problem that carries the errno: ENOENT for a
  // missing file, EISDIR for a folder.
  for (auto [archive, err] : {std::pair{dir / "missing.zip", ENOENT}, std::pair{dir / "folder.zip", EISDIR}}) {
    ArchiveTestResult result = TestArchive(archive);
    EXPECT_EQ(result.problems, (std::vector<ArchiveProblem>{{Kind::CannotOpen, archive.string(), err}})) << archive;
  }
}

}  // namespace
}  // namespace zentrova::zip
