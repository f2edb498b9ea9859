#include "frontend/layout_install.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frontend/layout_staging.h"
#include "platform/atomic_file.h"
#include "platform/owned_fd.h"
#include "platform/progress.h"
#include "platform/run_record.h"
#include "settings/settings_store.h"
#include "support/built_in_texts.h"
#include "support/failing_read_disk.h"
#include "support/forked_run.h"
#include "support/full_disk.h"
#include "support/ntfs_mount.h"
#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"
#include "zip/crafted_zip.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::CraftedEntry;
using testing::CraftedZip;

// A layouts folder that already holds galaga's layout and pacman's old one.
class LayoutInstallTest : public ::testing::Test {
 protected:
  LayoutInstallTest() : unzip(dir.path(), progress, nullptr) {
    dir.Write("layouts/galaga/galaga.lay", "galaga's own");
    dir.Write("layouts/pacman/pacman.lay", "old pacman");
    dir.Write("layouts/pacman/mine.txt", "the user's note");
    layouts = (dir / "layouts").string() + "/";
    texts.LoadLanguage(dir.path(), SettingsStore(dir / "none.inf", nullptr), nullptr);
  }
  std::string Zip(const std::vector<CraftedEntry>& entries) {
    CraftedZip zip;
    zip.entries = entries;
    return dir.Write("downloads/layout.zip", zip.Build()).string();
  }
  // Every file under the layouts folder with its content.
  std::vector<std::string> LayoutFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "layouts")) {
      if (!entry.is_regular_file()) continue;
      std::string name = fs::relative(entry.path(), dir / "layouts").string();
      files.push_back(name + "=" + dir.Read("layouts/" + name));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // The names of the program's own folders in the layouts folder (its staging
  // folders and folders of old layouts), of any run.
  std::vector<std::string> OwnFolders(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(".zentrova-")) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> OwnFolders() const { return OwnFolders(dir / "layouts"); }
  // True when a folder of the program's of `stem`'s form stands in `folder`.
  bool HasOwnFolder(const fs::path& folder, const std::string& stem) const {
    const std::vector<std::string> names = OwnFolders(folder);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return name.starts_with(stem + "-"); });
  }

  // Every file of the trash, by its name there.
  std::map<std::string, std::string> Trashed() const { return testing::FilesUnder(dir / "data/Trash/files"); }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
  Progress progress;
  UnzipService unzip;
  UiText texts;
  std::string layouts;
  const std::vector<std::string> before = {"galaga/galaga.lay=galaga's own", "pacman/mine.txt=the user's note",
                                           "pacman/pacman.lay=old pacman"};
};

TEST_F(LayoutInstallTest, AnUnsoundZipLeavesTheLayoutsFolderAsItWas) {
  CraftedEntry sound{"pacman/pacman.lay", "new pacman"};
  CraftedEntry huge{"pacman/huge.png", "small"};
  huge.declaredSize = kLayoutZipOutputLimit + 1;
  CraftedEntry badCrc{"pacman/art.png", "picture"};
  badCrc.crc = 1234;
  struct Case {
    const char* name;
    std::vector<CraftedEntry> entries;
    const char* because;  // a piece of the reason given
  } cases[] = {
      {"a parent reference", {sound, {"../escaped.lay", "x"}}, "escaped.lay"},
      {"an absolute name", {sound, {"/tmp/absolute.lay", "x"}}, "absolute.lay"},
      {"another layout's folder", {sound, {"galaga/galaga.lay", "overwritten"}}, "galaga"},
      {"a loose file beside the folder", {sound, {"readme.txt", "x"}}, "readme.txt"},
      {"a damaged entry", {sound, badCrc}, "art.png"},
      {"more than the output limit", {sound, huge}, "Erreur"},
      {"nothing at all", {}, "no layout"},
      {"a file where a folder is", {{"pacman/pacman.lay/inner.txt", "x"}}, "is a file where the zip has a folder"},
  };
  for (const Case& c : cases) {
    LayoutInstall installed = InstallLayoutZip(unzip, Zip(c.entries), layouts, "pacman");
    EXPECT_FALSE(installed) << c.name;
    EXPECT_NE(installed.error.find(c.because), std::string::npos) << c.name << ": " << installed.error;
    EXPECT_EQ(LayoutFiles(), before) << c.name;
    EXPECT_TRUE(OwnFolders().empty()) << c.name;
    EXPECT_FALSE(fs::exists(dir / "escaped.lay")) << c.name;
    EXPECT_FALSE(fs::exists("/tmp/absolute.lay")) << c.name;
    EXPECT_TRUE(unzip.ReaderErrors.empty()) << c.name;
  }
}

