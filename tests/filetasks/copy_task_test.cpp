#include "filetasks/copy_task.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "filetasks_support.h"
#include "support/fat_mount.h"
#include "support/look_alike_cases.h"
#include "support/ntfs_mount.h"
#include "support/own_mounts.h"
#include "support/stand_in_sync.h"
#include "support/trash_contents.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

TEST(MatchNames, KeepsTheDuplicateRule) {
  struct Case {
    std::vector<std::string> roms, compare;
    std::vector<std::pair<std::string, int>> matches;
  } cases[] = {
      {{"a", "b"}, {"b", "a"}, {{"a", 1}, {"b", 1}}},
      {{"a"}, {"a", "a"}, {{"a", 2}}},   // twice in the compare list: twice
      {{"a", "a"}, {"a"}, {{"a", 1}}},   // the second rom entry finds it taken
      {{"a", "c"}, {"b", "", "A"}, {}},  // exact, lower-case names only
      {{}, {"a"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchNames(c.roms, c.compare), c.matches);
}

TEST(MatchNames, FortyThousandNamesEachWayInOnePass) {
  std::vector<std::string> roms, compare;
  for (int i = 0; i < 40000; ++i) {
    roms.push_back("rom" + std::to_string(i));
    compare.push_back("rom" + std::to_string(i * 2));
  }
  EXPECT_EQ(MatchNames(roms, compare).size(), 20000u);
}

class CopyTaskTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  CopyTaskTest() {
    fs::create_directories(dir / "dest");
    fs::create_directories(dir / "compare/pacman");
    fs::create_directories(dir / "compare/galaga");
    fs::create_directories(dir / "compare/x");
    dir.Write("source/PacMan.zip", "pac");
    dir.Write("source/galaga.zip", "gal");
    dir.Write("source/dkong.zip", "dk");
    dir.Write("x.zip", "outside the source folder");
    dir.Write("list.txt", "pacman.ZIP\r\n  GALAGA \r\n\r\n../x\r\n[FOLDER_SETTINGS]\r\ndkong\r\n");
  }
  CopyTaskReport Run(CopyAction action) { return Run(Request(action)); }
  CopyTaskRequest Request(CopyAction action) {
    CopyTaskRequest request;
    request.romList = {NameListKind::File, dir / "list.txt", {}};
    request.compareList = {NameListKind::SubFolders, dir / "compare", {}};
    request.source = dir / "source";
    request.destination = dir / "dest";
    request.extension = "zip";
    request.action = action;
    request.confirmation = "If the roms listed in the file \r\nlist.txt";
    return request;
  }
  CopyTaskReport Run(const CopyTaskRequest& request) {
    log.clear();
    return RunCopyTask(
        request,
        [this](std::string_view line, bool newFile) {
          if (newFile) log.clear();
          log.emplace_back(line);
        },
        progress, {}, [] { return std::string("12:00:00"); });
  }
  Progress progress;
  std::vector<std::string> log;
};

TEST_F(CopyTaskTest, CopiesTheMatchesAndWritesItsLog) {
  CopyTaskReport report = Run(CopyAction::Copy);
  EXPECT_EQ(report.outcome, CopyTaskReport::Outcome::Done);
  EXPECT_EQ(report.actions, 2);
  EXPECT_EQ(dir.Read("dest/pacman.zip"), "pac");
  EXPECT_EQ(dir.Read("dest/galaga.zip"), "gal");
  EXPECT_FALSE(fs::exists(dir / "dest/dkong.zip"));
  EXPECT_FALSE(fs::exists(dir / "dest/x.zip"));
  const std::string src = (dir / "source").string();
  const std::string dst = (dir / "dest").string();
  std::vector<std::string> expected = {
      "START - 12:00:00",
      std::string(79, '-'),
      "If the roms listed in the file \r\nlist.txt",
      " ",
      "4 roms found",
      "  REFUSED ../x : not a plain file name, nothing done",
      "compared with 3 roms.",
      "START comparison",
      "   COPY " + src + "/PacMan.zip , " + dst + "/pacman.zip",
      "   COPY " + src + "/galaga.zip , " + dst + "/galaga.zip",
      "12:00:00 END OF OPERATION",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(report.failures, std::vector<std::string>{"../x: not a plain file name"});
}

TEST_F(CopyTaskTest, MoveAndDeleteSendNothingOutsideTheSourceToTheTrash) {
  CopyTaskReport moved = Run(CopyAction::Move);
  EXPECT_EQ(moved.actions, 2);
  EXPECT_FALSE(fs::exists(dir / "source/PacMan.zip"));
  EXPECT_EQ(dir.Read("dest/pacman.zip"), "pac");
  dir.Write("source/galaga.zip", "gal again");
  CopyTaskReport deleted = Run(CopyAction::Delete);
  EXPECT_EQ(deleted.actions, 1);
  EXPECT_EQ(dir.Read("data/Trash/files/galaga.zip"), "gal again");
  EXPECT_EQ(dir.Read("x.zip"), "outside the source folder");
  EXPECT_EQ(dir.Read("source/dkong.zip"), "dk");
}

TEST_F(CopyTaskTest, AFileTheCopyReplacesIsKeptInTheTrashAndLogged) {
  dir.Write("dest/galaga.zip", "an older galaga");
  dir.Write("dest/pacman.zip", "pac");  // the same bytes: left as it is
  CopyTaskReport report = Run(CopyAction::Copy);
  EXPECT_EQ(report.actions, 2);
  EXPECT_EQ(dir.Read("dest/galaga.zip"), "gal");
  EXPECT_EQ(dir.Read("data/Trash/files/galaga.zip"), "an older galaga");
  EXPECT_FALSE(fs::exists(Trash() / "pacman.zip"));
  const std::string trashLine = "   TRASH " + (dir / "dest/galaga.zip").string() + " (the file it held is replaced)";
  EXPECT_EQ(std::count(log.begin(), log.end(), trashLine), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("   TRASH ", 0) == 0; }),
            1);
}

