/*
 * Tests the zip reader against archives that CraftedZip builds byte by byte, some patched to carry
 * one fault. Each test opens an archive with ZipOpen and then calls ExtractAllFiles or
 * ExtractSingleFile. Results are read back from three places: the events object, which records
 * statuses, percents and numbered errors; the reader's FailedEntries, Extracted, KeptInTrash and
 * fault accessors; and the files left on disk. Entries are numbered from 1, and folder entries are
 * not counted. Tests that need a small tmpfs or a failing disk run inside WithOwnMounts, and the
 * failing-disk ones skip when that disk cannot be set up.
 */
#include "zip/zip_reader.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "crafted_zip.h"
#include "support/failing_read_disk.h"
#include "support/own_mounts.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "zip/entry_gate.h"
#include "zip_test_support.h"

namespace zentrova::zip {
namespace {

using testing::CraftedEntry;
using testing::CraftedZip;
using testing::Poke32;
using testing::RecordedEvents;
using testing::TempDir;
using testing::TreeUnder;

// Each test builds an archive in dir, opens it with the shared reader and checks what lands on
// disk and what the events object recorded.
class ZipExtractionTest : public ::testing::Test {
 protected:
  std::string WriteArchive(const CraftedZip& zip, const std::string& name = "a.zip") {
    return dir.Write(name, zip.Build()).string();
  }
  std::string WriteBytes(const std::string& bytes, const std::string& name = "a.zip") {
    return dir.Write(name, bytes).string();
  }

  TempDir dir;
  // Rooted at dir/data, so files moved aside turn up under data/Trash/files.
  testing::ScopedTrash trash{dir / "data"};  // what an entry writes over goes here
  RecordedEvents events;
  zentrova::Progress progress;
  // Declared after events and progress, so both exist when the reader is built from them.
  ZipReader reader{events, progress};
};

// Four entries: a folder, a deflated 5000-byte file, an empty stored file and a stored text, plus
// an archive comment.
CraftedZip MixedArchive() {
  CraftedZip zip;
  zip.entries.push_back({.name = "roms/", .data = "", .method = kMethodStored});
  zip.entries.push_back({.name = "roms/a/b.png", .data = std::string(5000, 'b')});
  zip.entries.push_back({.name = "empty.txt", .data = "", .method = kMethodStored});
  zip.entries.push_back({.name = "plain.txt", .data = "stored text", .method = kMethodStored});
  zip.comment = "the comment";
  return zip;
}

TEST_F(ZipExtractionTest, ListsFilesButNotFolderEntriesAndKeepsTheComment) {
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(MixedArchive())));
  EXPECT_TRUE(reader.ZipIsOpen());
  EXPECT_EQ(reader.ZipComment(), "the comment");
  // The folder entry is not counted, so three files are listed, numbered 1 to 3.
  ASSERT_EQ(reader.FileCount(), 3);
  // Names come back with backslashes between their parts.
  EXPECT_EQ(reader.filename(1), "roms\\a\\b.png");
  EXPECT_EQ(reader.filename(2), "empty.txt");
  EXPECT_EQ(reader.FileUncompressedSize(1), 5000u);
  // The entry is deflated, since no method is given, and 5000 repeated bytes shrink.
  EXPECT_LT(reader.FileCompressedSize(1), 5000u);
  EXPECT_EQ(reader.FileUncompressedSize(2), 0u);
  DosDateTime t = reader.FileDateAndTime(3);
  EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
            (std::vector<int>{2025, 6, 15, 10, 30, 8}));
  // Index 0, and index 4 one past the count, are out of range and give an empty name.
  EXPECT_EQ(reader.filename(0), "");
  EXPECT_EQ(reader.filename(4), "");
  // Opening reports exactly two statuses; closing adds a third.
  EXPECT_EQ(events.statuses, (std::vector<std::string>{"Ouverture du Zip", "Zip ouvert"}));
  reader.ZipClose();
  EXPECT_FALSE(reader.ZipIsOpen());
  EXPECT_EQ(events.statuses.back(), "Zip fermé");
}

TEST_F(ZipExtractionTest, ExtractAllWithAndWithoutFolders) {
  std::string archive = WriteArchive(MixedArchive());
  ASSERT_TRUE(reader.ZipOpen(archive));
  // The second argument keeps folders; the third, false here, is the overwrite switch, which a
  // fresh folder does not need.
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "kept").string(), true, false));
  EXPECT_EQ(dir.Read("kept/roms/a/b.png"), std::string(5000, 'b'));
  EXPECT_EQ(dir.Read("kept/plain.txt"), "stored text");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "kept/empty.txt"));
  EXPECT_EQ(std::filesystem::file_size(dir / "kept/empty.txt"), 0u);
  // One percent per file extracted, rounded: 1 of 3 gives 33, 2 of 3 gives 67, 3 of 3 gives 100;
  // the folder entry adds none.
  EXPECT_EQ(events.percents, (std::vector<int>{33, 67, 100}));
  EXPECT_EQ(events.statuses.back(), "Extraction terminée");
  // The status text holds the entry name as stored, with slashes, not the backslash form filename
  // gives.
  EXPECT_NE(std::find(events.statuses.begin(), events.statuses.end(), "Extraction ...\\roms/a/b.png"),
            events.statuses.end());

  // With folders dropped, b.png lands in flat beside the other two files.
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "flat").string(), false, false));
  EXPECT_EQ(TreeUnder(dir / "flat"), (std::vector<std::string>{"b.png", "empty.txt", "plain.txt"}));
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(ZipExtractionTest, ExtractedFilesTakeTheEntryTime) {
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(MixedArchive())));
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "out").string(), true, false));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "out/plain.txt").c_str(), &st), 0);
  // The file's modification time is the entry's DOS time read through TimeOfDos, not the time of
  // extraction.
  EXPECT_EQ(st.st_mtime, TimeOfDos({2025, 6, 15, 10, 30, 8}));
}