TEST_F(LayoutInstallTest, ASoundZipIsMergedIntoItsOwnFolder) {
  // The vertical layout of pacman installs into "pacman", its folder spelt in any case.
  LayoutInstall installed = InstallLayoutZip(
      unzip, Zip({{"PACMAN/pacman.lay", "new pacman"}, {"PACMAN/art/back.png", "back"}}), layouts, "pacman");
  ASSERT_TRUE(installed) << installed.error;
  EXPECT_EQ(LayoutFiles(),
            (std::vector<std::string>{"galaga/galaga.lay=galaga's own", "pacman/art/back.png=back",
                                      "pacman/mine.txt=the user's note", "pacman/pacman.lay=new pacman"}));
  EXPECT_TRUE(OwnFolders().empty());
}

TEST_F(LayoutInstallTest, ThePackMayHoldManyLayoutsButNotTooMuch) {
  ASSERT_TRUE(InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}, {"frogger/frogger.lay", "f"}}), layouts, ""));
  EXPECT_EQ(dir.Read("layouts/dkong/dkong.lay"), "d");
  EXPECT_EQ(dir.Read("layouts/frogger/frogger.lay"), "f");

  CraftedEntry huge{"mario/huge.png", "small"};
  huge.declaredSize = kLayoutPackOutputLimit + 1;
  LayoutInstall refused = InstallLayoutZip(unzip, Zip({{"mario/mario.lay", "m"}, huge}), layouts, "");
  EXPECT_FALSE(refused);
  EXPECT_FALSE(fs::exists(dir / "layouts/mario"));
}

TEST_F(LayoutInstallTest, ADownloadedZipIsDeletedWhenItsInstallFailsAndOnlyWhenAskedOtherwise) {
  struct Case {
    std::vector<CraftedEntry> entries;
    bool deleteAfter;
    bool installs;
    bool zipStays;
  } cases[] = {
      {{{"pacman/pacman.lay", "new"}}, false, true, true},
      {{{"pacman/pacman.lay", "new"}}, true, true, false},
      {{{"pacman/pacman.lay", "new"}, {"../x", "x"}}, false, false, false},
      {{{"galaga/galaga.lay", "new"}}, false, false, false},
  };
  for (const Case& c : cases) {
    std::string zip = Zip(c.entries);
    LayoutInstall installed = InstallDownloadedLayout(unzip, zip, layouts, "pacman", c.deleteAfter);
    EXPECT_EQ(static_cast<bool>(installed), c.installs) << installed.error;
    EXPECT_EQ(fs::exists(zip), c.zipStays) << installed.error;
    if (!c.installs) {
      EXPECT_NE(installed.error.find(zip + " deleted"), std::string::npos) << installed.error;
    }
  }
}

TEST_F(LayoutInstallTest, ACancelledInstallKeepsTheLayoutsAsTheyWereAndTheZip) {
  std::string zip = Zip({{"pacman/pacman.lay", "new"}, {"pacman/more.png", "more"}});
  progress.CancelRequested = true;
  LayoutInstall installed = InstallDownloadedLayout(unzip, zip, layouts, "pacman", true);
  EXPECT_FALSE(installed);
  EXPECT_TRUE(fs::exists(zip));
  EXPECT_EQ(LayoutFiles(), before);
  EXPECT_TRUE(OwnFolders().empty());
}

TEST_F(LayoutInstallTest, AZipWhoseOwnEntriesClashByCaseInstallsNothing) {
  struct Case {
    const char* name;
    std::vector<CraftedEntry> entries;
    const char* layoutFolder;
    const char* because;
  } cases[] = {
      {"a file where the zip has a folder",
       {{"pacman/art.png", "picture"}, {"PACMAN/ART.PNG/x.txt", "x"}},
       "pacman",
       "ART.PNG"},
      {"two files of one name", {{"pacman/new.lay", "one"}, {"PACMAN/NEW.LAY", "two"}}, "pacman", "NEW.LAY"},
      {"in the pack", {{"dkong/dkong.lay", "d"}, {"DKONG/DKONG.LAY/x.txt", "x"}}, "", "DKONG.LAY"},
  };
  for (const Case& c : cases) {
    LayoutInstall installed = InstallLayoutZip(unzip, Zip(c.entries), layouts, c.layoutFolder);
    EXPECT_FALSE(installed) << c.name;
    EXPECT_NE(installed.error.find(c.because), std::string::npos) << c.name << ": " << installed.error;
    EXPECT_EQ(LayoutFiles(), before) << c.name;
    EXPECT_FALSE(fs::exists(dir / "layouts/dkong")) << c.name;
  }
  // Folders of one name in two spellings are one folder, as where the zip was made.
  ASSERT_TRUE(InstallLayoutZip(unzip, Zip({{"PACMAN/a.lay", "a"}, {"pacman/art/b.png", "b"}}), layouts, "pacman"));
  EXPECT_EQ(dir.Read("layouts/pacman/a.lay"), "a");
  EXPECT_EQ(dir.Read("layouts/pacman/art/b.png"), "b");
}

