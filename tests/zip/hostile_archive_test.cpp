// Archives built to cost the disk more than they hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "crafted_zip.h"
#include "support/temp_dir.h"
#include "zip/entry_ranges.h"
#include "zip/zip_reader.h"
#include "zip_test_support.h"

namespace zentrova::zip {
namespace {

using testing::CraftedEntry;
using testing::CraftedZip;
using testing::Poke32;
using testing::RecordedEvents;
using testing::TempDir;
using testing::TreeUnder;

// `count` entries of `size` bytes each, stored, named e0.bin, e1.bin, ...
CraftedZip EntriesOf(int count, size_t size) {
  CraftedZip zip;
  for (int i = 0; i < count; ++i) {
    // Stored, so each body is exactly `size` bytes and offsets between entries are easy to
    // predict; the letter cycles through a to z.
    zip.entries.push_back(
        {.name = "e" + std::to_string(i) + ".bin", .data = std::string(size, 'a' + i % 26), .method = kMethodStored});
  }
  return zip;
}

// One reader and one event recorder serve the whole test, so loops reset the events between cases.
class HostileArchiveTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordedEvents events;
  zentrova::Progress progress;
  ZipReader reader{events, progress};
};

// Each case rewrites the local-header-offset field, at byte 42 of the central record, for the
// second and third entries. A stored header here is 30 bytes plus a six-byte name, so +40 lands
// four bytes into the first entry's data. Going back 50 bytes lands inside the previous entry's
// 100 data bytes.
TEST_F(HostileArchiveTest, EntriesSharingOrOverlappingTheirDataAreRefused) {
  struct Case {
    const char* what;
    // The local offset the second and third records get, from the entries' own offsets.
    uint64_t (*offset)(const CraftedZip& zip, size_t i);
  } cases[] = {
      {"every record points at the first header", [](const CraftedZip& zip, size_t) { return zip.localOffsets[0]; }},
      {"a record points inside the data before it",
       [](const CraftedZip& zip, size_t i) { return zip.localOffsets[i] - 50; }},
      {"a record points at the data of the first entry",
       [](const CraftedZip& zip, size_t i) { return i == 1 ? zip.localOffsets[0] + 40 : zip.localOffsets[i]; }},
  };
  for (const auto& c : cases) {
    CraftedZip zip = EntriesOf(3, 100);
    std::string bytes = zip.Build();
    for (size_t i = 1; i < 3; ++i) Poke32(bytes, zip.centralOffsets[i] + 42, static_cast<uint32_t>(c.offset(zip, i)));
    events = RecordedEvents{};
    // The overlap is caught at open time: the reader stays closed and reports only
    // kErrOverlappingEntries.
    EXPECT_FALSE(reader.ZipOpen(dir.Write("bomb.zip", bytes).string())) << c.what;
    EXPECT_FALSE(reader.ZipIsOpen()) << c.what;
    EXPECT_EQ(events.ErrorNumbers(), std::vector<int>{kErrOverlappingEntries}) << c.what;
    // With nothing open, extraction fails before creating the output folder.
    EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string())) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    std::filesystem::remove_all(dir / "out");
  }
}

// Entries of 0 bytes have headers that touch, a descriptor adds bytes after its data and a ZIP64
// extra lengthens its header. None of these may count as overlap, and all six files come out.
TEST_F(HostileArchiveTest, EntriesSideBySideAreNotOverlapping) {
  // Empty entries are only their headers, back to back; data descriptors and
  // ZIP64 fields make entries longer than the least each one is taken to hold.
  CraftedZip zip = EntriesOf(4, 0);
  zip.entries.push_back({.name = "described.txt", .data = std::string(3000, 'd'), .dataDescriptor = true});
  zip.entries.push_back({.name = "wide.txt", .data = "wide", .zip64 = true});
  ASSERT_TRUE(reader.ZipOpen(dir.Write("a.zip", zip.Build()).string()));
  EXPECT_TRUE(reader.ExtractAllFiles((dir / "out").string()));
  EXPECT_EQ(TreeUnder(dir / "out").size(), 6u);
}

// Three 600-byte entries need 1800 bytes against a 1000-byte limit. The whole extraction is
// refused before any file appears, and the message names both figures in octets.
TEST_F(HostileArchiveTest, AnExtractionPastTheCallersLimitWritesNothing) {
  ASSERT_TRUE(reader.ZipOpen(dir.Write("a.zip", EntriesOf(3, 600).Build()).string()));
  reader.SetOutputLimit(1000);
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string()));
  EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{});
  ASSERT_EQ(events.ErrorNumbers(), std::vector<int>{kErrOutputLimit});
  EXPECT_NE(events.errors[0].second.find("1800 octets"), std::string::npos) << events.errors[0].second;
  EXPECT_NE(events.errors[0].second.find("limite de 1000 octets"), std::string::npos) << events.errors[0].second;

  // One 600-byte entry is under the limit, so a single extraction still succeeds.
  EXPECT_TRUE(reader.ExtractSingleFile(2, (dir / "out").string())) << "one entry fits";
  reader.SetOutputLimit(1800);
  // The check refuses only totals above the limit; 1800 against 1800 passes.
  EXPECT_TRUE(reader.ExtractAllFiles((dir / "all").string())) << "exactly the limit is allowed";
  reader.SetOutputLimit(0);
  // After SetOutputLimit(0), the same 1800 bytes extract.
  EXPECT_TRUE(reader.ExtractAllFiles((dir / "free").string()));
}