// Data-descriptor entries leave sizes and CRC out of their local headers, so extraction works only
// if the reader takes them from the central directory, as it must for the ZIP64 entry's wide
// fields.
TEST_F(ZipExtractionTest, SizesAndCrcComeFromTheDirectoryForDataDescriptorsAndZip64) {
  std::string big;
  // Several hundred thousand comma-separated numbers, so the described entry is large as well as
  // deflated.
  for (int64_t i = 0; i < 300000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  CraftedZip zip;
  zip.entries.push_back({.name = "described.txt", .data = big, .dataDescriptor = true});
  zip.entries.push_back(
      {.name = "described-stored.bin", .data = "raw", .method = kMethodStored, .dataDescriptor = true});
  zip.entries.push_back({.name = "wide.txt", .data = "wide sizes", .zip64 = true});
  zip.zip64End = true;
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  ASSERT_EQ(reader.FileCount(), 3);
  // On failure the message gives only how many errors were recorded.
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "out").string())) << events.errors.size();
  EXPECT_EQ(dir.Read("out/described.txt"), big);
  EXPECT_EQ(dir.Read("out/described-stored.bin"), "raw");
  EXPECT_EQ(dir.Read("out/wide.txt"), "wide sizes");
}

TEST_F(ZipExtractionTest, ExtractSingleFileWritesOnlyThatEntry) {
  CraftedZip zip;
  for (const char* n : {"one.txt", "two.txt", "three.txt"}) zip.entries.push_back({.name = n, .data = n});
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  // Index 2 is two.txt, and only it lands in out.
  ASSERT_TRUE(reader.ExtractSingleFile(2, (dir / "out").string()));
  EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{"two.txt"});
  EXPECT_EQ(dir.Read("out/two.txt"), "two.txt");
  // 4 is past the three entries and 0 is before the first, so both calls fail.
  EXPECT_FALSE(reader.ExtractSingleFile(4, (dir / "out").string()));
  EXPECT_FALSE(reader.ExtractSingleFile(0, (dir / "out").string()));
}

// Overwrite is off, so keep.txt fails with kErrExists and keeps "old"; next.txt is still written,
// and the one failure makes the call return false.
TEST_F(ZipExtractionTest, AnExistingFileWithoutOverwriteIsAnErrorAndTheOthersStillCome) {
  CraftedZip zip;
  zip.entries.push_back({.name = "keep.txt", .data = "new"});
  zip.entries.push_back({.name = "next.txt", .data = "next"});
  dir.Write("out/keep.txt", "old");
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string(), false, false));
  EXPECT_EQ(events.ErrorNumbers(), std::vector<int>{kErrExists});
  EXPECT_EQ(reader.FailedEntries(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(dir.Read("out/keep.txt"), "old");
  EXPECT_EQ(dir.Read("out/next.txt"), "next");
}

// A gate that refuses the paths it is given and hears the others written.
class RefusingGate : public EntryGate {
 public:
  explicit RefusingGate(std::set<std::string> refused) : refused_(std::move(refused)) {}
  // Every path asked about is recorded in order before the answer; a path in the refused set is
  // turned down.
  bool MayWrite(const std::string& path) override {
    asked.push_back(path);
    return !refused_.contains(path);
  }
  // The test expects this to hear only the paths that were actually written.
  void Written(const std::string& path) override { written.push_back(path); }
  std::vector<std::string> asked;
  std::vector<std::string> written;

 private:
  std::set<std::string> refused_;
};

// An entry the caller's gate refuses is not written, not even over the file
// that stands at its name; the others come, and the gate hears of each.
TEST_F(ZipExtractionTest, AnEntryTheGateRefusesIsNotWrittenAndTheOthersCome) {
  CraftedZip zip;
  zip.entries.push_back({.name = "a.rom", .data = "a"});
  zip.entries.push_back({.name = "sub/b.rom", .data = "new b"});
  zip.entries.push_back({.name = "c.rom", .data = "c"});
  dir.Write("out/sub/b.rom", "old b");
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  RefusingGate gate({"sub/b.rom"});
  reader.SetEntryGate(&gate);
  // Folders are kept and overwrite is on, so only the gate stops sub/b.rom.
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string(), true, true));
  EXPECT_EQ(events.ErrorNumbers(), std::vector<int>{kErrRefusedByGate});
  // FailedEntries uses the backslash form of the name; Extracted and the gate use slashes.
  EXPECT_EQ(reader.FailedEntries(), std::vector<std::string>{"sub\\b.rom"});
  EXPECT_EQ(reader.Extracted(), (std::vector<std::string>{"a.rom", "c.rom"}));
  EXPECT_EQ(testing::FilesUnder(dir / "out"),
            (std::map<std::string, std::string>{{"a.rom", "a"}, {"c.rom", "c"}, {"sub/b.rom", "old b"}}));
  // The gate is asked about every entry in archive order, the refused one included, and hears only
  // of the two written.
  EXPECT_EQ(gate.asked, (std::vector<std::string>{"a.rom", "sub/b.rom", "c.rom"}));
  EXPECT_EQ(gate.written, (std::vector<std::string>{"a.rom", "c.rom"}));
}