TEST_F(LayoutInstallTest, LayoutsWhoseOldFoldersCannotBeKeptAreNotInstalledAtAll) {
  // A trash that cannot take the old layout (a full disk) must not leave half
  // of the new one in place: some files new, some old.
  dir.Write("data/Trash", "a file where the trash would be");
  std::vector<CraftedEntry> layout = {{"pacman/pacman.lay", "new pacman"}};
  for (int i = 0; i < 20; ++i) layout.push_back({"pacman/new" + std::to_string(i) + ".png", "new"});
  std::vector<CraftedEntry> pack = layout;
  pack.push_back({"galaga/galaga.lay", "new galaga"});
  pack.push_back({"dkong/dkong.lay", "new dkong"});
  for (const auto& [entries, layoutFolder] : {std::pair{layout, "pacman"}, std::pair{pack, ""}}) {
    LayoutInstall installed = InstallLayoutZip(unzip, Zip(entries), layouts, layoutFolder);
    EXPECT_FALSE(installed);
    EXPECT_NE(installed.error.find("trash"), std::string::npos) << installed.error;
    EXPECT_EQ(LayoutInstallNotice(installed, texts), texts(TextId::LayoutTrashRefused));
    EXPECT_EQ(LayoutFiles(), before) << layoutFolder;
    EXPECT_EQ(testing::FilesUnder(dir / "layouts").size(), before.size()) << "nothing set aside is left";
  }
}

// The install works under a name of its own run's: a user's item of the older
// fixed name is never touched nor in the way, and a zip may not bring a layout
// under the install's names.
TEST_F(LayoutInstallTest, TheInstallsOwnFolderNamesAreNeverTakenFromTheUserNorFromAZip) {
  const std::string older = kLayoutStagingName;
  struct Case {
    const char* name;
    std::string userFile;  // beside the layouts, "" for none
    std::vector<CraftedEntry> entries;
  } cases[] = {
      {"a user's file of the older name", older, {{"pacman/pacman.lay", "new"}}},
      {"a user's folder of the older name, marked", older + "/" + kLayoutStagingMark, {{"pacman/pacman.lay", "new"}}},
      {"a pack entry under the older name", "", {{"dkong/dkong.lay", "d"}, {older + "/x.lay", "x"}}},
      {"a pack entry under a staging folder's name",
       "",
       {{"dkong/dkong.lay", "d"}, {older + "-12-0a1b2c3d-0/x.lay", "x"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = before;
    if (!c.userFile.empty()) {
      dir.Write("layouts/" + c.userFile, "the user's own");
      expected.push_back(c.userFile + "=the user's own");
      expected.push_back("pacman/pacman.lay=new");
      std::erase(expected, "pacman/pacman.lay=old pacman");
      std::sort(expected.begin(), expected.end());
    }
    LayoutInstall installed = InstallLayoutZip(unzip, Zip(c.entries), layouts, c.userFile.empty() ? "" : "pacman");
    EXPECT_EQ(static_cast<bool>(installed), !c.userFile.empty()) << c.name << ": " << installed.error;
    if (c.userFile.empty()) {
      EXPECT_NE(installed.error.find(kLayoutStagingName), std::string::npos) << c.name << ": " << installed.error;
      EXPECT_NE(LayoutInstallNotice(installed, texts).find("layout.zip"), std::string::npos) << c.name;
    }
    EXPECT_EQ(LayoutFiles(), expected) << c.name;
    EXPECT_FALSE(fs::exists(dir / "layouts/dkong")) << c.name;
    std::vector<std::string> left = OwnFolders();
    std::erase(left, older);
    EXPECT_TRUE(left.empty()) << c.name << ": " << left.front();
    std::error_code ec;
    fs::remove_all(dir / "layouts" / older, ec);
    fs::remove_all(dir / "layouts/pacman", ec);
    dir.Write("layouts/pacman/pacman.lay", "old pacman");
    dir.Write("layouts/pacman/mine.txt", "the user's note");
    fs::remove_all(dir / "data", ec);
  }
}

// Another install into the same layouts folder that is under way holds the lock
// on its staging folder's mark, whatever state folder its run keeps: this one
// stops and leaves it be, and the other then installs whole. An install that
// is over blocks nothing, and what it left is its own record's to clear.
TEST_F(LayoutInstallTest, AnInstallNeverMeetsAnotherUnderWayWhateverStateFolderItKeeps) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  int toOther[2];
  int fromOther[2];
  ASSERT_EQ(::pipe(toOther), 0);
  ASSERT_EQ(::pipe(fromOther), 0);
  std::fflush(nullptr);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // A run of a second program folder, with a state folder of its own: it
    // waits for the go-ahead once its staging folder stands.
    ::setenv("XDG_STATE_HOME", (dir / "other-state").c_str(), 1);
    const auto wait = [&](const fs::path&, bool in) {
      if (in) return;
      char byte = 0;
      (void)!::write(fromOther[1], "s", 1);
      (void)!::read(toOther[0], &byte, 1);
    };
    LayoutInstall done = InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "theirs"}}), layouts, "pacman", wait);
    ::_exit(done ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(fromOther[0], &byte, 1), 1) << "the other install set pacman aside";
  ASSERT_TRUE(HasOwnFolder(dir / "layouts", kLayoutStagingName));

  LayoutInstall installed = InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "mine"}}), layouts, "pacman");
  EXPECT_FALSE(installed);
  EXPECT_EQ(LayoutInstallNotice(installed, texts), layouts + texts(TextId::LayoutInstallUnderWay)) << installed.error;
  EXPECT_TRUE(HasOwnFolder(dir / "layouts", kLayoutStagingName)) << "the other's folder stays";

  ASSERT_EQ(::write(toOther[1], "g", 1), 1);
  int status = 0;
  while (::waitpid(other, &status, 0) < 0) {}
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other install went in whole";
  EXPECT_EQ(dir.Read("layouts/pacman/pacman.lay"), "theirs");
  EXPECT_TRUE(OwnFolders().empty());
  for (int fd : {toOther[0], toOther[1], fromOther[0], fromOther[1]}) ::close(fd);

  // A staging folder whose install is over, recorded in no state folder this
  // run reads: it blocks nothing, and stays as it was.
  const std::string ended = std::string("layouts/") + kLayoutStagingName + "-12-0a1b2c3d-0";
  dir.Write(ended + "/" + kLayoutStagingMark, "");
  dir.Write(ended + "/zip/dkong/half.lay", "half");
  installed = InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong");
  EXPECT_TRUE(installed) << installed.error;
  EXPECT_EQ(dir.Read("layouts/dkong/dkong.lay"), "d");
  EXPECT_EQ(dir.Read(ended + "/zip/dkong/half.lay"), "half");
}

