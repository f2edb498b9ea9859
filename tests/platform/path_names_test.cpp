/*
 * Exercises the path helpers: ResolveCaseInsensitive matches each component of a relative path
 * against what exists under a base folder, in any case and with either kind of slash;
 * ResolveCaseInsensitiveFile does the same but puts a regular file, or a link to one, before a
 * folder or FIFO of the name; IsPlainFileName accepts only one name that stays inside its folder.
 */
#include "platform/path_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

TEST(ResolveCaseInsensitive, FindsEachComponentWhateverItsCase) {
  testing::TempDir dir;
  dir.Write("DataFiles/Index", "x");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "datafiles/index"), dir / "DataFiles/Index");
  // A backslash separates components as a slash does, so the upper-case Windows-style spelling
  // reaches the same file.
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "DATAFILES\\INDEX"), dir / "DataFiles/Index");
}

TEST(ResolveCaseInsensitive, KeepsGivenSpellingFromFirstMissingComponent) {
  testing::TempDir dir;
  dir.Write("HTML/help.htm", "x");
  // "html" matches the existing HTML folder, but NewSkin does not exist, so it and every component
  // after it keep the spelling as asked.
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "html/NewSkin/Rom.htm"), dir / "HTML/NewSkin/Rom.htm");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "Downloads"), dir / "Downloads");
}

TEST(ResolveCaseInsensitive, PrefersExactSpellingWhenSeveralExist) {
  testing::TempDir dir;
  dir.Write("notes.txt", "a");
  dir.Write("NOTES.TXT", "b");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "NOTES.TXT"), dir / "NOTES.TXT");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "notes.txt"), dir / "notes.txt");
  // With both spellings present an exact match wins; for a third spelling neither is exact, and
  // the expected answer is NOTES.TXT.
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "Notes.Txt"), dir / "NOTES.TXT");
}

// A file to be read is a regular file: a folder or a FIFO spelt in another case
// does not hide it, whether the asked spelling is theirs or a third one.
TEST(ResolveCaseInsensitiveFile, ARegularFileComesBeforeAFolderOrAFifoOfTheName) {
  testing::TempDir dir;
  dir.Write("DataFiles/genre.ini", "data");
  std::filesystem::create_directories(dir / "DataFiles/GENRE.INI");
  dir.Write("snap/0001.JPG", "real");
  // The named pipe takes the lower-case spelling, so the file lookup must pass over it to reach
  // the upper-case regular file.
  ASSERT_EQ(::mkfifo((dir / "snap/0001.jpg").c_str(), 0600), 0);
  dir.Write("art/Real.png", "real");
  std::filesystem::create_symlink(dir / "art/Real.png", dir / "art/pacman.PNG");
  // The upper-case folder sits beside a lower-case-extension link to a regular file: the plain
  // resolver returns the folder, the file resolver the link.
  std::filesystem::create_directories(dir / "art/PACMAN.png");
  struct Case {
    const char* asked;
    const char* file;  // ResolveCaseInsensitiveFile
    const char* any;   // ResolveCaseInsensitive, unchanged
  } cases[] = {
      {"datafiles/Genre.ini", "DataFiles/genre.ini", "DataFiles/GENRE.INI"},
      {"DataFiles/GENRE.INI", "DataFiles/genre.ini", "DataFiles/GENRE.INI"},
      {"DataFiles/genre.ini", "DataFiles/genre.ini", "DataFiles/genre.ini"},
      {"snap/0001.jpg", "snap/0001.JPG", "snap/0001.jpg"},
      {"art/pacman.png", "art/pacman.PNG", "art/PACMAN.png"},  // a link to a regular file counts
      {"DataFiles/Missing.ini", "DataFiles/Missing.ini", "DataFiles/Missing.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveCaseInsensitiveFile(dir.path(), c.asked), dir / c.file) << c.asked;
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), c.asked), dir / c.any) << c.asked;
  }
  // With no regular file of the name, the folder is still the answer.
  std::filesystem::create_directories(dir / "DataFiles/Only");
  // The file resolver falls back to a folder only when no regular file of the name exists.
  EXPECT_EQ(ResolveCaseInsensitiveFile(dir.path(), "datafiles/ONLY"), dir / "DataFiles/Only");
}

TEST(IsPlainFileName, RefusesAnythingThatLeavesTheFolder) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {{"pacman", true}, {"a.zip", true}, {"", false},     {".", false},
               {"..", false},    {"a/b", false},  {"a\\b", false}, {"...", true}};
  // "..." is plain: only "." and ".." leave the folder, along with an empty name and either slash.
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
  // The string_view of length 3 keeps the NUL byte, which a C string would cut short to "a"; the
  // embedded NUL makes the name not plain.
  EXPECT_FALSE(IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace zentrova::platform