// Both bad entries carry a wrong CRC and land on existing files with overwrite on. The old bytes
// must survive, so a bad entry's data may replace a file only once its CRC checks out, and nothing
// of it may stay behind.
TEST_F(ZipExtractionTest, ABadEntryNeverReplacesTheFileItWouldOverwrite) {
  CraftedZip zip;
  zip.entries.push_back({.name = "deflated.txt", .data = "new deflated", .crc = 1234});
  zip.entries.push_back({.name = "stored.txt", .data = "new stored", .method = kMethodStored, .crc = 99});
  zip.entries.push_back({.name = "good.txt", .data = "new good"});
  for (const char* n : {"deflated.txt", "stored.txt", "good.txt"}) dir.Write(std::string("out/") + n, "old");
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string(), false, true));
  EXPECT_EQ(events.ErrorNumbers(), (std::vector<int>{kErrChecksum, kErrChecksum}));
  EXPECT_EQ(reader.FailedEntries(), (std::vector<std::string>{"deflated.txt", "stored.txt"}));
  EXPECT_EQ(dir.Read("out/deflated.txt"), "old");
  EXPECT_EQ(dir.Read("out/stored.txt"), "old");
  EXPECT_EQ(dir.Read("out/good.txt"), "new good");
  // Three names and no more: a leftover temporary file from a failed entry would make a fourth.
  EXPECT_EQ(TreeUnder(dir / "out").size(), 3u) << "a temporary file was left behind";
}

// Three outcomes for a name: different old bytes go to the trash before the entry takes the name,
// identical bytes are left in place, and a free name is simply written.
TEST_F(ZipExtractionTest, AFileWithOtherBytesGoesToTheTrashBeforeAnEntryTakesItsName) {
  CraftedZip zip;
  zip.entries.push_back({.name = "y/a.bin", .data = "new a"});
  zip.entries.push_back({.name = "y/same.bin", .data = "same bytes"});
  zip.entries.push_back({.name = "y/free.bin", .data = "free"});
  dir.Write("out/y/a.bin", "old a, other bytes");
  dir.Write("out/y/same.bin", "same bytes");
  struct stat before {};
  ASSERT_EQ(::stat((dir / "out/y/same.bin").c_str(), &before), 0);
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  EXPECT_TRUE(reader.ExtractAllFiles((dir / "out").string(), true, true));
  EXPECT_TRUE(events.ErrorNumbers().empty());
  // KeptInTrash gives the slash path inside the destination, while the trash holds the file under
  // its bare name.
  EXPECT_EQ(reader.KeptInTrash(), std::vector<std::string>{"y/a.bin"});
  EXPECT_EQ(dir.Read("out/y/a.bin"), "new a");
  EXPECT_EQ(dir.Read("out/y/free.bin"), "free");
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
            (std::map<std::string, std::string>{{"a.bin", "old a, other bytes"}}));
  struct stat after {};
  ASSERT_EQ(::stat((dir / "out/y/same.bin").c_str(), &after), 0);
  // The same inode shows the identical file was not replaced by a new one.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same bytes are left as they are";
}

TEST_F(ZipExtractionTest, WhenTheOldFileCannotBeKeptTheEntryFailsAndTheFileStays) {
  // A plain file at data/Trash stops the trash from being made.
  dir.Write("data/Trash", "a file where the trash would be");
  CraftedZip zip;
  zip.entries.push_back({.name = "a.bin", .data = "new a"});
  zip.entries.push_back({.name = "same.bin", .data = "same"});
  zip.entries.push_back({.name = "free.bin", .data = "free"});
  dir.Write("out/a.bin", "old a");
  dir.Write("out/same.bin", "same");
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  // Only a.bin needs the trash, so it alone fails with kErrCannotDelete and keeps "old a";
  // same.bin, identical, and free.bin, new, still come.
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string(), true, true));
  EXPECT_EQ(events.ErrorNumbers(), std::vector<int>{kErrCannotDelete});
  EXPECT_EQ(reader.FailedEntries(), std::vector<std::string>{"a.bin"});
  EXPECT_TRUE(reader.KeptInTrash().empty());
  EXPECT_EQ(testing::FilesUnder(dir / "out"),
            (std::map<std::string, std::string>{{"a.bin", "old a"}, {"same.bin", "same"}, {"free.bin", "free"}}));
}

// An events object that sets the cancel flag at the first progress report; progress must point at
// the reader's Progress before extraction, since the override dereferences it.
struct CancelOnFirstProgress : RecordedEvents {
  zentrova::Progress* progress = nullptr;
  void Progress(int percent) override {
    RecordedEvents::Progress(percent);
    progress->CancelRequested = true;
  }
};

// Progress is reported once per finished file, so the flag is set after one.txt and the reader
// stops before two.txt.
TEST_F(ZipExtractionTest, CancelStopsAfterTheEntryUnderWay) {
  CancelOnFirstProgress cancelling;
  cancelling.progress = &progress;
  ZipReader cancellable(cancelling, progress);
  CraftedZip zip;
  for (const char* n : {"one.txt", "two.txt", "three.txt"}) zip.entries.push_back({.name = n, .data = n});
  ASSERT_TRUE(cancellable.ZipOpen(WriteArchive(zip)));
  // A cancelled extraction returns false, and Cancelled reports it.
  EXPECT_FALSE(cancellable.ExtractAllFiles((dir / "out").string()));
  EXPECT_TRUE(cancellable.Cancelled());
  EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{"one.txt"});
  EXPECT_NE(cancelling.statuses.back(), "Extraction terminée");
}