// What the staging steps of the install under test meet: another run's look
// holding a shared lock on its mark, and a second install started as it looks.
struct StagingMeeting {
  bool lookHoldsMark = false;    // a look holds the mark as it is written
  bool lookEndsAtRetry = false;  // and lets it go once the install tries again
  platform::OwnedFd look;
  std::function<void()> secondInstall;
  bool looked = false;
};
StagingMeeting* meeting = nullptr;

void MeetAtStagingStep(test_seam::StagingStep step, const fs::path& root) {
  switch (step) {
    case test_seam::StagingStep::kMarked:
      if (!meeting->lookHoldsMark) return;
      meeting->look = platform::OwnedFd(::open((root / kLayoutStagingMark).c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_TRUE(meeting->look);
      ASSERT_EQ(::flock(meeting->look.get(), LOCK_SH | LOCK_NB), 0);
      return;
    case test_seam::StagingStep::kLocking:
      if (meeting->lookEndsAtRetry) meeting->look = {};
      return;
    case test_seam::StagingStep::kLooking:
      meeting->looked = true;
      test_seam::atStagingStep = nullptr;  // the second install is met by nothing
      meeting->secondInstall();
      test_seam::atStagingStep = MeetAtStagingStep;
      return;
  }
}

TEST_F(LayoutInstallTest, AnInstallLooksForAnotherOnlyOnceItHoldsItsOwnLock) {
  struct Case {
    const char* what;
    bool lookHoldsMark;
    bool lookEndsAtRetry;
    bool firstGoesIn;
  } cases[] = {
      {"nothing in its way", false, false, true},
      {"another's look holds its mark an instant", true, true, true},
      {"its mark held beyond any look", true, false, false},
  };
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  const std::string second = dir.Write("downloads/second.zip",
                                       [] {
                                         CraftedZip zip;
                                         zip.entries = {{"pacman/pacman.lay", "second"}};
                                         return zip.Build();
                                       }())
                                 .string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("layouts/pacman/pacman.lay", "old pacman");
    StagingMeeting met{c.lookHoldsMark, c.lookEndsAtRetry, {}, {}, false};
    std::optional<LayoutInstall> secondDone;
    met.secondInstall = [&] { secondDone = InstallLayoutZip(unzip, second, layouts, "pacman"); };
    meeting = &met;
    test_seam::atStagingStep = MeetAtStagingStep;
    LayoutInstall first = InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "first"}}), layouts, "pacman");
    test_seam::atStagingStep = nullptr;
    meeting = nullptr;
    met.look = {};

    EXPECT_EQ(static_cast<bool>(first), c.firstGoesIn) << first.error;
    EXPECT_EQ(dir.Read("layouts/pacman/pacman.lay"), c.firstGoesIn ? "first" : "old pacman");
    EXPECT_TRUE(OwnFolders().empty());
    if (!c.firstGoesIn) {
      EXPECT_EQ(LayoutInstallNotice(first, texts), layouts + texts(TextId::LayoutInstallUnderWay)) << first.error;
      EXPECT_FALSE(met.looked) << "an install whose lock is not held looks for no other";
      continue;
    }
    // Started as the first looked, the second saw the first's lock.
    ASSERT_TRUE(secondDone.has_value());
    EXPECT_FALSE(*secondDone);
    EXPECT_EQ(LayoutInstallNotice(*secondDone, texts), layouts + texts(TextId::LayoutInstallUnderWay))
        << secondDone->error;
  }
}

