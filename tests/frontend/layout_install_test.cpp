#include "frontend/layout_install.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "platform/run_record.h"
#include "settings/settings_store.h"
#include "support/forked_run.h"
#include "support/ntfs_mount.h"
#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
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
    EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName)) << c.name;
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
  EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName));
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
  EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName));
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

TEST_F(LayoutInstallTest, TheInstallsOwnFolderNameIsNeverTakenFromTheUserNorFromAZip) {
  struct Case {
    const char* name;
    std::string userFile;  // beside the layouts, "" for none
    std::vector<CraftedEntry> entries;
  } cases[] = {
      {"a user's file of that name", kLayoutStagingName, {{"pacman/pacman.lay", "new"}}},
      {"a user's folder of that name", std::string(kLayoutStagingName) + "/notes.txt", {{"pacman/pacman.lay", "new"}}},
      {"a pack entry under that name",
       "",
       {{"dkong/dkong.lay", "d"}, {std::string(kLayoutStagingName) + "/x.lay", "x"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = before;
    if (!c.userFile.empty()) {
      dir.Write("layouts/" + c.userFile, "the user's own");
      expected.push_back(c.userFile + "=the user's own");
      std::sort(expected.begin(), expected.end());
    }
    LayoutInstall installed = InstallLayoutZip(unzip, Zip(c.entries), layouts, c.userFile.empty() ? "" : "pacman");
    EXPECT_FALSE(installed) << c.name;
    EXPECT_NE(installed.error.find(kLayoutStagingName), std::string::npos) << c.name << ": " << installed.error;
    std::string notice = LayoutInstallNotice(installed, texts);
    EXPECT_NE(notice.find(c.userFile.empty() ? "layout.zip" : (dir / "layouts" / kLayoutStagingName).string()),
              std::string::npos)
        << c.name << ": " << notice;
    EXPECT_EQ(LayoutFiles(), expected) << c.name;
    EXPECT_FALSE(fs::exists(dir / "layouts/dkong")) << c.name;
    std::error_code ec;
    fs::remove_all(dir / "layouts" / kLayoutStagingName, ec);
  }
  // The program's mark in it, and the record of a run that is alive names it:
  // another install under way works there, and it is left to it.
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  const std::string staged = std::string("layouts/") + kLayoutStagingName;
  dir.Write(staged + "/" + kLayoutStagingMark, "");
  dir.Write(staged + "/zip/pacman/half.lay", "half");
  {
    testing::LiveRun other([&] {
      platform::RecordedItem* named = new platform::RecordedItem(platform::RecordMaking(dir / staged));
      struct stat st {};
      if (::lstat((dir / staged).c_str(), &st) != 0 || !named->Made(st)) ::_exit(1);
    });
    ASSERT_TRUE(other.Started());
    LayoutInstall installed = InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong");
    EXPECT_FALSE(installed);
    EXPECT_NE(installed.error.find("another run"), std::string::npos) << installed.error;
    EXPECT_EQ(dir.Read(staged + "/zip/pacman/half.lay"), "half");
    EXPECT_FALSE(fs::exists(dir / "layouts/dkong"));
  }
  // Named by no live run's record (an install that is over, its stick numbered
  // anew since, so that its record could not prove it): it blocks nothing, and
  // goes to the trash whole.
  for (const auto& record : fs::directory_iterator(dir / "state/zentrova")) fs::remove(record.path());
  LayoutInstall installed = InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong");
  EXPECT_TRUE(installed) << installed.error;
  EXPECT_EQ(dir.Read("layouts/dkong/dkong.lay"), "d");
  EXPECT_FALSE(fs::exists(dir / staged));
  EXPECT_EQ(Trashed()[std::string(kLayoutStagingName) + "/zip/pacman/half.lay"], "half");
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
    ASSERT_TRUE(fs::exists(dir / "layouts" / kLayoutStagingName)) << c.what;
    ASSERT_TRUE(fs::exists(dir / "layouts/.zentrova-old")) << c.what;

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
    EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName)) << c.what;
    EXPECT_FALSE(fs::exists(dir / "layouts/.zentrova-old")) << c.what;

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
// the old layouts set aside come back, the install's own folder that the
// record can no longer prove blocks nothing, and the next install goes in.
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
    ASSERT_TRUE(fs::exists(stick / kLayoutStagingName));
    ASSERT_TRUE(fs::exists(stick / ".zentrova-old"));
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
    EXPECT_FALSE(fs::exists(stick / kLayoutStagingName));
    EXPECT_FALSE(fs::exists(stick / ".zentrova-old"));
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
      killAt = folder;
      platform::test_seam::beforeTemporaryIdentified = [](const std::string& name) {
        if (name == killAt) ::raise(SIGKILL);
      };
      (void)InstallLayoutZip(unzip, Zip({{"pacman/pacman.lay", "new pacman"}}), layouts, "");
    }));
    ASSERT_TRUE(fs::is_empty(dir / "layouts" / folder)) << "killed as it was made";

    EXPECT_TRUE(InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}}), layouts, "dkong"));
    std::vector<std::string> expected = before;
    expected.push_back("dkong/dkong.lay=d");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LayoutFiles(), expected);
    EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName));
    EXPECT_FALSE(fs::exists(dir / "layouts/.zentrova-old"));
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
       (dir / "not-a-folder/layouts").string() + texts(TextId::LayoutsFolderCannotBeWritten)},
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