TEST_F(ZipExtractionTest, ACancelInsideAnEntryLeavesTheOldFileAndNoTemporaryFile) {
  CraftedZip zip;
  zip.entries.push_back({.name = "big.txt", .data = std::string(2 << 20, 'z')});
  dir.Write("out/big.txt", "old");
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  // The flag is already set when extraction starts; the 2 MiB entry must leave the old big.txt as
  // it was and add no other file.
  progress.CancelRequested = true;
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string(), true, true));
  EXPECT_TRUE(reader.Cancelled());
  EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{"big.txt"});
  EXPECT_EQ(dir.Read("out/big.txt"), "old");
}

TEST_F(ZipExtractionTest, OpenAndExtractionRefusals) {
  // Four refusals before any archive is open: a missing file, text that is not a zip, a file of
  // two bytes, then extraction with nothing open.
  EXPECT_FALSE(reader.ZipOpen((dir / "missing.zip").string()));
  EXPECT_FALSE(reader.ZipOpen(WriteBytes("just some text, long enough to look at", "text.zip")));
  EXPECT_FALSE(reader.ZipOpen(WriteBytes("PK", "tiny.zip")));
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string()));
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(MixedArchive())));
  // With an archive open, an empty destination is refused for both kinds of extraction.
  EXPECT_FALSE(reader.ExtractAllFiles(""));
  EXPECT_FALSE(reader.ExtractSingleFile(1, ""));
  // Errors come in call order, one per refusal.
  EXPECT_EQ(events.ErrorNumbers(), (std::vector<int>{kErrMissing, kErrNotZip, kErrNotZip, kErrNoArchiveOpen,
                                                     kErrNoDestination, kErrNoDestination}));
  EXPECT_EQ(events.errors[0].second, "Le fichier " + (dir / "missing.zip").string() + " n'existe pas");
}

TEST_F(ZipExtractionTest, AnEmptyArchiveOpensWithNoEntries) {
  // An archive with no entries opens and lists nothing, and extracting it succeeds with nothing to
  // do.
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(CraftedZip{})));
  EXPECT_EQ(reader.FileCount(), 0);
  EXPECT_TRUE(reader.ExtractAllFiles((dir / "out").string()));
}

TEST_F(ZipExtractionTest, TheEndRecordIsTheOneWhoseCommentEndsTheFile) {
  CraftedZip real;
  real.entries.push_back({.name = "real.txt", .data = "real"});
  // A comment holding a whole end record of its own, pointing at nothing sensible.
  CraftedZip fake;
  fake.entries.push_back({.name = "fake.txt", .data = "fake"});
  std::string fakeBytes = fake.Build();
  std::string fakeEnd = fakeBytes.substr(fake.endOffset);
  Poke32(fakeEnd, 16, 3);  // its directory "starts" at byte 3
  // The fake record sits inside the real archive's comment, right before the file's end; the
  // reader has to keep to the real one, whose directory lists real.txt.
  real.comment = "note " + fakeEnd;
  std::string bytes = real.Build();
  ASSERT_TRUE(reader.ZipOpen(WriteBytes(bytes)));
  ASSERT_EQ(reader.FileCount(), 1);
  EXPECT_EQ(reader.filename(1), "real.txt");

  // An end record whose comment does not reach the end of the file is not one.
  EXPECT_FALSE(reader.ZipOpen(WriteBytes(bytes + "trailing", "b.zip")));
  EXPECT_EQ(events.ErrorNumbers().back(), kErrNotZip);
}

// One crafted fault per row: the error it gives, and nothing written but what the row allows.
struct BadCase {
  // Shown by SCOPED_TRACE when a row fails.
  const char* label;
  // Builds the row's bytes fresh each time it is called.
  std::function<std::string()> bytes;
  // Whether ZipOpen is expected to succeed.
  bool opens;
  // Error numbers in report order; for a row that does not open, only the first is checked.
  std::vector<int> errors;
  std::vector<std::string> written;  // what lands in the destination
};

// Build records the offsets of the end record and of the central and local headers on zip, which
// change then reads to patch bytes at known places; zip is taken by value, so a patch never alters
// the caller's copy.
std::string Mutated(CraftedZip zip, const std::function<void(std::string&, const CraftedZip&)>& change) {
  std::string bytes = zip.Build();
  change(bytes, zip);
  return bytes;
}

CraftedZip TwoEntries() {
  CraftedZip zip;
  zip.entries.push_back({.name = "first.txt", .data = std::string(3000, 'f')});
  zip.entries.push_back({.name = "second.txt", .data = "second"});
  return zip;
}

// One entry with the given name and header fields, then ok.txt, which every row built from this
// expects written.
CraftedZip Named(const std::string& name, uint16_t versionMadeBy = 20, uint32_t attributes = 0, uint16_t flags = 0,
                 uint16_t method = kMethodDeflated) {
  CraftedZip zip;
  zip.entries.push_back({.name = name,
                         .data = "payload",
                         .method = method,
                         .flags = flags,
                         .versionMadeBy = versionMadeBy,
                         .externalAttributes = attributes});
  zip.entries.push_back({.name = "ok.txt", .data = "ok"});
  return zip;
}