TEST_F(LayoutInstallTest, WhatAKilledInstallLeftIsPutRightByTheNextOne) {
  struct Case {
    const char* what;
    bool newIn;  // killed once a new layout stands, else once its old one is set aside
  } cases[] = {{"killed with an old layout set aside", false}, {"killed with a new layout in", true}};
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  const std::vector<std::string> installed = {"galaga/galaga.lay=new galaga", "pacman/mine.txt=the user's note",
                                              "pacman/pacman.lay=new pacman"};
  for (const Case& c : cases) {
    ASSERT_TRUE(testing::RunKilled([&] {
      const fs::path stoppedAt = dir / "stopped-at";
      const auto stopAt = [&](const fs::path& target, bool in) {
        if (in != c.newIn) return;
        (void)platform::WriteFileAtomically(stoppedAt, target.filename().string());
        ::raise(SIGKILL);
      };
      (void)InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "new pacman"}, {"galaga/galaga.lay", "new galaga"}}),
                             layouts, "", stopAt);
    })) << c.what;
    const std::string stopped = dir.Read("stopped-at");
    ASSERT_FALSE(stopped.empty()) << c.what;
    ASSERT_TRUE(HasOwnFolder(dir / "layouts", kLayoutStagingName)) << c.what;
    ASSERT_TRUE(HasOwnFolder(dir / "layouts", ".zentrova-old")) << c.what;

    ASSERT_TRUE(InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong")) << c.what;
    std::vector<std::string> expected = before;
    if (c.newIn) {
      // The layout that stood new keeps its place; its old one is in the trash under its own place.
      for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].starts_with(stopped + "/")) expected[i] = installed[i];
      }
      EXPECT_NE(dir.Read("data/Trash/info/" + stopped + ".trashinfo")
                    .find("\nPath=" + (dir / "layouts" / stopped).string() + "\n"),
                std::string::npos)
          << c.what;
    } else {
      EXPECT_TRUE(Trashed().empty()) << c.what;
    }
    expected.push_back("dkong/dkong.lay=d");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LayoutFiles(), expected) << c.what << ", stopped at " << stopped;
    EXPECT_TRUE(OwnFolders().empty()) << c.what;

    // The next case starts from the layouts as they were.
    fs::remove_all(dir / "layouts");
    fs::remove_all(dir / "data");
    fs::remove(dir / "stopped-at");
    dir.Write("layouts/galaga/galaga.lay", "galaga's own");
    dir.Write("layouts/pacman/pacman.lay", "old pacman");
    dir.Write("layouts/pacman/mine.txt", "the user's note");
  }
}

// The same on a stick that is unmounted after the kill and mounted again with
// another device number, as a FUSE stick gets when another disk took its own:
// the old layouts set aside come back, the install's own folders go, told by
// their names, which carry the run's tag, and the next install goes in.
TEST_F(LayoutInstallTest, WhatAKilledInstallLeftOnAStickMountedAgainIsPutRightByTheNextOne) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "layouts";
    const fs::path image = dir / "stick.img";
    fs::rename(dir / "layouts", dir / "layouts-before");
    std::optional<testing::NtfsMount> ntfs(std::in_place, image, stick);
    if (!ntfs->Mounted()) GTEST_SKIP() << "no NTFS stick through FUSE here: " << ntfs->Why();
    fs::copy(dir / "layouts-before", stick, fs::copy_options::recursive);
    ASSERT_TRUE(testing::RunKilled([&] {
      const auto stopAt = [&](const fs::path&, bool in) {
        if (!in) ::raise(SIGKILL);
      };
      (void)InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "new pacman"}}), layouts, "", stopAt);
    }));
    ASSERT_TRUE(HasOwnFolder(stick, kLayoutStagingName));
    ASSERT_TRUE(HasOwnFolder(stick, ".zentrova-old"));
    ASSERT_FALSE(fs::exists(stick / "pacman")) << "set aside when killed";

    struct stat was {};
    ASSERT_EQ(::stat(stick.c_str(), &was), 0);
    ntfs.reset();
    const std::unique_ptr<testing::FuseStick> again =
        testing::MountAgainUnderAnotherNumber(mounts, stick, was.st_dev, {"lowntfs-3g", "ntfs-3g"},
                                              {"lowntfs-3g", {"-o", "ignore_case", image.string(), stick.string()}});
    ASSERT_TRUE(again && again->Mounted()) << (again ? again->Why() : "no other device number came");

    LayoutInstall installed = InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong");
    ASSERT_TRUE(installed) << installed.error;
    std::vector<std::string> files;
    for (const std::string& file : LayoutFiles()) {
      if (!file.starts_with(".Trash")) files.push_back(file);
    }
    std::vector<std::string> expected = before;
    expected.push_back("dkong/dkong.lay=d");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(OwnFolders(stick).empty()) << OwnFolders(stick).front();
  });
}

