// The lines of a run's record: every field read back as written, and a line
// that a kill cut short, or that holds a spoilt byte, never read as an entry.
#include "platform/run_record_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova::platform {
namespace {

bool SameEntry(const RecordedEntry& a, const RecordedEntry& b) {
  return a.id == b.id && a.kind == b.kind && a.device == b.device && a.inode == b.inode && a.folder == b.folder &&
         a.name == b.name && a.back == b.back && a.identified == b.identified &&
         (a.identified || a.makingTime == b.makingTime);
}

// `entry` as recorded just before its item was made, at `time`.
RecordedEntry BeforeMade(RecordedEntry entry, int64_t time) {
  entry.device = entry.inode = 0;
  entry.back.clear();
  entry.identified = false;
  entry.makingTime = time;
  return entry;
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
  std::vector<std::string> lines;
  for (const RecordedEntry& entry : kEntries) {
    lines.push_back(MadeLine(entry));
    lines.push_back(MakingLine(BeforeMade(entry, 1'797'389'130'410'795'652)));
  }
  for (const std::string& line : lines) {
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

// A temporary recorded just before it was made: its making line, then its made
// line for the same id once it exists, read as one entry in the place of the
// first; while the made line is missing, the entry has its time and no identity.
TEST(RunRecordLines, AMakingLineAndItsMadeLineAreOneEntry) {
  const RecordedEntry made = kEntries[0];
  const RecordedEntry making = BeforeMade(made, 1'797'389'130'410'795'652);
  const RecordedEntry other = kEntries[1];
  struct Case {
    const char* what;
    std::string text;
    std::vector<RecordedEntry> pending;
    int dropped;
  } cases[] = {
      {"made after its making", MakingLine(making) + MadeLine(other) + MadeLine(made), {made, other}, 0},
      {"killed before it was made, or before its made line", MakingLine(making) + MadeLine(other), {making, other}, 0},
      {"its create failed", MakingLine(making) + DoneLine(made.id) + MadeLine(other), {other}, 0},
      {"made, then done", MakingLine(making) + MadeLine(made) + DoneLine(made.id), {}, 0},
      {"a making line twice", MakingLine(making) + MakingLine(making), {making}, 1},
      {"a making line after its made line", MadeLine(made) + MakingLine(making), {made}, 1},
      {"a made line twice after a making line", MakingLine(making) + MadeLine(made) + MadeLine(made), {made}, 1},
      {"a making line with no time", "making 1 temporary - /a b 00000000\n", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadRecord read = ReadRecordLines(c.text);
    EXPECT_EQ(read.dropped, c.dropped);
    ASSERT_EQ(read.pending.size(), c.pending.size());
    for (size_t i = 0; i < c.pending.size(); ++i) EXPECT_TRUE(SameEntry(read.pending[i], c.pending[i])) << i;
  }
  EXPECT_EQ(EntryLine(making), MakingLine(making));
  EXPECT_EQ(EntryLine(made), MadeLine(made));
}

// Lines as earlier builds wrote them, byte for byte: still read. And what this
// build writes for an item made after its entry keeps a whole made line, which
// a reader that passes over making lines reads as ever.
TEST(RunRecordLines, RecordsOfEarlierBuildsAreReadAndTheirReaderReadsThisOnesMadeLines) {
  const std::string earlier =
      "made 1 temporary 2049 131074 /home/ann/roms .pacman.zip.part-12-0 - ddb944e7\n"
      "made 2 set-aside 2049 524301 /home/ann/my%20layouts .zentrova-old /home/ann/my%20layouts/pac%20man 4f273152\n"
      "made 3 holder 2049 524300 /home/ann/my%20layouts .zentrova-old - 5be60115\n"
      "done 1 3aa88536\n";
  ReadRecord read = ReadRecordLines(earlier);
  EXPECT_EQ(read.dropped, 0);
  ASSERT_EQ(read.pending.size(), 2u);
  EXPECT_TRUE(SameEntry(read.pending[0], {2, RecordedKind::kSetAside, 2049, 524301, "/home/ann/my layouts",
                                          ".zentrova-old", "/home/ann/my layouts/pac man"}));
  EXPECT_TRUE(SameEntry(read.pending[1], {3, RecordedKind::kHolder, 2049, 524300, "/home/ann/my layouts",
                                          ".zentrova-old", ""}));

  const RecordedEntry made = kEntries[0];
  const std::string written = MakingLine(BeforeMade(made, 5)) + MadeLine(made);
  const std::string withoutMaking = written.substr(written.find('\n') + 1);
  ASSERT_EQ(withoutMaking.rfind("made ", 0), 0u) << withoutMaking;
  for (const std::string& text : {written, withoutMaking}) {
    ReadRecord both = ReadRecordLines(text);
    ASSERT_EQ(both.pending.size(), 1u);
    EXPECT_TRUE(SameEntry(both.pending[0], made));
  }
}

// `entry` with a place: on the disk `device`, its folder the top of that disk
// or not, the item of `type`.
RecordedEntry PlacedOn(RecordedEntry entry, uint64_t device, bool top, uint32_t type) {
  entry.placed = true;
  entry.folderDevice = device;
  entry.folderIsMountTop = top;
  entry.type = type;
  return entry;
}

bool SamePlace(const RecordedEntry& a, const RecordedEntry& b) {
  return a.placed == b.placed && a.folderDevice == b.folderDevice && a.folderIsMountTop == b.folderIsMountTop &&
         a.type == b.type && a.diskUuid == b.diskUuid;
}

// A record's text, the entries it leaves pending, each with its place, and
// how many lines it passes over.
struct PlacedCase {
  const char* what;
  std::string text;
  std::vector<RecordedEntry> pending;
  int dropped;
};

void ExpectReadWithPlaces(const PlacedCase& c) {
  SCOPED_TRACE(c.what);
  ReadRecord read = ReadRecordLines(c.text);
  EXPECT_EQ(read.dropped, c.dropped);
  ASSERT_EQ(read.pending.size(), c.pending.size());
  for (size_t i = 0; i < c.pending.size(); ++i) {
    EXPECT_TRUE(SameEntry(read.pending[i], c.pending[i])) << i;
    EXPECT_TRUE(SamePlace(read.pending[i], c.pending[i])) << i;
  }
}

// A place line says where an entry's folder lay: read with the entry it
// follows, carried from a making line to its made line, the last one read
// holding; one for no entry is passed over, and a reader that knows none
// (an earlier build) still reads the entry's made line.
TEST(RunRecordLines, APlaceLineGoesWithItsEntry) {
  const RecordedEntry made = PlacedOn(kEntries[0], 2049, false, 0100000);
  const RecordedEntry making = PlacedOn(BeforeMade(kEntries[0], 77), 2049, false, 0);
  const RecordedEntry onAStick = PlacedOn(kEntries[1], UINT64_MAX, true, 040000);
  const PlacedCase cases[] = {
      {"made, placed", EntryLine(made) + EntryLine(onAStick), {made, onAStick}, 0},
      {"placed as it was made, then made", EntryLine(making) + EntryLine(made), {made}, 0},
      {"placed as it was made, killed before it was", EntryLine(making), {making}, 0},
      {"placed before made", PlaceLine(made) + MadeLine(made), {kEntries[0]}, 1},
      {"placed once done", MadeLine(made) + DoneLine(made.id) + PlaceLine(made), {}, 1},
  };
  for (const PlacedCase& c : cases) ExpectReadWithPlaces(c);
  // What an earlier build's reader sees: the made line it knows, the place line passed over.
  const std::string line = EntryLine(made);
  EXPECT_EQ(line.rfind(MadeLine(made), 0), 0u) << line;
}

// `entry` placed on the disk whose file system has the UUID `uuid`.
RecordedEntry OnDisk(RecordedEntry entry, const std::string& uuid) {
  entry.diskUuid = uuid;
  return entry;
}

// A disk line gives a placed entry the UUID of its folder's disk: read with
// the entry it follows, carried from a making line to its made line; one for
// no placed entry, or with a UUID no system lists, is passed over. A reader
// that knows none still reads the entry's made and place lines.
TEST(RunRecordLines, ADiskLineGivesAPlacedEntryItsDisksUuid) {
  const RecordedEntry placed = PlacedOn(kEntries[0], 2049, true, 0100000);
  const RecordedEntry made = OnDisk(placed, "2f4c0d1e-97a5-4b7e-8c3d-0e1f2a3b4c5d");
  const RecordedEntry making =
      OnDisk(PlacedOn(BeforeMade(kEntries[0], 77), 2049, true, 0), "2f4c0d1e-97a5-4b7e-8c3d-0e1f2a3b4c5d");
  const RecordedEntry onAStick = OnDisk(PlacedOn(kEntries[1], 2065, true, 040000), "1234-ABCD");
  const PlacedCase cases[] = {
      {"made, placed, on a disk", EntryLine(made) + EntryLine(onAStick), {made, onAStick}, 0},
      {"on a disk as it was made, then made", EntryLine(making) + EntryLine(made), {made}, 0},
      {"on a disk as it was made, made, killed before its disk line",
       EntryLine(making) + MadeLine(made) + PlaceLine(made),
       {made},
       0},
      {"on a disk as it was made, killed before it was", EntryLine(making), {making}, 0},
      {"a disk line before its place", MadeLine(made) + DiskLine(made) + PlaceLine(made), {placed}, 1},
      {"a disk line of an entry with no place", MadeLine(kEntries[0]) + DiskLine(made), {kEntries[0]}, 1},
      {"a disk line once done", EntryLine(placed) + DoneLine(made.id) + DiskLine(made), {}, 1},
      {"a UUID no system lists", EntryLine(placed) + DiskLine(OnDisk(placed, "AAAA 1111")), {placed}, 1},
      {"a disk line with no UUID", EntryLine(placed) + DiskLine(placed), {placed}, 1},
  };
  for (const PlacedCase& c : cases) ExpectReadWithPlaces(c);
  EXPECT_EQ(EntryLine(placed), MadeLine(placed) + PlaceLine(placed)) << "no disk line without a UUID";
  // What an earlier build's reader sees: the made and place lines it knows, the disk line after them.
  EXPECT_EQ(EntryLine(made), MadeLine(made) + PlaceLine(made) + DiskLine(made));
}

}  // namespace
}  // namespace zentrova::platform