// Two names the destination lists side by side are two files for the task,
// even as hard links of one: pacman.zip, left as it is for its same bytes,
// does not make galaga.zip, another name of it, an output of this run. The
// galaga copy takes its own name, and the link it replaces goes to the trash.
TEST_F(CopyTaskTest, AHardLinkOfAFileThisRunLeftIsAFileOfItsOwn) {
  dir.Write("dest/pacman.zip", "pac");
  fs::create_hard_link(dir / "dest/pacman.zip", dir / "dest/galaga.zip");
  CopyTaskReport report = Run(CopyAction::Copy);
  EXPECT_EQ(report.failures, std::vector<std::string>{"../x: not a plain file name"});
  EXPECT_EQ(report.actions, 2);
  EXPECT_EQ(dir.Read("dest/pacman.zip"), "pac");
  EXPECT_EQ(dir.Read("dest/galaga.zip"), "gal");
  EXPECT_EQ(dir.Read("data/Trash/files/galaga.zip"), "pac");
}

// Copy and move keep one rule for what stands at the target: other bytes go to
// the trash and the log says so, the same bytes are left, a folder stops that
// file alone and nothing of it changes.
TEST_F(CopyTaskTest, WhatStandsAtTheTargetIsKeptOrLeftAsItIs) {
  dir.Write("list.txt", "pacman\r\ngalaga\r\ndkong\r\n");
  fs::create_directories(dir / "compare/dkong");
  for (CopyAction action : {CopyAction::Copy, CopyAction::Move}) {
    const bool move = action == CopyAction::Move;
    fs::remove_all(dir / "dest");
    fs::remove_all(dir / "data");
    dir.Write("source/PacMan.zip", "pac");
    dir.Write("source/galaga.zip", "gal");
    dir.Write("dest/pacman.zip", "pac");
    dir.Write("dest/galaga.zip", "an older galaga");
    fs::create_directories(dir / "dest/dkong.zip/inside");
    CopyTaskReport report = Run(action);
    EXPECT_EQ(report.actions, 2) << move;
    ASSERT_EQ(report.failures.size(), 1u) << move;
    EXPECT_EQ(report.failures[0].rfind("dkong.zip: ", 0), 0u) << report.failures[0];
    EXPECT_EQ(testing::FilesUnder(dir / "dest"),
              (std::map<std::string, std::string>{{"pacman.zip", "pac"}, {"galaga.zip", "gal"}}))
        << move;
    EXPECT_EQ(dir.Read("source/dkong.zip"), "dk") << "a failed " << (move ? "move" : "copy") << " keeps its source";
    EXPECT_EQ(fs::exists(dir / "source/galaga.zip"), !move);
    EXPECT_EQ(testing::FilesUnder(Trash()), (std::map<std::string, std::string>{{"galaga.zip", "an older galaga"}}))
        << move;
    std::vector<std::string> trashLines;
    std::copy_if(log.begin(), log.end(), std::back_inserter(trashLines),
                 [](const std::string& l) { return l.rfind("   TRASH ", 0) == 0; });
    EXPECT_EQ(trashLines, std::vector<std::string>{"   TRASH " + (dir / "dest/galaga.zip").string() +
                                                   " (the file it held is replaced)"})
        << move;
  }
}