// Each row damages one thing; rows that still open name the entries that must come out despite the
// fault.
std::vector<BadCase> BadCases() {
  using testing::Poke32;
  return {
      {"truncated",
       [] {
         std::string b = TwoEntries().Build();
         // Half the file is gone, its end record with it, so the archive does not open.
         return b.substr(0, b.size() / 2);
       },
       false,
       {kErrNotZip},
       {}},
      {"end record signature",
       [] {
         // With the end record's signature overwritten, no end record is found.
         return Mutated(TwoEntries(), [](std::string& b, const CraftedZip& z) { Poke32(b, z.endOffset, 0x12345678); });
       },
       false,
       {kErrNotZip},
       {}},
      {"first central signature",
       [] {
         // Damage to the first central record rejects the whole directory at open.
         return Mutated(TwoEntries(),
                        [](std::string& b, const CraftedZip& z) { Poke32(b, z.centralOffsets[0], 0x12345678); });
       },
       false,
       {kErrNotZip},
       {}},
      {"second central signature",
       [] {
         // Damage to the second central record still opens: the reader keeps first.txt, listed
         // before it, and reports the directory as damaged.
         return Mutated(TwoEntries(),
                        [](std::string& b, const CraftedZip& z) { Poke32(b, z.centralOffsets[1], 0x12345678); });
       },
       true,
       {kErrDirectoryDamaged},
       {"first.txt"}},
      {"local signature",
       [] {
         // The first entry's local header no longer starts with its signature, so that entry fails
         // and second.txt still comes.
         return Mutated(TwoEntries(),
                        [](std::string& b, const CraftedZip& z) { Poke32(b, z.localOffsets[0], 0x12345678); });
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"local offset past the data",
       [] {
         return Mutated(TwoEntries(), [](std::string& b, const CraftedZip& z) {
           // Offset 42 of a central record holds its local header offset in the ZIP format; it now
           // points 4 bytes into the central directory, past all the data.
           Poke32(b, z.centralOffsets[0] + 42, static_cast<uint32_t>(z.directoryOffset + 4));
         });
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"local offset far away",
       [] {
         // Here it points far past the end of the file.
         return Mutated(TwoEntries(),
                        [](std::string& b, const CraftedZip& z) { Poke32(b, z.centralOffsets[0] + 42, 0x7FFFFFF0); });
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"compressed size into the directory",
       [] {
         // Offset 20 of a central record holds its compressed size; 5000 bytes for second.txt's
         // short data run into the directory.
         return Mutated(TwoEntries(),
                        [](std::string& b, const CraftedZip& z) { Poke32(b, z.centralOffsets[1] + 20, 5000); });
       },
       true,
       {kErrEntryDamaged},
       {"first.txt"}},
      {"declared size too small",
       [] {
         CraftedZip z = TwoEntries();
         // The entry declares a size of 100 for its 3000 bytes of data.
         z.entries[0].declaredSize = 100;
         return z.Build();
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"declared size too large",
       [] {
         CraftedZip z = TwoEntries();
         // Here it declares 4000 for the same 3000.
         z.entries[0].declaredSize = 4000;
         return z.Build();
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"stored sizes differ",
       [] {
         CraftedZip z = TwoEntries();
         // second.txt is stored and declares 3 for its 6 bytes, so its declared size no longer
         // matches its stored bytes.
         z.entries[1].method = kMethodStored;
         z.entries[1].declaredSize = 3;
         return z.Build();
       },
       true,
       {kErrEntryDamaged},
       {"first.txt"}},
      {"not deflate data",
       [] {
         CraftedZip z = TwoEntries();
         // Forty 0xFF bytes replace the compressed data and are not a valid deflate stream.
         z.entries[0].stored = std::string(40, '\xff');
         return z.Build();
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"deflate data cut short",
       [] {
         CraftedZip z = TwoEntries();
         // Only the first 5 bytes of a valid raw deflate stream remain.
         z.entries[0].stored = testing::RawDeflate(z.entries[0].data).substr(0, 5);
         return z.Build();
       },
       true,
       {kErrEntryDamaged},
       {"second.txt"}},
      {"bad crc",
       [] {
         CraftedZip z = TwoEntries();
         // Right data, wrong CRC: the entry decodes but fails the check, reported as kErrChecksum
         // rather than as damage.
         z.entries[1].crc = 7;
         return z.Build();
       },
       true,
       {kErrChecksum},
       {"first.txt"}},
      {"parent segments", [] { return Named("../x").Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
      {"absolute", [] { return Named("/abs").Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
      {"backslash absolute", [] { return Named("\\abs").Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
      {"drive letter", [] { return Named("C:\\x").Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
      {"backslash parents", [] { return Named("a\\..\\..\\x").Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
      {"nul byte", [] { return Named(std::string("a\0b", 3)).Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
      {"link", [] { return Named("link", 0x0314, 0120777u << 16).Build(); }, true, {kErrLink}, {"ok.txt"}},
      {"encrypted",
       [] { return Named("secret.txt", 20, 0, kFlagEncrypted).Build(); },
       true,
       {kErrEncrypted},
       {"ok.txt"}},
      {"unknown method",
       [] {
         CraftedZip z = Named("bz.txt");
         // Method 12 is not one this reader extracts, so bz.txt fails with kErrMethod while ok.txt
         // comes.
         z.entries[0].method = 12;
         z.entries[0].stored = "xx";
         return z.Build();
       },
       true,
       {kErrMethod},
       {"ok.txt"}},
      {"several disks",
       [] {
         CraftedZip z = TwoEntries();
         // A disk number of 1 makes the archive span disks, which is refused at open.
         z.thisDisk = 1;
         return z.Build();
       },
       false,
       {kErrMultiDisk},
       {}},
      {"several disks, ZIP64",
       [] {
         CraftedZip z = TwoEntries();
         z.thisDisk = 1;
         // The same refusal must hold when the archive also has ZIP64 end records.
         z.zip64End = true;
         return z.Build();
       },
       false,
       {kErrMultiDisk},
       {}},
      {"colon becomes underscore", [] { return Named("ab:c.txt").Build(); }, true, {}, {"ab_c.txt", "ok.txt"}},
      {"drive-relative", [] { return Named("a:b.txt").Build(); }, true, {kErrNameRefused}, {"ok.txt"}},
  };
}

TEST_F(ZipExtractionTest, CraftedArchivesGiveTheirErrorAndWriteNothingOutside) {
  // Each row runs in its own sandbox with its own reader and events, so no row sees another's
  // files or errors.
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.label);
    TempDir sandbox;
    std::filesystem::create_directories(sandbox / "dest");
    std::string archive = sandbox.Write("archive.zip", c.bytes()).string();
    RecordedEvents seen;
    zentrova::Progress quiet;
    ZipReader r(seen, quiet);
    // When the open fails, extraction must fail too, and only the first error is compared, since
    // later ones come from extracting with no archive open.
    EXPECT_EQ(r.ZipOpen(archive), c.opens);
    bool ok = r.ExtractAllFiles((sandbox / "dest").string(), true, true);
    if (c.opens) {
      // An opened row succeeds only if it expects no error, as the colon row does.
      EXPECT_EQ(ok, c.errors.empty());
      EXPECT_EQ(seen.ErrorNumbers(), c.errors);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(seen.ErrorNumbers().front(), c.errors.front());
    }
    // TreeUnder lists folders and files under the sandbox, so anything written beside dest, or any
    // dest file the row does not list, shows up here.
    std::vector<std::string> expected = {"archive.zip", "dest"};
    for (const auto& w : c.written) expected.push_back("dest/" + w);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TreeUnder(sandbox.path()), expected);
  }
}

TEST_F(ZipExtractionTest, ExistingLinksInTheDestinationAreNotFollowed) {
  std::filesystem::create_directories(dir / "dest");
  std::filesystem::create_directories(dir / "outside");
  // dest/sub is a link to a folder outside dest, and dest/file.txt a link to a file outside it.
  std::filesystem::create_directory_symlink(dir / "outside", dir / "dest/sub");
  std::filesystem::create_symlink(dir / "outside/target.txt", dir / "dest/file.txt");
  dir.Write("outside/target.txt", "outside");
  CraftedZip zip;
  zip.entries.push_back({.name = "sub/x.txt", .data = "through the link"});
  zip.entries.push_back({.name = "file.txt", .data = "replaces the link"});
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  EXPECT_FALSE(reader.ExtractAllFiles((dir / "dest").string(), true, true));
  // Only sub/x.txt fails: the reader will not make or use sub through the link.
  EXPECT_EQ(events.ErrorNumbers(), std::vector<int>{kErrCannotCreateFolder});
  // Nothing new appears outside, and target.txt keeps its bytes.
  EXPECT_EQ(TreeUnder(dir / "outside"), std::vector<std::string>{"target.txt"});
  EXPECT_EQ(dir.Read("outside/target.txt"), "outside");
  // file.txt becomes a regular file with the entry's bytes, and the link itself, not its target,
  // went to the trash.
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "dest/file.txt"));
  EXPECT_EQ(dir.Read("dest/file.txt"), "replaces the link");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "data/Trash/files/file.txt")) << "the link itself is kept";
}

// Whose fault a failed entry is: a disk that cannot take the entry's file is
// the destination's, and the text ends with the system's reason; damage found
// in the archive is the archive's, and its text is as it was. An entry of one
// buffer fills the disk as it takes its name; a larger one, part-way.
TEST_F(ZipExtractionTest, AFailureSaysWhetherTheDiskOrTheArchiveIsAtFault) {
  const CraftedEntry big{.name = "big.bin", .data = std::string(256 << 10, 'z')};
  const CraftedEntry larger{.name = "larger.bin", .data = std::string(4 << 20, 'z')};
  const CraftedEntry small{.name = "small.txt", .data = "small"};
  const CraftedEntry damaged{.name = "small.txt", .data = "small", .crc = 1234};
  struct Case {
    const char* name;
    const char* disk;     // the tmpfs options of the destination's own disk; null: none
    unsigned long flags;  // its mount flags
    CraftedEntry entry;
    int number;
    int err;  // the system's reason the text names; 0: the archive's fault
  } cases[] = {
      {"a full disk", "size=64k", 0, big, kErrCannotWrite, ENOSPC},
      {"a disk that fills part-way through an entry", "size=1m", 0, larger, kErrCannotWrite, ENOSPC},
      {"a disk out of inodes", "size=1m,nr_inodes=1", 0, small, kErrCannotWrite, ENOSPC},
      {"a read-only disk", "size=1m", MS_RDONLY, small, kErrCannotWrite, EROFS},
      {"a damaged entry", nullptr, 0, damaged, kErrChecksum, 0},
  };
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    int n = 0;
    for (const Case& c : cases) {
      // Each case gets its own destination, dest1 to dest5, so one case's mount does not touch the
      // next.
      const std::filesystem::path dest = dir / ("dest" + std::to_string(++n));
      // The damaged entry needs no special disk; its destination is a folder that does not exist
      // yet.
      if (c.disk) {
        std::filesystem::create_directories(dest);
        // 64k holds less than the 256 KiB entry, and 1m less than the 4 MiB one, so the disk fills
        // part-way through that one.
        ASSERT_EQ(::mount("tmpfs", dest.c_str(), "tmpfs", c.flags, c.disk), 0) << c.name;
      }
      CraftedZip zip;
      zip.entries = {c.entry};
      // The reader and events are shared across cases, so errors are cleared and the archive is
      // reopened each time.
      events.errors.clear();
      ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip))) << c.name;
      EXPECT_FALSE(reader.ExtractAllFiles(dest.string(), true, true)) << c.name;
      const std::string target = (dest / c.entry.name).string();
      // A disk fault's text ends with the system's words for err in parentheses; a checksum
      // fault's text gives no reason.
      const std::string text =
          c.err != 0 ? "Impossible d'écrire le fichier " + target + " (" + platform::EnglishErrorWords(c.err) + ")"
                     : "Erreur de checksum dans " + target;
      EXPECT_EQ(events.errors, (std::vector<std::pair<int, std::string>>{{c.number, text}})) << c.name;
      // DestinationFailed is expected only for disk faults, with DestinationError holding the
      // errno, and 0 for the damaged entry.
      EXPECT_EQ(reader.DestinationFailed(), c.err != 0) << c.name;
      EXPECT_EQ(reader.DestinationError(), c.err) << c.name;
      // Nothing is left at the entry's path.
      EXPECT_FALSE(std::filesystem::exists(target)) << c.name;
    }
  });
}

// An archive whose own disk fails as it is read is not taken for a damaged one:
// the reader says it cannot read it, with the system's reason.
TEST_F(ZipExtractionTest, AnArchiveItsDiskWillNotReadIsNotTakenForADamagedOne) {
  // Seeded noise makes a 6 MiB entry that deflate cannot shrink, so the archive stays about that
  // size on the failing disk.
  std::mt19937 noise(7);
  std::string bytes(6 << 20, '\0');
  for (char& byte : bytes) byte = static_cast<char>(noise());
  CraftedZip zip;
  zip.entries = {{.name = "noise.bin", .data = bytes}};
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    std::string why;
    auto stick = testing::WriteOnAFailingDisk(dir / "stick.img", dir / "stick", "a.zip", zip.Build(), 4 << 20, why);
    // Setting up the failing disk can fail on some machines; the helper says why, and the test
    // skips.
    if (!stick) GTEST_SKIP() << why;
    const std::string path = (dir / "stick/a.zip").string();
    // The open itself fails with kErrCannotRead and EIO's words, not with kErrNotZip.
    EXPECT_FALSE(reader.ZipOpen(path));
    EXPECT_EQ(
        events.errors,
        (std::vector<std::pair<int, std::string>>{{kErrCannotRead, "Impossible de lire le fichier " + path + " (" +
                                                                       platform::EnglishErrorWords(EIO) + ")"}}));
    // ArchiveUnread and ArchiveReadError put the fault on the archive's disk.
    EXPECT_TRUE(reader.ArchiveUnread());
    EXPECT_EQ(reader.ArchiveReadError(), EIO);
  });
}

// A folder of the archive's that its destination cannot make is the disk's
// fault, whether an entry's file is to go into it or the archive lists it alone.
TEST_F(ZipExtractionTest, AFolderTheDestinationCannotMakeIsTheDisks) {
  // Each case is an entry that needs the folder roms: two are files inside it, and two are the
  // folder entry alone.
  const struct {
    const char* name;
    const char* disk;     // the tmpfs options of the destination's own disk
    unsigned long flags;  // its mount flags
    CraftedEntry entry;   // one to go into the folder "roms"
    int err;
  } cases[] = {
      {"a file on a read-only disk", "size=1m", MS_RDONLY, {.name = "roms/a.txt", .data = "a"}, EROFS},
      {"a folder entry on a read-only disk",
       "size=1m",
       MS_RDONLY,
       {.name = "roms/", .data = "", .method = kMethodStored},
       EROFS},
      {"a file on a disk out of inodes", "size=1m,nr_inodes=1", 0, {.name = "roms/a.txt", .data = "a"}, ENOSPC},
      {"a folder entry on a disk out of inodes",
       "size=1m,nr_inodes=1",
       0,
       {.name = "roms/", .data = "", .method = kMethodStored},
       ENOSPC},
  };
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    int n = 0;
    for (const auto& c : cases) {
      const std::filesystem::path dest = dir / ("dest" + std::to_string(++n));
      std::filesystem::create_directories(dest);
      // A read-only mount and a single-inode mount both keep roms from being made.
      ASSERT_EQ(::mount("tmpfs", dest.c_str(), "tmpfs", c.flags, c.disk), 0) << c.name;
      CraftedZip zip;
      zip.entries = {c.entry};
      events.errors.clear();
      ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip))) << c.name;
      EXPECT_FALSE(reader.ExtractAllFiles(dest.string(), true, true)) << c.name;
      // The error names the folder, dest/roms, with the system's reason, and is the same for a
      // file entry and a lone folder entry.
      EXPECT_EQ(events.errors, (std::vector<std::pair<int, std::string>>{
                                   {kErrCannotCreateFolder, "Impossible de créer le répertoire " + dest.string() +
                                                                "/roms (" + platform::EnglishErrorWords(c.err) + ")"}}))
          << c.name;
      EXPECT_TRUE(reader.DestinationFailed()) << c.name;
      EXPECT_EQ(reader.DestinationError(), c.err) << c.name;
      // A folder failure is the destination's fault, never the archive's.
      EXPECT_FALSE(reader.ArchiveUnread()) << c.name;
      EXPECT_FALSE(std::filesystem::exists(dest / "roms")) << c.name;
    }
  });
}

