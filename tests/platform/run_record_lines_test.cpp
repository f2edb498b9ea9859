// The lines of a run's record: every field read back as written, and a line
// that a kill cut short, or that holds a spoilt byte, never read as an entry.
#include "platform/run_record_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova::platform {
namespace {

bool SameEntry(const RecordedEntry& a, const RecordedEntry& b) {
  return a.id == b.id && a.kind == b.kind && a.device == b.device && a.inode == b.inode && a.folder == b.folder &&
         a.name == b.name && a.back == b.back;
}

const RecordedEntry kEntries[] = {
    {1, RecordedKind::kTemporary, 2049, 131074, "/home/ann/roms", ".pacman.zip.part-12-0", ""},
    {2, RecordedKind::kSetAside, UINT64_MAX, UINT64_MAX, "/home/ann/my layouts", ".zentrova-old",
     "/home/ann/my layouts/pac man"},
    {3, RecordedKind::kHolder, 0, 1, "/a\nb/c\td", "100% -", "-"},
    {4, RecordedKind::kTemporary, 7, 8, "/caf\xC3\xA9/\x7F\x01", "-", "/x y/%20"},
    {5, RecordedKind::kLinked, 2049, 77, "/home/ann/roms", "pacman.zip",
     "/home/ann/.local/share/Trash/files/pacman.zip"},
};

TEST(RunRecordLines, EveryFieldReadsBackAsWritten) {
  std::string text;
  for (const RecordedEntry& entry : kEntries) {
    const std::string line = MadeLine(entry);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    text += line;
  }
  text += DoneLine(3);
  ReadRecord read = ReadRecordLines(text);
  EXPECT_EQ(read.dropped, 0);
  ASSERT_EQ(read.pending.size(), 4u);
  EXPECT_TRUE(SameEntry(read.pending[0], kEntries[0]));
  EXPECT_TRUE(SameEntry(read.pending[1], kEntries[1]));
  EXPECT_TRUE(SameEntry(read.pending[2], kEntries[3])) << "entry 3 is done";
  EXPECT_TRUE(SameEntry(read.pending[3], kEntries[4]));
}

TEST(RunRecordLines, ALineCutAnywhereOrSpoiltAnywhereIsPassedOver) {
  const std::string before = MadeLine(kEntries[0]);
  for (const RecordedEntry& entry : kEntries) {
    const std::string line = MadeLine(entry);
    for (size_t cut = 1; cut < line.size(); ++cut) {
      // A last line cut short, and the same stump with a whole line written after it.
      for (const std::string& tail : {std::string(), DoneLine(1)}) {
        ReadRecord read = ReadRecordLines(before + line.substr(0, cut) + tail);
        ASSERT_EQ(read.pending.size(), 1u) << cut;
        EXPECT_TRUE(SameEntry(read.pending[0], kEntries[0])) << cut;
        EXPECT_EQ(read.dropped, 1) << cut;
      }
    }
    for (size_t at = 0; at + 1 < line.size(); ++at) {
      std::string spoilt = line;
      spoilt[at] = static_cast<char>(spoilt[at] ^ 0x04);
      ReadRecord read = ReadRecordLines(spoilt);
      EXPECT_TRUE(read.pending.empty()) << at << ": " << spoilt;
    }
  }
}

TEST(RunRecordLines, OnlyWellFormedLinesCount) {
  const std::string made = MadeLine(kEntries[0]);
  struct Case {
    const char* what;
    std::string text;
    size_t pending;
    int dropped;
  } cases[] = {
      {"empty", "", 0, 0},
      {"done before made", DoneLine(1) + made, 1, 0},
      {"done of another entry", made + DoneLine(2), 1, 0},
      {"a made line twice", made + made, 1, 1},
      {"no checksum", "made 5 temporary 1 2 /a b -\n", 0, 1},
      {"an unknown word", "hello world 0badc0de\n", 0, 1},
      {"blank lines", "\n\n" + made, 1, 2},
  };
  for (const Case& c : cases) {
    ReadRecord read = ReadRecordLines(c.text);
    EXPECT_EQ(read.pending.size(), c.pending) << c.what;
    EXPECT_EQ(read.dropped, c.dropped) << c.what;
  }
}

}  // namespace
}  // namespace zentrova::platform