// A copy or a move lands under the list's name and the task's extension,
// whatever the spelling of its source; every other spelling of that name in the
// destination goes to the trash, and the log names each one.
TEST_F(CopyTaskTest, AFileLandsUnderTheListsNameAndItsLookAlikesGoToTheTrash) {
  dir.Write("list.txt", "GALAGA\r\n");
  for (CopyAction action : {CopyAction::Copy, CopyAction::Move}) {
    for (const testing::LookAlikeCase& c : testing::LookAlikeCases("galaga.rom", "GalAga.Rom")) {
      SCOPED_TRACE(std::string(action == CopyAction::Move ? "move: " : "copy: ") + c.name);
      for (const char* folder : {"source", "dest", "data"}) fs::remove_all(dir / folder);
      dir.Write("source/" + c.source, "new");
      for (const std::string& name : c.destination) dir.Write("dest/" + name, "old " + name);
      CopyTaskRequest request = Request(action);
      request.extension = "rom";
      CopyTaskReport report = Run(request);
      EXPECT_EQ(report.actions, 1);
      EXPECT_EQ(report.failures, std::vector<std::string>{});
      EXPECT_EQ(testing::FilesUnder(dir / "dest"), testing::OneFileNamed("galaga.rom"));
      EXPECT_EQ(testing::FilesUnder(Trash()), testing::OldFilesOf(c));
      EXPECT_EQ(fs::exists(dir / "source" / c.source), action == CopyAction::Copy);
      const std::string copyLine =
          "   COPY " + (dir / "source" / c.source).string() + " , " + (dir / "dest/galaga.rom").string();
      EXPECT_EQ(std::count(log.begin(), log.end(), copyLine), 1);
      for (const std::string& name : c.destination) {
        const std::string trashLead = "   TRASH " + (dir / "dest" / name).string() + " (";
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](const std::string& line) { return line.rfind(trashLead, 0) == 0; }),
                  1)
            << name;
      }
    }
  }
}

// A FAT stick mounted through FUSE ignores case, yet shows an inode number of its
// own for each spelling: the file takes the place of the old spelling, which goes
// to the trash as the stick spelled it, and the log names it once.
TEST_F(CopyTaskTest, OnAFatStickTheOldSpellingGoesToTheTrashOnce) {
  dir.Write("list.txt", "GALAGA\r\n");
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const fs::path stickTrash = dir / "stick" / (".Trash-" + std::to_string(::getuid()));
    for (CopyAction action : {CopyAction::Copy, CopyAction::Move}) {
      const std::string folder = action == CopyAction::Move ? "moved" : "copied";
      SCOPED_TRACE(folder);
      dir.Write("source/galaga.zip", "new");
      dir.Write("stick/" + folder + "/GALAGA.ZIP", "old");
      CopyTaskRequest request = Request(action);
      request.destination = dir / "stick" / folder;
      CopyTaskReport report = Run(request);
      EXPECT_EQ(report.actions, 1);
      EXPECT_EQ(report.failures, std::vector<std::string>{});
      EXPECT_EQ(testing::FilesUnder(request.destination), (std::map<std::string, std::string>{{"galaga.zip", "new"}}));
      const fs::path old = request.destination / "GALAGA.ZIP";
      EXPECT_EQ(testing::TrashedFiles({Trash().parent_path(), stickTrash}).count(old.string()), 1u);
      std::vector<std::string> trashLines;
      std::copy_if(log.begin(), log.end(), std::back_inserter(trashLines),
                   [](const std::string& l) { return l.rfind("   TRASH ", 0) == 0; });
      EXPECT_EQ(trashLines, std::vector<std::string>{"   TRASH " + old.string() + " (replaced by galaga.zip)"});
    }
  });
}