// An entry whose archive's disk stops answering part-way through it, after it
// gave its first pieces, is not taken for a damaged one either.
TEST_F(ZipExtractionTest, AnEntryItsDiskStopsReadingPartWayIsNotTakenForADamagedOne) {
  std::mt19937 noise(11);
  std::string bytes(3 << 20, '\0');
  for (char& byte : bytes) byte = static_cast<char>(noise());
  CraftedZip zip;
  // Stored, so the entry's bytes sit in the file as they are and the bad megabyte falls inside its
  // data.
  zip.entries = {{.name = "noise.bin", .data = bytes, .method = kMethodStored}};
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    std::string why;
    // The archive reads whole but for its second megabyte: its directory and
    // the entry's first megabyte read, the rest of the entry does not.
    auto stick = testing::WriteOnADiskFailingInside(dir / "stick.img", dir / "stick", "a.zip", zip.Build(), 1 << 20,
                                                    2 << 20, why);
    if (!stick) GTEST_SKIP() << why;
    const std::string path = (dir / "stick/a.zip").string();
    // The open reads only the directory, which lies outside the bad megabyte, so it succeeds; if
    // not, the errors are printed.
    ASSERT_TRUE(reader.ZipOpen(path)) << ::testing::PrintToString(events.errors);
    EXPECT_FALSE(reader.ExtractAllFiles((dir / "out").string()));
    // Exactly one error, kErrCannotRead with EIO, and no damaged-entry error.
    EXPECT_EQ(
        events.errors,
        (std::vector<std::pair<int, std::string>>{{kErrCannotRead, "Impossible de lire le fichier " + path + " (" +
                                                                       platform::EnglishErrorWords(EIO) + ")"}}));
    EXPECT_TRUE(reader.ArchiveUnread());
    EXPECT_EQ(reader.ArchiveReadError(), EIO);
    EXPECT_FALSE(reader.DestinationFailed());
    EXPECT_EQ(reader.FailedEntries(), std::vector<std::string>{"noise.bin"});
    // Even the first megabyte, which did read, is not left in out.
    EXPECT_TRUE(TreeUnder(dir / "out").empty()) << "nothing of the entry is left";
    reader.ZipClose();  // the stick is unmounted at once, not once the test ends
  });
}

