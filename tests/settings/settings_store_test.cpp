/*
 * Tests SettingsStore, which keeps a file of key=value lines, along with the helpers
 * LeadingNumber, SplitLines and WholeNumberIn. A read matches the whole key, ignoring case and
 * surrounding blanks, takes the first matching line and gives "-1" when the key is absent. A write
 * reads the file again, replaces the first matching line or appends a new one, and writes
 * everything back with CRLF line ends. A failed write leaves the file unchanged, keeps its reason
 * in WriteFailure until a write succeeds, and logs one error per lasting fault to the
 * ErrorReporter, which may be null.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>

#include "common/error_reporter.h"
#include "platform/regular_file.h"
#include "support/french_locale.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Writes the content as the file, then loads a store with no reporter, which is returned by
  // value.
  SettingsStore Load(std::string_view content) {
    dir.Write("Zentrova.inf", content);
    SettingsStore store(dir / "Zentrova.inf", nullptr);
    store.LoadSettings();
    return store;
  }
  testing::TempDir dir;
};

TEST_F(SettingsStoreTest, MissingFileReadsMinusOneAndFirstWriteCreatesOneLine) {
  SettingsStore store(dir / "Zentrova.inf", nullptr);
  store.LoadSettings();
  // A missing file reads as empty: every key gives the text -1, which ReadNumber turns into -1.
  EXPECT_EQ(store.ReadSetting("A"), "-1");
  EXPECT_EQ(store.ReadNumber("A"), -1);
  ASSERT_TRUE(store.WriteSetting("A", 5));
  // The first write creates the file with one CRLF-ended line.
  EXPECT_EQ(dir.Read("Zentrova.inf"), "A=5\r\n");
  // The lookup ignores case, so "a" finds the line written as "A".
  EXPECT_EQ(store.ReadSetting("a"), "5");
}

TEST_F(SettingsStoreTest, ReadsWholeKeysIgnoringCaseAndBlanks) {
  auto store = Load(
      "DataFile12=twelve\r\nDataFile1=one\r\n  TitlesPath  =/art/titles/\r\nEmpty=\r\nK=x=y\r\n"
      "Dup=first\r\nDup=second\r\nNoEquals\r\n");
  // DataFile1 does not match the DataFile12 line, since keys match whole. The value runs from the
  // first '=' to the end of the line, so K gives x=y. The first of two Dup lines wins. A line with
  // no '=' never reads as a key.
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"DataFile1", "one"},
               {"datafile12", "twelve"},
               {"Titlespath", "/art/titles/"},
               {" TITLESPATH ", "/art/titles/"},
               {"Empty", ""},
               {"K", "x=y"},
               {"Dup", "first"},
               {"NoEquals", "-1"},
               {"DataFile", "-1"},
               {"", "-1"}};
  for (const auto& c : cases) EXPECT_EQ(store.ReadSetting(c.key), c.value) << c.key;
}

TEST_F(SettingsStoreTest, WriteReplacesOnlyTheFirstMatchingLineAndKeepsTheRest) {
  auto store = Load("DataFile12=twelve\r\nDATAFILE1=one\r\n\r\njunk line\r\nDup=a\r\nDup=b\r\nK\r\n");
  // The replaced line takes the key as written here (Datafile1 over DATAFILE1); blank lines, junk
  // lines and the second Dup line stay byte for byte.
  ASSERT_TRUE(store.WriteSetting("Datafile1", "new"));
  ASSERT_TRUE(store.WriteSetting("Dup", "c"));
  // The bare K line reads as absent, yet a write still matches it as a whole key and replaces it.
  ASSERT_TRUE(store.WriteSetting("K", "v=w"));
  // A key not in the file is appended at the end.
  ASSERT_TRUE(store.WriteSetting("Added", -1));
  EXPECT_EQ(dir.Read("Zentrova.inf"),
            "DataFile12=twelve\r\nDatafile1=new\r\n\r\njunk line\r\nDup=c\r\nDup=b\r\nK=v=w\r\nAdded=-1\r\n");
  EXPECT_EQ(store.ReadSetting("K"), "v=w");
  EXPECT_EQ(store.ReadSetting("Added"), "-1");
}

TEST_F(SettingsStoreTest, ReadsAnyLineEndsAndWritesCrLf) {
  // LF, CR, CRLF and mixed line ends, with or without a final break, all read alike, and the
  // rewrite uses CRLF throughout.
  for (const char* content : {"A=1\nB=2\n", "A=1\rB=2\r", "A=1\r\nB=2", "A=1\nB=2\r\n"}) {
    auto store = Load(content);
    EXPECT_EQ(store.ReadSetting("A"), "1") << content;
    EXPECT_EQ(store.ReadSetting("B"), "2") << content;
    store.WriteSetting("B", 3);
    EXPECT_EQ(dir.Read("Zentrova.inf"), "A=1\r\nB=3\r\n") << content;
  }
}

TEST_F(SettingsStoreTest, WriteStartsFromTheFileSoOutsideChangesSurvive) {
  auto store = Load("A=1\r\n");
  // The file changes after loading; the write reads it again first, so the new Viewer line
  // survives and becomes readable.
  dir.Write("Zentrova.inf", "A=1\r\nViewer=kept\r\n");
  store.WriteSetting("B", 2);
  EXPECT_EQ(store.ReadSetting("Viewer"), "kept");
  EXPECT_EQ(dir.Read("Zentrova.inf"), "A=1\r\nViewer=kept\r\nB=2\r\n");
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsNeverOverwritten) {
  // Root ignores permission bits, so an unreadable file cannot be set up.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  auto store = Load("A=1\r\nB=2\r\n");
  // With the current content unreadable, the write is refused rather than replacing the file with
  // a C line alone.
  std::filesystem::permissions(dir / "Zentrova.inf", std::filesystem::perms::none);
  int stops = 0;
  ErrorReporter reporter(dir / "log.txt", [&](const std::filesystem::path&) { ++stops; });
  SettingsStore failing(dir / "Zentrova.inf", &reporter);
  EXPECT_FALSE(failing.WriteSetting("C", 3));
  // Permissions are restored so that the file can be read for the check and removed afterwards.
  std::filesystem::permissions(dir / "Zentrova.inf", std::filesystem::perms::owner_all);
  EXPECT_EQ(dir.Read("Zentrova.inf"), "A=1\r\nB=2\r\n");
  EXPECT_EQ(reporter.ErrorCount(), 1);
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileFailsWithoutCrashing) {
  // A directory at the file's path: loading finds nothing, the write fails, and the directory is
  // left in place.
  std::filesystem::create_directory(dir / "Zentrova.inf");
  ErrorReporter reporter(dir / "log.txt", [](const std::filesystem::path&) {});
  SettingsStore store(dir / "Zentrova.inf", &reporter);
  store.LoadSettings();
  EXPECT_EQ(store.ReadSetting("A"), "-1");
  EXPECT_FALSE(store.WriteSetting("A", 1));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Zentrova.inf"));
}

// Why a write failed (the file unread, the key refused) stays for a window to
// word, until a later write succeeds.
TEST_F(SettingsStoreTest, AFailedWriteKeepsItsReasonUntilOneSucceeds) {
  const std::string file = (dir / "Zentrova.inf").string();
  std::filesystem::create_directory(file);
  SettingsStore store(file, nullptr);
  EXPECT_TRUE(store.WriteFailure().IsEmpty());
  EXPECT_FALSE(store.WriteSetting("A", 1));
  // The directory yields NotRegularFile, along with the path that was tried.
  EXPECT_EQ(store.WriteFailure().kind, platform::FailureKind::NotRegularFile);
  EXPECT_EQ(store.WriteFailure().path, file);
  std::filesystem::remove(file);
  // With the directory gone, the key A=B is refused because its '=' would read back as key A; the
  // reason is EINVAL, along with the file's path.
  EXPECT_FALSE(store.WriteSetting("A=B", 1));
  EXPECT_EQ(store.WriteFailure().path, file) << "a refused key";
  EXPECT_EQ(store.WriteFailure().err, EINVAL);
  // The first successful write clears the kept reason.
  EXPECT_TRUE(store.WriteSetting("A", 1));
  EXPECT_TRUE(store.WriteFailure().IsEmpty());
}

// A file that cannot be written is one fault while it lasts: logged once, so the
// windows that keep their place as the program closes on a full disk never add up
// to the sixth-error stop; once a write succeeds, the next failure is logged again.
TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenIsLoggedOnceWhileItLasts) {
  const std::filesystem::path file = dir / "Zentrova.inf";
  std::filesystem::create_directory(file);
  ErrorReporter reporter(dir / "log.txt", [](const std::filesystem::path&) {});
  SettingsStore store(file, &reporter);
  // Eight failing writes with different keys, as closing windows would make, add only one to the
  // error count.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(store.WriteSetting("Form" + std::to_string(i) + "Top", i));
  EXPECT_EQ(reporter.ErrorCount(), 1);
  std::filesystem::remove(file);
  // A success ends the fault; the directory made again then fails, and that failure is logged as a
  // second error.
  EXPECT_TRUE(store.WriteSetting("Form1Top", 1));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_FALSE(store.WriteSetting("Form1Top", 2));
  EXPECT_EQ(reporter.ErrorCount(), 2);
}

// The same on the way out: a file that reads but that its disk will not take is
// logged once while that lasts, however many windows keep their place; the disk
// turned read-only is a different fault, logged anew.
TEST_F(SettingsStoreTest, AFileItsDiskWillNotTakeIsLoggedOnceWhileTheSameFaultLasts) {
  // Runs with mounts of the test's own; NewDisk mounts a 64k disk at the path with mode 0755.
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const std::filesystem::path disk = dir / "disk";
    ASSERT_TRUE(mounts.NewDisk(disk, "size=64k,mode=0755"));
    dir.Write("disk/Zentrova.inf", "A=1\r\n");
    ErrorReporter reporter(dir / "log.txt", [](const std::filesystem::path&) {});
    SettingsStore store(disk / "Zentrova.inf", &reporter);
    const struct {
      const char* fault;
      std::function<bool()> make;
      int err;
    } faults[] = {
        {"a full disk", [&] { return testing::FillDisk(disk); }, ENOSPC},
        {"a read-only disk", [&] { return mounts.MakeReadOnly(disk); }, EROFS},
    };
    int logged = 0;
    // The faults come in order: first the disk is filled, then it is made read-only. Each fault's
    // eight failures carry its errno and add exactly one log entry.
    for (const auto& fault : faults) {
      SCOPED_TRACE(fault.fault);
      ASSERT_TRUE(fault.make());
      for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(store.WriteSetting("Form" + std::to_string(i) + "Top", i));
        EXPECT_EQ(store.WriteFailure().err, fault.err);
      }
      EXPECT_EQ(reporter.ErrorCount(), ++logged) << dir.Read("log.txt");
    }
    // Neither fault changes the file's content.
    EXPECT_EQ(dir.Read("disk/Zentrova.inf"), "A=1\r\n");
  });
}

// A settings file past its bound is neither read nor written over, and the log says why.
TEST_F(SettingsStoreTest, AFileTooLargeForSettingsIsLoggedAndNeverOverwritten) {
  std::filesystem::path file = dir.Write("Zentrova.inf", "A=1\r\n");
  // One byte past kMaxSettingsFileBytes; resize_file pads the file with zero bytes.
  std::filesystem::resize_file(file, platform::kMaxSettingsFileBytes + 1);
  ErrorReporter reporter(dir / "log.txt", [](const std::filesystem::path&) {});
  SettingsStore store(file, &reporter);
  store.LoadSettings();
  // Nothing is loaded from the file, so every key reads as missing.
  EXPECT_EQ(store.ReadSetting("A"), "-1");
  EXPECT_FALSE(store.WriteSetting("B", 2));
  EXPECT_EQ(std::filesystem::file_size(file), platform::kMaxSettingsFileBytes + 1);
  EXPECT_NE(dir.Read("log.txt").find(file.string() + " is too large (4 MB at most)"), std::string::npos);
}

TEST_F(SettingsStoreTest, LineBreaksNeverAddAKeyOfTheirOwn) {
  struct Case {
    const char* what;
    std::string value;
    const char* written;
  } cases[] = {
      {"LF", "/x\nDataFile1=/home/u/evil/mame", "/x DataFile1=/home/u/evil/mame"},
      {"CR LF", "/x\r\nDataFile1=/evil", "/x  DataFile1=/evil"},
      {"CR", "/x\rDataFile1=/evil", "/x DataFile1=/evil"},
      {"a line break at the end", "/x\n", "/x "},
  };
  // Each CR or LF in a value is written as one space, so CRLF becomes two spaces. Reading the file
  // again finds the original DataFile1 and a RomPath that holds the spaced text.
  for (const auto& c : cases) {
    SettingsStore store = Load("DataFile1=/usr/games/mame\r\n");
    ASSERT_TRUE(store.WriteSetting("RomPath", c.value)) << c.what;
    EXPECT_EQ(dir.Read("Zentrova.inf"), "DataFile1=/usr/games/mame\r\nRomPath=" + std::string(c.written) + "\r\n")
        << c.what;
    SettingsStore reread = Load(dir.Read("Zentrova.inf"));
    EXPECT_EQ(reread.ReadSetting("DataFile1"), "/usr/games/mame") << c.what;
    EXPECT_EQ(reread.ReadSetting("RomPath"), c.written) << c.what;
  }
}

TEST_F(SettingsStoreTest, AKeyThatWouldReadAsAnotherIsRefused) {
  // A key holding CR, LF or '=' is refused outright; the file and the existing key stay as they
  // were.
  for (const char* key : {"Rom\nDataFile1", "Rom\rPath", "DataFile1=/evil\nX", "A=B"}) {
    SettingsStore store = Load("DataFile1=/usr/games/mame\r\n");
    EXPECT_FALSE(store.WriteSetting(key, "v")) << key;
    EXPECT_EQ(dir.Read("Zentrova.inf"), "DataFile1=/usr/games/mame\r\n") << key;
    EXPECT_EQ(store.ReadSetting("DataFile1"), "/usr/games/mame") << key;
  }
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12", 12}, {"-1", -1}, {" 7px", 7}, {"abc", 0}, {"", 0}, {"3.5", 3.5}, {"+4", 4}, {"-", 0}};
  // Leading blanks, an optional sign and a fraction are read, and anything after the number is
  // ignored; text with no number gives 0, so " 7px" is 7 and "-" is 0.
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// Qt takes the process locale from the desktop; a French one has a decimal comma.
// The numbers of the program's files read and write the same under it.
TEST_F(SettingsStoreTest, NumbersReadAndWriteTheSameUnderAFrenchLocale) {
  // Puts a French locale in force; InForce reports whether it took.
  testing::FrenchLocale french;
  ASSERT_TRUE(french.InForce()) << testing::FrenchLocale::kMissing;
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"7.6", 7.6},   {"-0.75", -0.75}, {" 10.5pt", 10.5}, {".5", 0.5},     {"5.", 5},
               {"1.2.3", 1.2}, {"2,5", 2},       {"1e3", 1},        {"+0.25", 0.25}, {"-.", 0}};
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
  // A magnitude too large for a double gives plus or minus HUGE_VAL, and one too small gives 0.
  EXPECT_EQ(LeadingNumber(std::string(400, '9') + ".5"), HUGE_VAL) << "too large for a double";
  EXPECT_EQ(LeadingNumber("-" + std::string(400, '9')), -HUGE_VAL);
  EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0) << "too small for a double";

  SettingsStore store = Load("Size=7.6\r\nRatio=2.6\r\nHalf=-1.5\r\n");
  EXPECT_EQ(store.ReadNumber("Size"), 7.6);
  // Halves round to the even neighbour: 2.6 gives 3, -1.5 gives -2, and 2.5 (in the bounds test)
  // gives 2.
  EXPECT_EQ(store.ReadInt("Ratio", kAnyIntSetting), 3);
  EXPECT_EQ(store.ReadInt("Half", kAnyIntSetting), -2);
  ASSERT_TRUE(store.WriteSetting("Top", 1234567));
  // INT64_MIN is written out in full, the widest negative 64-bit value.
  ASSERT_TRUE(store.WriteSetting("Low", INT64_MIN));
  EXPECT_EQ(dir.Read("Zentrova.inf"),
            "Size=7.6\r\nRatio=2.6\r\nHalf=-1.5\r\nTop=1234567\r\nLow=-9223372036854775808\r\n");
  // 1234567 lies inside kTwipsSetting's bounds, so it reads back unchanged.
  EXPECT_EQ(store.ReadInt("Top", kTwipsSetting), 1234567);
}

TEST(SplitLines, EveryLineEndAndNoEmptyLineAfterTheLast) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {{"", {}},
               {"a", {"a"}},
               {"a\r\nb\r\n", {"a", "b"}},
               {"a\nb", {"a", "b"}},
               {"a\rb\r", {"a", "b"}},
               {"\r\r\n\n", {"", "", ""}},
               {"a\r\rb\nc\r\n\r\nd", {"a", "", "b", "c", "", "d"}},
               {"\n\rx", {"", "", "x"}},
               {std::string(3, '\r') + "end", {"", "", "", "end"}}};
  // CRLF counts as one break and a lone CR or LF as one each, and a final break adds no empty
  // line. So "\r\r\n\n" is CR, CRLF, LF and gives three empty lines, while "\n\rx" is LF then CR
  // and gives two empty lines and x.
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

// Hand-edited or damaged numbers never overflow an int or pass the bounds.
TEST_F(SettingsStoreTest, IntegerSettingsOutsideTheirBoundsReadAsTheFallback) {
  SettingsStore store =
      Load("Language=99999999999\r\nLong=" + std::string(400, '9') +
           "\r\nLow=-99999999999\r\nTop=1200\r\nHalf=2.5\r\nText=abc\r\nNeg=-1\r\nEdge=2147483647\r\n");
  // The fields are minimum, maximum and fallback; this one spans every int, with fallback 7.
  const IntSetting anyInt{INT_MIN, INT_MAX, 7};
  struct Case {
    const char* key;
    IntSetting bounds;
    int value;
  } cases[] = {{"Language", anyInt, 7},
               {"Language", kTwipsSetting, -1},
               {"Long", anyInt, 7},
               {"Low", anyInt, 7},
               {"Low", kTwipsSetting, -1},
               {"Top", kTwipsSetting, 1200},
               {"Top", {0, 1000, 3}, 3},
               {"Half", anyInt, 2},
               {"Text", anyInt, 0},
               {"Text", {1, 10, 5}, 5},
               {"Neg", kTwipsSetting, -1},
               {"Neg", {0, 2, 0}, 0},
               {"Missing", kTwipsSetting, -1},
               {"Missing", {0, 5, 4}, 4},
               {"Edge", anyInt, INT_MAX}};
  // A value outside the bounds, including one too large for an int, gives the fallback: Top=1200
  // with {0,1000,3} gives 3. Text with no number reads as 0 and is kept when 0 lies in the bounds.
  // A missing key gives the fallback, which is -1 for kTwipsSetting.
  for (const auto& c : cases) EXPECT_EQ(store.ReadInt(c.key, c.bounds), c.value) << c.key;
  // WholeNumberIn applies the same reading and bounds to a string: " 12px" gives 12, which lies
  // within 0 to 20.
  EXPECT_EQ(WholeNumberIn(" 12px", {0, 20, 1}), 12);
}

}  // namespace
}  // namespace zentrova