// A copy or a move takes one source for a name; its other spelling in the
// source folder would land on the file written from it, so it stays, and the
// log and the report name it once, however often the compare list names the
// game. A name listed again copies its one source again; a move has moved it.
TEST_F(CopyTaskTest, ASecondSourceForAFileThisRunWroteStaysNamedOnce) {
  dir.Write("list.txt", "galaga\r\n");
  const std::string lower = (dir / "source/galaga.rom").string();
  const std::string upper = (dir / "source/GALAGA.ROM").string();
  const std::string target = (dir / "dest/galaga.rom").string();
  const std::string copyLine = "   COPY " + lower + " , " + target;
  const std::string keptLine =
      "  KEPT " + upper + " : " + target + " was written by this run from galaga.rom, nothing done";
  const std::string keptFailure =
      "GALAGA.ROM: its copy would be the same file as " + target + ", written by this run from galaga.rom; it stays";
  const struct Case {
    CopyAction action;
    int listed;
    bool twoSpellings;
    std::vector<std::string> lines;  // from the comparison on, its end line left out
  } cases[] = {
      {CopyAction::Copy, 1, false, {copyLine}},
      {CopyAction::Copy, 3, false, {copyLine, copyLine, copyLine}},
      {CopyAction::Copy, 1, true, {copyLine, keptLine}},
      {CopyAction::Copy, 3, true, {copyLine, copyLine, copyLine, keptLine}},
      {CopyAction::Move, 1, false, {copyLine, "   DELETE " + lower}},
      {CopyAction::Move, 3, false, {copyLine, "   DELETE " + lower}},
      {CopyAction::Move, 1, true, {copyLine, "   DELETE " + lower, keptLine}},
      {CopyAction::Move, 3, true, {copyLine, "   DELETE " + lower, keptLine}},
  };
  for (const Case& c : cases) {
    const bool move = c.action == CopyAction::Move;
    SCOPED_TRACE(std::string(move ? "move" : "copy") + ", listed " + std::to_string(c.listed) +
                 (c.twoSpellings ? " times, two spellings" : " times, one spelling"));
    for (const char* folder : {"source", "dest", "data"}) fs::remove_all(dir / folder);
    fs::create_directories(dir / "dest");
    dir.Write("source/galaga.rom", "the lower one");
    if (c.twoSpellings) dir.Write("source/GALAGA.ROM", "the upper one");
    std::string compare;
    for (int i = 0; i < c.listed; ++i) compare += i % 2 == 0 ? "galaga\r\n" : "GALAGA\r\n";
    dir.Write("compare.txt", compare);
    CopyTaskRequest request = Request(c.action);
    request.compareList = {NameListKind::File, dir / "compare.txt", {}};
    request.extension = "rom";
    CopyTaskReport report = Run(request);
    EXPECT_EQ(report.actions, move ? 1 : c.listed);
    const auto compared = std::find(log.begin(), log.end(), "START comparison");
    ASSERT_NE(compared, log.end());
    EXPECT_EQ(log.back(), "12:00:00 END OF OPERATION");
    EXPECT_EQ(std::vector<std::string>(compared + 1, log.end() - 1), c.lines);
    EXPECT_EQ(report.failures, c.twoSpellings ? std::vector<std::string>{keptFailure} : std::vector<std::string>{});
    EXPECT_EQ(testing::FilesUnder(dir / "dest"), (std::map<std::string, std::string>{{"galaga.rom", "the lower one"}}));
    std::map<std::string, std::string> staying;
    if (!move) staying["galaga.rom"] = "the lower one";
    if (c.twoSpellings) staying["GALAGA.ROM"] = "the upper one";
    EXPECT_EQ(testing::FilesUnder(dir / "source"), staying);
    EXPECT_FALSE(fs::exists(Trash()));
  }
}

// On an NTFS stick mounted to ignore case, é.zip is the file É.zip, one inode,
// though no ASCII letter tells them apart: a move of both writes the first, and
// the second stays where it was, logged and named, so the task does not end done.
TEST_F(CopyTaskTest, OnAStickThatFoldsCaseBeyondAsciiASecondSourceForAFileThisRunWroteStays) {
  const std::string upper = "\xC3\x89";  // É and é in UTF-8
  const std::string lower = "\xC3\xA9";
  dir.Write("list.txt", upper + "\r\n" + lower + "\r\n");
  dir.Write("source/" + upper + ".zip", "the upper one");
  dir.Write("source/" + lower + ".zip", "the lower one");
  testing::WithNtfsStick(dir / "stick.img", dir / "stick", [&](const testing::NtfsMount&) {
    fs::create_directories(dir / "stick/dest");
    CopyTaskRequest request = Request(CopyAction::Move);
    request.compareList = {NameListKind::File, dir / "list.txt", {}};
    request.destination = dir / "stick/dest";
    CopyTaskReport report = Run(request);
    const std::string target = (dir / "stick/dest" / (upper + ".zip")).string();
    EXPECT_EQ(report.actions, 1);
    EXPECT_EQ(report.failures, std::vector<std::string>{lower + ".zip: its copy would be the same file as " + target +
                                                        ", written by this run from " + upper + ".zip; it stays"});
    EXPECT_EQ(testing::FilesUnder(dir / "stick/dest").size(), 1u);
    EXPECT_EQ(dir.Read("stick/dest/" + upper + ".zip"), "the upper one");
    EXPECT_EQ(dir.Read("source/" + lower + ".zip"), "the lower one");
    EXPECT_FALSE(fs::exists(dir / "source" / (upper + ".zip")));
  });
}