TEST_F(HostileArchiveTest, DeclaredSizesBeyondTheLimitAreRefusedBeforeAnyByteIsInflated) {
  // A few bytes that claim 5 GB: the claim alone is refused, by a reader whose
  // caller set a limit and by one whose caller set none.
  CraftedZip zip;
  // Four real bytes, but the ZIP64 fields declare 5 << 30 bytes, which the message shows as 5120
  // Mo.
  zip.entries.push_back({.name = "huge.bin", .data = "tiny", .zip64 = true, .declaredSize = uint64_t{5} << 30});
  zip.zip64End = true;
  std::string archive = dir.Write("a.zip", zip.Build()).string();
  struct Case {
    uint64_t limit;  // 0: left as the reader has it
    const char* limitText;
  } cases[] = {{uint64_t{2} << 30, "limite de 2048 Mo"}, {0, "limite de 4096 Mo"}};
  for (const auto& c : cases) {
    RecordedEvents heard;
    ZipReader fresh(heard, progress);
    if (c.limit != 0) fresh.SetOutputLimit(c.limit);
    ASSERT_TRUE(fresh.ZipOpen(archive));
    EXPECT_FALSE(fresh.ExtractAllFiles((dir / "out").string())) << c.limitText;
    EXPECT_FALSE(fresh.ExtractSingleFile(1, (dir / "out").string())) << c.limitText;
    EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{}) << c.limitText;
    // Each of the two extraction calls adds its own kErrOutputLimit, and neither writes a file.
    ASSERT_EQ(heard.ErrorNumbers(), (std::vector<int>{kErrOutputLimit, kErrOutputLimit})) << c.limitText;
    EXPECT_NE(heard.errors[0].second.find("donnerait 5120 Mo"), std::string::npos) << heard.errors[0].second;
    EXPECT_NE(heard.errors[0].second.find(c.limitText), std::string::npos) << heard.errors[0].second;
  }
}

TEST_F(HostileArchiveTest, AFifoOrADeviceIsNoArchiveAndNeverWaitedOn) {
  std::filesystem::path fifo = dir / "archive.zip";
  // Opening a FIFO for reading blocks until a writer appears, so the reader must refuse it without
  // opening it for a blocking read, or the test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo.string(), std::string("/dev/zero")}) {
    events = RecordedEvents{};
    EXPECT_FALSE(reader.ZipOpen(path)) << path;
    ASSERT_EQ(events.ErrorNumbers(), std::vector<int>{kErrCannotOpen}) << path;
    // Both refusals carry the message that the path is not an ordinary file.
    EXPECT_NE(events.errors[0].second.find("n'est pas un fichier ordinaire"), std::string::npos)
        << events.errors[0].second;
  }
}

// Under one megabyte the text is an exact count in octets. From there it is megabytes with at most
// one tenth, after a comma, rounded in the requested direction: 2 Mo minus one byte gives "2 Mo"
// up and "1,9 Mo" down. UINT64_MAX rounds up to exactly 2^44 Mo without overflowing.
TEST(MegabyteText, MegabytesWithATenthRoundedAwayFromTheLimit) {
  constexpr uint64_t kMega = uint64_t{1} << 20;
  struct Case {
    uint64_t bytes;
    Rounding rounding;
    const char* text;
  } cases[] = {{0, Rounding::Up, "0 octets"},
               {1500, Rounding::Down, "1500 octets"},
               {kMega, Rounding::Up, "1 Mo"},
               {kMega + 1, Rounding::Up, "1,1 Mo"},
               {kMega + 1, Rounding::Down, "1 Mo"},
               {kMega + kMega / 2, Rounding::Down, "1,5 Mo"},
               {2 * kMega - 1, Rounding::Up, "2 Mo"},
               {2 * kMega - 1, Rounding::Down, "1,9 Mo"},
               {uint64_t{4} << 30, Rounding::Down, "4096 Mo"},
               {(uint64_t{4} << 30) + 1, Rounding::Up, "4096,1 Mo"},
               {UINT64_MAX, Rounding::Up, "17592186044416 Mo"}};
  for (const auto& c : cases) EXPECT_EQ(MegabyteText(c.bytes, c.rounding), c.text) << c.bytes;
}

}  // namespace
}  // namespace zentrova::zip