// Killed in the instant after it made one of its own folders, before the record
// knew the folder's device and inode: the next install clears it all the same.
TEST_F(LayoutInstallTest, AnInstallKilledAsItMadeItsOwnFolderLeavesNothingAfterTheNextOne) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  for (const char* folder : {kLayoutStagingName, ".zentrova-old"}) {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(testing::RunKilled([&] {
      static std::string killAt;
      killAt = std::string(folder) + "-";
      platform::test_seam::beforeTemporaryIdentified = [](const std::string& name) {
        if (name.starts_with(killAt)) ::raise(SIGKILL);
      };
      (void)InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "new pacman"}}), layouts, "");
    }));
    ASSERT_TRUE(HasOwnFolder(dir / "layouts", folder));
    for (const std::string& made : OwnFolders()) {
      if (made.starts_with(std::string(folder) + "-")) {
        ASSERT_TRUE(fs::is_empty(dir / "layouts" / made)) << "killed as it was made";
      }
    }

    EXPECT_TRUE(InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong"));
    std::vector<std::string> expected = before;
    expected.push_back("dkong/dkong.lay=d");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LayoutFiles(), expected);
    EXPECT_TRUE(OwnFolders().empty());
    for (const auto& entry : fs::directory_iterator(dir / "layouts")) {
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
      if (entry.path().filename().string()[0] == '.') fs::remove_all(entry.path());  // each case on its own
    }
    fs::remove_all(dir / "layouts/dkong");
  }
}

TEST_F(LayoutInstallTest, ALocalFaultKeepsTheDownloadedZipAndSaysWhy) {
  dir.Write("not-a-folder", "a file");
  struct Case {
    const char* name;
    std::vector<CraftedEntry> entries;
    std::string layoutsFolder;
    const char* because;
    std::string notice;
  } cases[] = {
      {"no layouts folder",
       {{"pacman/pacman.lay", "new"}},
       "",
       "no layouts folder",
       texts(TextId::LayoutsFolderNotSet)},
      {"a clash with the user's files",
       {{"pacman/pacman.lay/inner.txt", "x"}},
       layouts,
       "pacman.lay",
       (dir / "layouts/pacman/pacman.lay").string() + texts(TextId::LayoutInstallClash)},
      {"a folder that cannot be written",
       {{"pacman/pacman.lay", "new"}},
       (dir / "not-a-folder/layouts").string(),
       "not-a-folder",
       (dir / "not-a-folder/layouts").string() + texts(TextId::LayoutsFolderCannotBeWrittenSystemSays) +
           SystemErrorWords(UiLanguage::English, ENOTDIR)},
  };
  for (const Case& c : cases) {
    for (bool deleteAfter : {false, true}) {
      std::string zip = Zip(c.entries);
      LayoutInstall installed = InstallDownloadedLayout(unzip, zip, c.layoutsFolder, "pacman", deleteAfter);
      EXPECT_FALSE(installed) << c.name;
      EXPECT_TRUE(fs::exists(zip)) << c.name << ": " << installed.error;
      EXPECT_NE(installed.error.find(c.because), std::string::npos) << c.name << ": " << installed.error;
      EXPECT_NE(installed.error.find(zip + " kept"), std::string::npos) << c.name << ": " << installed.error;
      EXPECT_EQ(LayoutInstallNotice(installed, texts), c.notice) << c.name;
      EXPECT_EQ(LayoutFiles(), before) << c.name;
    }
  }
}