// A trash that cannot take the old file (its place is taken by a file here)
// stops that copy or move: the log and the report say so, and nothing changes.
TEST_F(CopyTaskTest, ATrashThatFailsIsReportedAndReplacesNothing) {
  dir.Write("dest/galaga.zip", "an older galaga");
  dir.Write("data/Trash", "not a folder");
  for (CopyAction action : {CopyAction::Copy, CopyAction::Move}) {
    CopyTaskReport report = Run(action);
    ASSERT_EQ(report.failures.size(), 2u) << static_cast<int>(action);
    EXPECT_EQ(report.failures[1].rfind("galaga.zip: ", 0), 0u) << report.failures[1];
    EXPECT_NE(report.failures[1].find("cannot be kept in the trash"), std::string::npos) << report.failures[1];
    EXPECT_EQ(dir.Read("dest/galaga.zip"), "an older galaga");
    EXPECT_EQ(dir.Read("source/galaga.zip"), "gal");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("   TRASH ", 0) == 0; }),
              0);
    EXPECT_NE(
        std::find(log.begin(), log.end(),
                  "  CAN'T COPY " + (dir / "source/galaga.zip").string() + " , " + (dir / "dest/galaga.zip").string()),
        log.end());
  }
}

TEST_F(CopyTaskTest, AMoveOrCopyOntoTheSourceFolderIsRefusedBeforeAnyLogLine) {
  for (CopyAction action : {CopyAction::Copy, CopyAction::Move}) {
    CopyTaskRequest request;
    request.romList = {NameListKind::File, dir / "list.txt", {}};
    request.compareList = {NameListKind::SubFolders, dir / "compare", {}};
    request.source = dir / "source";
    request.destination = dir / "source/.";
    request.extension = "zip";
    request.action = action;
    CopyTaskReport report = Run(request);
    EXPECT_EQ(report.outcome, CopyTaskReport::Outcome::Refused);
    EXPECT_NE(report.refused.find("onto itself"), std::string::npos);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(dir.Read("source/PacMan.zip"), "pac");
}

// On a FAT stick the source folder typed in another case is that very folder,
// though each spelling shows an inode number of its own: refused as above, and
// its files stay where they were, out of the trash.
TEST_F(CopyTaskTest, OnAFatStickTheSourceFolderTypedInAnotherCaseIsRefused) {
  dir.Write("list.txt", "GALAGA\r\n");
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    dir.Write("stick/source/galaga.zip", "the only galaga");
    for (CopyAction action : {CopyAction::Copy, CopyAction::Move}) {
      SCOPED_TRACE(static_cast<int>(action));
      CopyTaskRequest request = Request(action);
      request.source = dir / "stick/source";
      request.destination = dir / "stick/Source";
      CopyTaskReport report = Run(request);
      EXPECT_EQ(report.outcome, CopyTaskReport::Outcome::Refused);
      EXPECT_EQ(testing::FilesUnder(dir / "stick/source"),
                (std::map<std::string, std::string>{{"galaga.zip", "the only galaga"}}));
      EXPECT_EQ(testing::TrashedFiles({Trash().parent_path(), testing::StickTrash(dir / "stick")}),
                (std::multimap<std::string, std::string>{}));
    }
  });
}

TEST_F(CopyTaskTest, ListsFromFilesOfAFolderCutAtTheFirstDot) {
  dir.Write("folder/mslug.7z.zip", "");
  dir.Write("folder/Galaga.ZIP", "");
  dir.Write("folder/dkong.7z", "");
  dir.Write("folder/.hidden.zip", "");
  NameList list = ReadNameList({NameListKind::FilesOfFolder, dir / "folder", "zip"}, progress);
  EXPECT_EQ(list.names, (std::vector<std::string>{"galaga", "mslug"}));
  NameList sevenZip = ReadNameList({NameListKind::FilesOfFolder, dir / "folder", "7z"}, progress);
  EXPECT_EQ(sevenZip.names, std::vector<std::string>{"dkong"});
}

