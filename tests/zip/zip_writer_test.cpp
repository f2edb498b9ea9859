/*
 * Checks the archive writer by reading back the bytes it writes and by calling its helpers
 * directly. The byte tests find each record from the ZIP format's fixed header sizes (30 for a
 * local header, 46 for a central one, 22 for the end record) plus name and data lengths, so every
 * expected offset holds only while no extra field, data descriptor or comment is written. The
 * listing tests call FileAdd with a path pattern, then read entries back by 1-based index through
 * FileCount and FileName. The last three tests cover how WriteZip replaces a file: through a
 * temporary file, with the old archive moved to a trash folder set up by ScopedTrash, and with
 * failures that leave the old archive as it was.
 */
#include "zip/zip_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "zip/name_pattern.h"
#include "zip/zip_format.h"

namespace zentrova::zip {
namespace {

using testing::TempDir;
using namespace zentrova::zip;

// Builds a time_t from local calendar fields; a tm_isdst of -1 lets mktime decide on daylight
// saving, so the writer gets back the same local fields when it packs the time into DOS form.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Sets both the access and the modification time of path to when, with zero nanoseconds.
void SetModified(const std::filesystem::path& path, std::time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Gives Get16 and Get32 a byte pointer offset bytes into the string; the caller keeps offset plus
// the field width inside the string.
const unsigned char* At(const std::string& bytes, size_t offset) {
  return reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
}

TEST(ZipWriter, HeadersOffsetsAndDosTimes) {
  TempDir dir;
  std::string first(1000, 'x');
  SetModified(dir.Write("src/first.bin", first), LocalTime(2005, 3, 14, 13, 45, 31));
  dir.Write("src/second.txt", "second");
  ZipWriter zip;
  ASSERT_EQ(zip.FileAdd((dir / "src/first.bin").string(), kBareName), 1);
  ASSERT_EQ(zip.FileAdd((dir / "src/second.txt").string(), kBareName), 1);
  ASSERT_TRUE(zip.WriteZip((dir / "out.zip").string())) << zip.LastError();
  std::string b = dir.Read("out.zip");

  ASSERT_EQ(Get32(At(b, 0)), kLocalHeaderSignature);
  // DOS time packs hour<<11 | minute<<5 | second/2, so 13*2048 + 45*32 + 15 = 28079 = 0x6DAF.
  EXPECT_EQ(Get16(At(b, 10)), 0x6DAF);  // 13:45:31
  // DOS date packs (year-1980)<<9 | month<<5 | day, so 25*512 + 3*32 + 14 = 12910 = 0x326E.
  EXPECT_EQ(Get16(At(b, 12)), 0x326E);  // 2005-03-14
  EXPECT_EQ(Get16(At(b, 8)), kMethodDeflated);
  EXPECT_EQ(Get32(At(b, 22)), 1000u);
  uint32_t packed = Get32(At(b, 18));
  EXPECT_EQ(packed, zip.SizeCompressed(1));
  // The second local header comes after the first one's 30 fixed bytes, its 9-byte name
  // "first.bin" and its compressed data.
  uint64_t second = 30 + 9 + packed;
  ASSERT_EQ(Get32(At(b, second)), kLocalHeaderSignature);
  // The central directory starts after the second entry's 30 fixed bytes, its 10-byte name
  // "second.txt" and the compressed size read at offset 18 of its header.
  uint64_t directory = second + 30 + 10 + Get32(At(b, second + 18));
  ASSERT_EQ(Get32(At(b, directory)), kCentralHeaderSignature);
  // Offset 42 of a central header holds the offset of the matching local header, and the first
  // entry's is 0.
  EXPECT_EQ(Get32(At(b, directory + 42)), 0u);
  // The second central header follows the first one's 46 fixed bytes and its 9-byte name.
  uint64_t nextCentral = directory + 46 + 9;
  EXPECT_EQ(Get32(At(b, nextCentral + 42)), second);
  // With no archive comment the end record is the last 22 bytes; offset 10 holds the entry count,
  // offset 12 the directory's size and offset 16 its start.
  uint64_t end = b.size() - 22;
  ASSERT_EQ(Get32(At(b, end)), kEndRecordSignature);
  EXPECT_EQ(Get16(At(b, end + 10)), 2);
  EXPECT_EQ(Get32(At(b, end + 16)), directory);
  EXPECT_EQ(Get32(At(b, end + 12)), end - directory);
}

// DOS times cover 1980 to 2107 in two-second steps. A later time is held at 23:59:58 on the last
// day, an earlier one at the first instant of 1980, and an odd second drops to the even one below
// it, so 11 becomes 10.
TEST(ZipWriter, TimesOutsideTheDosRangeAreHeldAtItsEnds) {
  struct Case {
    std::time_t when;
    DosDateTime stored;
  } cases[] = {
      {LocalTime(2108, 6, 1, 12, 0, 0), {2107, 12, 31, 23, 59, 58}},
      {LocalTime(1975, 6, 1, 12, 0, 0), {1980, 1, 1, 0, 0, 0}},
      {LocalTime(1985, 7, 20, 8, 9, 11), {1985, 7, 20, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    // Round trip through the packed date and time words, so the result is what an archive would
    // store.
    DosDateTime held = DosDateTimeOf(c.when);
    DosDateTime t = FromDos(DosDateOf(held), DosTimeOf(held));
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::vector<int>{c.stored.year, c.stored.month, c.stored.day, c.stored.hour, c.stored.minute,
                                c.stored.second}));
  }
}

// With no entries the file is only the 22-byte end record, and every count, size, offset and the
// comment length after the 4-byte signature is zero.
TEST(ZipWriter, AnEmptyListGivesAnEndRecordOnly) {
  TempDir dir;
  ZipWriter zip;
  ASSERT_TRUE(zip.WriteZip((dir / "empty.zip").string()));
  std::string b = dir.Read("empty.zip");
  ASSERT_EQ(b.size(), 22u);
  EXPECT_EQ(Get32(At(b, 0)), kEndRecordSignature);
  EXPECT_EQ(b.substr(4), std::string(18, '\0'));
}

TEST(ZipWriter, EmptyFilesAreStoredEntriesAndNamesCarryTheUtf8Flag) {
  TempDir dir;
  dir.Write("src/empty", "");
  dir.Write("src/\xc3\xa9t\xc3\xa9.txt", "summer");
  ZipWriter zip;
  ASSERT_EQ(zip.FileAdd((dir / "src/*").string(), kBareName), 2);
  ASSERT_TRUE(zip.WriteZip((dir / "out.zip").string()));
  std::string b = dir.Read("out.zip");
  // Entries come in name order: "empty", then the accented name.
  EXPECT_EQ(Get16(At(b, 8)), kMethodStored);
  // The UTF-8 flag among the general-purpose flags at offset 6 is clear for the plain ASCII name
  // "empty" and set for the name that holds bytes above 0x7F.
  EXPECT_EQ(Get16(At(b, 6)) & kFlagUtf8, 0);
  EXPECT_EQ(Get32(At(b, 18)), 0u);
  EXPECT_EQ(Get32(At(b, 22)), 0u);
  // The empty entry takes 30 fixed bytes plus its 5-byte name and no data, so the second header
  // starts at 35.
  uint64_t second = 30 + 5;
  EXPECT_EQ(Get16(At(b, second + 6)) & kFlagUtf8, kFlagUtf8);
  // The name's bytes are stored unchanged, right after the header's 30 fixed bytes.
  EXPECT_EQ(b.substr(second + 30, 9), "\xc3\xa9t\xc3\xa9.txt");
}

// The expected lists give the top folder first, ordered without regard to case, then each
// subfolder's matches. "*.*" also takes names with no dot, as README shows, and backslashes split
// folders just as slashes do.
TEST(ZipWriter, WildcardsRecursionAndCase) {
  TempDir dir;
  for (const char* f : {"r/a.zip", "r/readme.txt", "r/README", "r/sub/b.zip", "r/sub/deeper/c.ZIP"}) dir.Write(f, f);
  // The link r/sub/loop points back at r; each expected list names every file once, which shows
  // that recursion does not enter the link.
  std::filesystem::create_directory_symlink(dir / "r", dir / "r/sub/loop");
  struct Case {
    std::string pattern;
    bool recurse;
    std::vector<std::string> names;
  } cases[] = {
      {"r/*.*", false, {"a.zip", "README", "readme.txt"}},
      {"r/*.*", true, {"a.zip", "README", "readme.txt", "b.zip", "c.ZIP"}},
      {"r/*.ZIP", true, {"a.zip", "b.zip", "c.ZIP"}},
      {"r/b.zip", true, {"b.zip"}},
      {"r/b.zip", false, {}},
      {"r\\sub\\*.zip", false, {"b.zip"}},
      {"r/missing/*.*", true, {}},
  };
  for (const auto& c : cases) {
    ZipWriter zip;
    // FileAdd returns the number of entries it added, and a folder that does not exist adds none.
    int64_t added = zip.FileAdd((dir.path().string() + "/" + c.pattern), kBareName, c.recurse);
    std::vector<std::string> names;
    for (int64_t i = 1; i <= zip.FileCount(); ++i) names.push_back(zip.FileName(i));
    EXPECT_EQ(names, c.names) << c.pattern << " " << c.recurse;
    EXPECT_EQ(added, static_cast<int64_t>(c.names.size()));
  }
}

// A pattern with no '*' names one file and starts no search, so "pac?.zip", "pac#.zip" and "?"
// find nothing here while "pac1.zip" finds its file. In a search, '#' takes one digit and "[..]"
// takes a set or range compared without regard to case, so "PAC[a-x]" takes "Pacman" but not
// "pac1". "[!..]" takes the complement and "[[]" takes a literal '['.
TEST(ZipWriter, TheOtherWildcardsAndNoSearchWithoutAStar) {
  TempDir dir;
  for (const char* f : {"r/pac1.zip", "r/pac2.zip", "r/pacx.zip", "r/Pacman.zip", "r/[old].zip", "r/pac-1.txt"}) {
    dir.Write(f, f);
  }
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"pac#*.zip", {"pac1.zip", "pac2.zip"}},
      {"pac[12]*", {"pac1.zip", "pac2.zip"}},
      {"pac[!12]*.zip", {"Pacman.zip", "pacx.zip"}},
      {"PAC[a-x]*", {"Pacman.zip", "pacx.zip"}},
      {"pac[!a-z0-9]*", {"pac-1.txt"}},
      {"[[]old]*", {"[old].zip"}},
      {"[old*", {"[old].zip"}},  // an unclosed "[" stands for itself
      {"*[", {}},
      {"pac?.zip", {}},
      {"pac#.zip", {}},
      {"?", {}},
      {"pac1.zip", {"pac1.zip"}},
  };
  for (const auto& c : cases) {
    ZipWriter zip;
    // Recursion is off, so only files directly in r count.
    int64_t added = zip.FileAdd((dir / "r").string() + "/" + c.pattern, kBareName, false);
    std::vector<std::string> names;
    for (int64_t i = 1; i <= zip.FileCount(); ++i) names.push_back(zip.FileName(i));
    EXPECT_EQ(names, c.names) << c.pattern;
    EXPECT_EQ(added, static_cast<int64_t>(c.names.size())) << c.pattern;
  }
}

// MatchesNamePattern compares a bare name with a pattern without regard to case. '?' takes exactly
// one character, as "ac" against "a?c" shows, '*' also matches the empty name, repeated stars
// still match, and an empty pattern does not match "x".
TEST(NamePattern, Rules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"abc", "a?c", true},     {"ac", "a?c", false},      {"a1c", "a#c", true},      {"abc", "a#c", false},
      {"abc", "a[a-c]c", true}, {"adc", "a[a-c]c", false}, {"adc", "a[!a-c]c", true}, {"a]c", "a[]]c", false},
      {"ABC", "abc", true},     {"abc", "*", true},        {"", "*", true},           {"readme", "*.*", true},
      {"read.me", "*.*", true}, {"a.b.c", "*.c", true},    {"ab", "a**b", true},      {"a[c", "a[c", true},
      {"x", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesNamePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// StoredName turns a source path into the name kept in the archive, given a choice and the current
// folder "/data". A choice outside the named ones, 7 here, gives the bare name, and kWholePath
// drops the leading slash. kRelativeToCurrent removes the current folder, compared without regard
// to case, while a path outside that folder keeps all of it except the slash. A lone byte above
// 0x7F becomes a two-byte UTF-8 sequence.
TEST(ZipWriter, StoredNamesByPathChoice) {
  struct Case {
    std::string path;
    int choice;
    std::string name;
  } cases[] = {
      {"/data/roms/pacman.zip", kBareName, "pacman.zip"},
      {"/data/roms/pacman.zip", 7, "pacman.zip"},
      {"/data/roms/pacman.zip", kWholePath, "data/roms/pacman.zip"},
      {"/data/roms/pacman.zip", kRelativeToCurrent, "roms/pacman.zip"},
      {"/DATA/roms/pacman.zip", kRelativeToCurrent, "roms/pacman.zip"},
      {"/elsewhere/x.bin", kRelativeToCurrent, "elsewhere/x.bin"},
      {"/data/roms/caf\xe9.txt", kBareName, "caf\xc3\xa9.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredName(c.path, c.choice, "/data"), c.name) << c.path << c.choice;
}

// Entries are numbered from 1. Index 0 or an index past the end gives an empty name, size 0 and a
// failed FileDel, and deleting entry 1 moves the next one down.
TEST(ZipWriter, ListMembersAndDelete) {
  TempDir dir;
  dir.Write("a.txt", "a");
  dir.Write("b.txt", "bb");
  ZipWriter zip;
  zip.FileAdd((dir / "*.txt").string(), kBareName);
  ASSERT_EQ(zip.FileCount(), 2);
  EXPECT_EQ(zip.SizeUncompressed(2), 2u);
  EXPECT_EQ(zip.FileName(3), "");
  EXPECT_EQ(zip.SizeUncompressed(0), 0u);
  EXPECT_FALSE(zip.FileDel(3));
  EXPECT_TRUE(zip.FileDel(1));
  EXPECT_EQ(zip.FileName(1), "b.txt");
  // The end record keeps the comment length in 16 bits, so SetComment keeps 65535 of the 70000
  // bytes.
  zip.SetComment(std::string(70000, 'c'));
  EXPECT_EQ(zip.Comment().size(), 0xFFFFu);
}

// With false as the second argument the write fails while out.zip exists, and the existing file is
// left untouched.
TEST(ZipWriter, AFailedWriteLeavesTheOldArchive) {
  TempDir dir;
  dir.Write("out.zip", "old archive");
  dir.Write("src/a.txt", "a");
  dir.Write("src/b.txt", "b");
  ZipWriter zip;
  zip.FileAdd((dir / "src/*.txt").string(), kBareName);
  EXPECT_FALSE(zip.WriteZip((dir / "out.zip").string(), false));
  EXPECT_EQ(dir.Read("out.zip"), "old archive");

  // A source removed after FileAdd makes the write fail at that file, and LastError names it.
  std::filesystem::remove(dir / "src/b.txt");
  EXPECT_FALSE(zip.WriteZip((dir / "out.zip").string(), true));
  EXPECT_NE(zip.LastError().find("b.txt"), std::string::npos) << zip.LastError();
  EXPECT_EQ(dir.Read("out.zip"), "old archive");
  // Only out.zip and src remain, so the partly written temporary file was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "a temporary file was left";
}

// ScopedTrash puts the trash under dir/data. Replacing a file that holds different bytes moves
// that file to data/Trash/files and sets KeptOld.
TEST(ZipWriter, ADifferentOldArchiveIsKeptInTheTrashAndTheSameOneLeftAlone) {
  TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("z.zip", "the user's other archive");
  dir.Write("z/a.bin", "a");
  ZipWriter zip;
  zip.FileAdd((dir / "z/*.*").string(), kBareName);
  ASSERT_TRUE(zip.WriteZip((dir / "z.zip").string(), true)) << zip.LastError();
  EXPECT_TRUE(zip.KeptOld());
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
            (std::map<std::string, std::string>{{"z.zip", "the user's other archive"}}));
  const std::string written = dir.Read("z.zip");
  EXPECT_EQ(written.substr(0, 4), "PK\x03\x04");

  // The same archive written again: nothing more goes to the trash.
  ASSERT_TRUE(zip.WriteZip((dir / "z.zip").string(), true)) << zip.LastError();
  // Writing identical bytes again leaves the trash unchanged and clears KeptOld.
  EXPECT_FALSE(zip.KeptOld());
  EXPECT_EQ(dir.Read("z.zip"), written);
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files").size(), 1u);
}

// A plain file stands where the trash folder would go, so the old archive cannot be moved aside.
// WriteZip then fails with the trash named in its error, and only data, z.zip and z remain in the
// folder.
TEST(ZipWriter, AnOldArchiveThatCannotBeKeptIsNotReplaced) {
  TempDir dir;
  dir.Write("data/Trash", "a file where the trash would be");
  testing::ScopedTrash trash(dir / "data");
  dir.Write("z.zip", "the user's other archive");
  dir.Write("z/a.bin", "a");
  ZipWriter zip;
  zip.FileAdd((dir / "z/*.*").string(), kBareName);
  EXPECT_FALSE(zip.WriteZip((dir / "z.zip").string(), true));
  EXPECT_NE(zip.LastError().find("trash"), std::string::npos) << zip.LastError();
  EXPECT_EQ(dir.Read("z.zip"), "the user's other archive");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "a temporary file was left";
}

}  // namespace
}  // namespace zentrova::zip