// A stick that fills as the zip is unpacked is at fault, not the zip: the zip
// stays, deleted when done or not, and the notice names the system's reason in
// the interface's language. A damaged zip still goes.
TEST_F(LayoutInstallTest, AFullDiskKeepsTheDownloadedZipAndNamesTheSystemsReason) {
  CraftedEntry damaged{"pacman/pacman.lay", "new"};
  damaged.crc = 1234;
  struct Case {
    const char* name;
    std::vector<CraftedEntry> entries;
    bool deleteAfter;
    bool zipStays;
  } cases[] = {
      {"a full stick", {{"pacman/pacman.lay", "new"}, {"pacman/back.png", std::string(256 << 10, 'b')}}, false, true},
      {"a full stick, deleted when done", {{"pacman/back.png", std::string(256 << 10, 'b')}}, true, true},
      {"a damaged zip", {damaged}, false, false},
  };
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "stick";
    ASSERT_TRUE(mounts.NewDisk(stick, "size=64k"));
    const std::string stickLayouts = (stick / "layouts").string() + "/";
    for (const Case& c : cases) {
      const std::string zip = Zip(c.entries);
      LayoutInstall installed = InstallDownloadedLayout(unzip, zip, stickLayouts, "pacman", c.deleteAfter);
      EXPECT_FALSE(installed) << c.name;
      EXPECT_EQ(fs::exists(zip), c.zipStays) << c.name << ": " << installed.error;
      EXPECT_FALSE(fs::exists(stick / "layouts/pacman")) << c.name;
      EXPECT_TRUE(OwnFolders(stick / "layouts").empty()) << c.name;
      if (!c.zipStays) {
        EXPECT_EQ(installed.fault, LayoutInstallFault::kZip) << c.name;
        EXPECT_NE(installed.error.find(zip + " deleted"), std::string::npos) << c.name << ": " << installed.error;
        continue;
      }
      EXPECT_EQ(installed.fault, LayoutInstallFault::kLocal) << c.name;
      EXPECT_NE(installed.error.find("(" + platform::EnglishErrorWords(ENOSPC) + ")"), std::string::npos)
          << c.name << ": " << installed.error;
      EXPECT_NE(installed.error.find(zip + " kept"), std::string::npos) << c.name << ": " << installed.error;
      for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
        const UiText worded = testing::BuiltInTexts(language);
        EXPECT_EQ(LayoutInstallNotice(installed, worded),
                  stickLayouts + worded(TextId::LayoutsDiskRefusedZipFiles) + SystemErrorWords(language, ENOSPC))
            << c.name;
      }
    }
  });
}

// A zip whose own disk fails as it is read proves nothing against the zip: it
// stays, even when it was to be deleted, the layouts are as they were, and the
// notice names the zip and the system's reason in the interface's language.
TEST_F(LayoutInstallTest, AZipItsDiskWillNotReadIsKeptAndNamedWithTheSystemsReason) {
  std::mt19937 noise(7);
  std::string picture(6 << 20, '\0');
  for (char& byte : picture) byte = static_cast<char>(noise());
  CraftedZip zip;
  zip.entries = {{"pacman/pacman.lay", "new"}, {"pacman/back.png", picture}};
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    std::string why;
    auto stick =
        testing::WriteOnAFailingDisk(dir / "stick.img", dir / "stick", "layout.zip", zip.Build(), 4 << 20, why);
    if (!stick) GTEST_SKIP() << why;
    const std::string zipPath = (dir / "stick/layout.zip").string();
    LayoutInstall installed = InstallDownloadedLayout(unzip, zipPath, layouts, "pacman", true);
    EXPECT_FALSE(installed);
    EXPECT_EQ(installed.fault, LayoutInstallFault::kLocal) << installed.error;
    EXPECT_TRUE(fs::exists(zipPath)) << installed.error;
    EXPECT_NE(installed.error.find("(" + platform::EnglishErrorWords(EIO) + ")"), std::string::npos) << installed.error;
    EXPECT_EQ(LayoutFiles(), before);
    for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
      const UiText worded = testing::BuiltInTexts(language);
      EXPECT_EQ(LayoutInstallNotice(installed, worded),
                zipPath + worded(TextId::ZipCannotBeRead) + SystemErrorWords(language, EIO));
    }
  });
}

// Entries of the zip that clash with one another, a file where another entry
// needs a folder in either order, are the zip's fault, not the layouts
// folder's: the downloaded zip goes, and the layouts are as they were.
TEST_F(LayoutInstallTest, AZipWhoseEntriesClashWithOneAnotherIsTheZipsFault) {
  const struct {
    const char* what;
    std::vector<CraftedEntry> entries;
  } cases[] = {
      {"a file, then a file below it", {{"pacman/pacman.lay", "new"}, {"pacman/pacman.lay/x.png", "x"}}},
      {"a file below, then the file", {{"pacman/art/x.png", "x"}, {"pacman/art", "a file"}}},
  };
  for (const auto& c : cases) {
    const std::string zip = Zip(c.entries);
    LayoutInstall installed = InstallDownloadedLayout(unzip, zip, layouts, "pacman", false);
    EXPECT_FALSE(installed) << c.what;
    EXPECT_EQ(installed.fault, LayoutInstallFault::kZip) << c.what << ": " << installed.error;
    EXPECT_NE(installed.error.find("Erreur 24"), std::string::npos) << c.what << ": " << installed.error;
    EXPECT_FALSE(fs::exists(zip)) << c.what;
    EXPECT_EQ(LayoutFiles(), before) << c.what;
    EXPECT_TRUE(OwnFolders().empty()) << c.what;
  }
}