TEST_F(CopyTaskTest, EmptyListsAndCancelSayWhatHappened) {
  dir.Write("empty.txt", "\r\n  \r\n");
  CopyTaskRequest request;
  request.romList = {NameListKind::File, dir / "empty.txt", {}};
  request.compareList = {NameListKind::SubFolders, dir / "compare", {}};
  request.source = dir / "source";
  request.destination = dir / "dest";
  EXPECT_EQ(Run(request).outcome, CopyTaskReport::Outcome::EmptyRomList);
  request.romList.path = dir / "list.txt";
  request.compareList = {NameListKind::SubFolders, dir / "dest", {}};
  EXPECT_EQ(Run(request).outcome, CopyTaskReport::Outcome::EmptyCompareList);

  request.compareList = {NameListKind::SubFolders, dir / "compare", {}};
  request.extension = "zip";
  CopyTaskReport cancelled = RunCopyTask(
      request,
      [this](std::string_view line, bool) {
        log.emplace_back(line);
        if (line == "START comparison") progress.CancelRequested = true;
      },
      progress, {}, [] { return std::string("12:00:00"); });
  EXPECT_EQ(cancelled.outcome, CopyTaskReport::Outcome::Cancelled);
  EXPECT_EQ(log[log.size() - 2], "CANCELED BY USER.");
  EXPECT_EQ(log.back(), "12:00:00 END OF OPERATION");
  EXPECT_FALSE(fs::exists(dir / "dest/pacman.zip"));
}

// A cancel while the lists are read ends the log at once, and the phases follow
// the run: only "Searching..." was shown.
TEST_F(CopyTaskTest, ACancelWhileTheListsAreReadActsOnNothing) {
  std::vector<std::string> phases;
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  CopyTaskReport report = RunCopyTask(
      Request(CopyAction::Copy), [this](std::string_view line, bool) { log.emplace_back(line); }, progress,
      [&phases](const std::string& phase) { phases.push_back(phase); }, [] { return std::string("12:00:00"); });
  EXPECT_EQ(report.outcome, CopyTaskReport::Outcome::Cancelled);
  EXPECT_EQ(report.actions, 0);
  std::vector<std::string> tail(log.begin() + 4, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"0 roms found", "CANCELED BY USER.", "12:00:00 END OF OPERATION"}));
  EXPECT_EQ(phases, std::vector<std::string>{"Searching..."});
  EXPECT_FALSE(fs::exists(dir / "dest/pacman.zip"));
}

// Copies are left to the system as cp leaves them, and a move across file
// systems sends its source to the trash, where its bytes stay: neither waits for
// a sync, so a sync that would fail changes nothing and the run is done.
TEST_F(CopyTaskTest, ACopyOrAMoveAcrossFileSystemsWaitsForNoSync) {
  testing::ScopedSync failing(testing::FailedSync);
  CopyTaskReport copied = Run(CopyAction::Copy);
  EXPECT_EQ(copied.actions, 2);
  EXPECT_EQ(copied.failures, std::vector<std::string>{"../x: not a plain file name"});
  EXPECT_EQ(dir.Read("dest/pacman.zip"), "pac");

  std::string pattern = "/dev/shm/zentrova-test-XXXXXX";
  struct stat shm {};
  struct stat here {};
  if (::mkdtemp(pattern.data()) == nullptr || ::stat(pattern.c_str(), &shm) != 0 ||
      ::stat(dir.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path elsewhere(pattern);
  CopyTaskRequest request = Request(CopyAction::Move);
  request.destination = elsewhere;
  CopyTaskReport moved = Run(request);
  EXPECT_EQ(moved.actions, 2);
  EXPECT_EQ(moved.failures, std::vector<std::string>{"../x: not a plain file name"});
  EXPECT_EQ(testing::FilesUnder(elsewhere),
            (std::map<std::string, std::string>{{"pacman.zip", "pac"}, {"galaga.zip", "gal"}}));
  EXPECT_FALSE(fs::exists(dir / "source/PacMan.zip"));
  EXPECT_EQ(dir.Read("data/Trash/files/galaga.zip"), "gal");
  fs::remove_all(elsewhere);
}

}  // namespace
}  // namespace zentrova