TEST_F(ZipExtractionTest, ALargeEntryIsDecodedInPieces) {
  std::string big;
  // 3 MiB of letters 'a' to 'g' from a linear congruential generator, varied enough that the
  // deflated stream stays large.
  big.reserve(3 << 20);
  uint32_t x = 12345;
  while (big.size() < (3u << 20)) {
    x = x * 1103515245 + 12345;
    big += static_cast<char>('a' + (x >> 16) % 7);
  }
  CraftedZip zip;
  zip.entries.push_back({.name = "big.bin", .data = big});
  zip.entries.push_back({.name = "big-stored.bin", .data = big, .method = kMethodStored});
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "out").string()));
  // Comparing with == inside EXPECT_TRUE keeps a failure from printing the 3 MiB strings.
  EXPECT_TRUE(dir.Read("out/big.bin") == big);
  EXPECT_TRUE(dir.Read("out/big-stored.bin") == big);
}

// The decoder keeps its buffers from one entry to the next, growing them for a
// larger entry: every size around its pieces comes out whole after any other.
TEST_F(ZipExtractionTest, EntriesOfEverySizeComeOutWholeInAnyOrder) {
  // The sizes are zero, one, and one below, at and one above 4096 and 262144; 300000 comes first
  // and 600001 last, so small entries follow a large one and the last is the largest.
  const size_t sizes[] = {300000, 0, 1, 4095, 4096, 4097, 262143, 262144, 262145, 7, 600001};
  CraftedZip zip;
  std::vector<std::string> contents;
  uint32_t x = 99;
  for (size_t size : sizes) {
    std::string data;
    // The generator's state runs on from one size to the next, so each size gets its own letters,
    // 'a' to 'k', while its deflated and stored copies share them.
    while (data.size() < size) {
      x = x * 1103515245 + 12345;
      data += static_cast<char>('a' + (x >> 16) % 11);
    }
    for (uint16_t method : {kMethodDeflated, kMethodStored}) {
      std::string name = std::to_string(size) + (method == kMethodStored ? ".stored" : ".deflated");
      // Each size appears twice, as deflated and stored, named like 4096.deflated; contents keeps
      // the same order as the entries.
      zip.entries.push_back({.name = name, .data = data, .method = method});
      contents.push_back(data);
    }
  }
  ASSERT_TRUE(reader.ZipOpen(WriteArchive(zip)));
  // On failure, every recorded error is printed.
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "out").string())) << ::testing::PrintToString(events.errors);
  for (size_t i = 0; i < zip.entries.size(); ++i) {
    EXPECT_TRUE(dir.Read("out/" + zip.entries[i].name) == contents[i]) << zip.entries[i].name;
  }
}

}  // namespace
}  // namespace zentrova::zip