// A layouts folder where the install cannot make its own folder (a disk out of
// inodes), or where moving a layout in fails, keeps the zip, and the notice
// names the system's reason in the interface's language.
TEST_F(LayoutInstallTest, ALayoutsFolderThatRefusesTheInstallsWorkIsNamedWithTheSystemsReason) {
  const std::string zip = Zip({{"pacman/pacman.lay", "new pacman"}});
  const auto expectNotice = [&](const LayoutInstall& installed, const std::string& folder, int err) {
    EXPECT_FALSE(installed);
    EXPECT_EQ(installed.fault, LayoutInstallFault::kLocal) << installed.error;
    EXPECT_TRUE(fs::exists(zip)) << installed.error;
    for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
      const UiText worded = testing::BuiltInTexts(language);
      const std::string notice = LayoutInstallNotice(installed, worded);
      EXPECT_TRUE(notice.starts_with(folder + worded(TextId::LayoutsFolderCannotBeWrittenSystemSays))) << notice;
      EXPECT_NE(notice.find(SystemErrorWords(language, err)), std::string::npos) << notice;
    }
  };

  // A staged layout that is gone when its turn to move in comes: the rename fails.
  const auto takeTheStagedLayout = [&](const fs::path& target, bool newIn) {
    if (newIn) return;
    for (const std::string& own : OwnFolders()) {
      if (own.starts_with(kLayoutStagingName)) {
        fs::rename(dir / "layouts" / own / "zip" / target.filename(), dir / "taken");
      }
    }
  };
  LayoutInstall swapped = InstallLayoutZip(unzip, zip, layouts, "pacman", takeTheStagedLayout);
  expectNotice(swapped, layouts, ENOENT);
  EXPECT_EQ(LayoutFiles(), before);
  EXPECT_TRUE(OwnFolders().empty());

  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "stick";
    ASSERT_TRUE(mounts.NewDisk(stick, "size=1m,nr_inodes=16,mode=0755"));
    fs::create_directories(stick / "layouts");
    ASSERT_TRUE(testing::UseUpInodes(stick));
    const std::string stickLayouts = (stick / "layouts").string() + "/";
    expectNotice(InstallDownloadedLayout(unzip, zip, stickLayouts, "pacman", true), stickLayouts, ENOSPC);
    EXPECT_TRUE(fs::is_empty(stick / "layouts"));
  });
}

TEST_F(LayoutInstallTest, EveryByteOfTheLayoutsFolderIsFoundAfterAnInstallThatReplacesALayout) {
  dir.Write("layouts/readme.txt", "the user's loose file");
  dir.Write("layouts/old-pack.zip", "an archive the user keeps");
  dir.Write("layouts/pacman/art/back.png", "old back");
  std::map<std::string, std::string> old = testing::FilesUnder(dir / "layouts");
  LayoutInstall installed = InstallLayoutZip(
      unzip, Zip({{"pacman/pacman.lay", "new pacman"}, {"pacman/art/back.png", "new back"}}), layouts, "pacman");
  ASSERT_TRUE(installed) << installed.error;
  std::map<std::string, std::string> now = testing::FilesUnder(dir / "layouts");
  std::map<std::string, std::string> trashed = Trashed();
  auto inTrash = [&trashed](const std::string& name, const std::string& bytes) {
    for (const auto& [trashedName, trashedBytes] : trashed) {
      if (trashedBytes == bytes && fs::path(trashedName).filename() == fs::path(name).filename()) return true;
    }
    return false;
  };
  for (const auto& [name, bytes] : old) {
    EXPECT_TRUE((now.count(name) && now[name] == bytes) || inTrash(name, bytes)) << name << " held \"" << bytes << "\"";
  }
  EXPECT_EQ(now["pacman/pacman.lay"], "new pacman");
  EXPECT_EQ(now["pacman/art/back.png"], "new back");
  EXPECT_EQ(now["pacman/mine.txt"], "the user's note");
  // The old layout is in the trash whole, under its own name.
  EXPECT_EQ(trashed["pacman/pacman.lay"], "old pacman");
  EXPECT_EQ(trashed["pacman/mine.txt"], "the user's note");
}

}  // namespace
}  // namespace zentrova
