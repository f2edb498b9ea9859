// What the start-up clearing does with an entry whose item it cannot look at
// where it was recorded. While the disk the item's folder lay on is away (a
// stick unplugged: its mount point bare), or the folder does not answer (closed
// to the user), the item may stand there still: the entry waits in its record,
// which is not written again, and the start that sees it again puts the item
// back or clears it. A folder gone from a disk that is there ends its entries.
// And a disk that numbers its items anew (a stick mounted again, a folder
// restored from a backup) still has its items cleared by what it keeps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk_uuid.h"
#include "platform/owned_fd.h"
#include "platform/recorded_folder.h"
#include "platform/run_record.h"
#include "platform/run_record_lines.h"
#include "platform/run_record_sweep.h"
#include "platform/tree_removal.h"
#include "support/as_nobody.h"
#include "support/disk_uuid_links.h"
#include "support/fat_mount.h"
#include "support/forked_run.h"
#include "support/ntfs_mount.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

enum class Kind { kTemporary, kMakingOnly, kSetAside, kHolder, kSetAsideInHolder };

struct KindCase {
  const char* what;
  Kind kind;
};

constexpr KindCase kKinds[] = {
    {"a temporary known by its device and inode", Kind::kTemporary},
    {"a temporary recorded as it was made", Kind::kMakingOnly},
    {"an old layout set aside", Kind::kSetAside},
    {"the folder that holds old layouts", Kind::kHolder},
    {"an old layout set aside and its holder", Kind::kSetAsideInHolder},
};

// How a run's record says where its items lay.
enum class Lines {
  kPlaced,  // as this version writes them: each entry with its place line
  kOlder,   // as older versions wrote them: no place line
};

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

std::string BytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A test's own run records folder and trash, and the layouts folder whose
// items an ended run recorded.
class RunRecordAwayTest : public ::testing::Test {
 protected:
  RunRecordAwayTest() { fs::create_directories(Records()); }

  fs::path Records() const { return dir / "state/zentrova"; }
  fs::path RecordFile() const { return Records() / ("4000000-0000000000000000" + std::string(kRunRecordSuffix)); }

  // Plants the item of `kind` in the existing folder `layouts` and the record
  // of an ended run that names it, its time set far back to show any write;
  // the paths of the entries' items as the clearing names them.
  std::vector<fs::path> PlantRecorded(Kind kind, const fs::path& layouts, Lines lines = Lines::kPlaced) {
    std::string text;
    std::vector<fs::path> items;
    auto record = [&](RecordedEntry entry, bool making, bool made) {
      const fs::path item = fs::path(entry.folder) / entry.name;
      items.push_back(item);
      struct stat folder {
      }, parent{};
      EXPECT_EQ(::stat(entry.folder.c_str(), &folder), 0);
      EXPECT_EQ(::stat((fs::path(entry.folder) / "..").c_str(), &parent), 0);
      entry.placed = lines == Lines::kPlaced;
      entry.folderDevice = static_cast<uint64_t>(folder.st_dev);
      entry.folderIsMountTop = folder.st_dev != parent.st_dev;
      // A temporary's lines as its run writes them: before it is made, then once it is.
      if (making) {
        RecordedEntry before = entry;
        before.identified = false;
        before.makingTime =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        text += EntryLine(before);
      }
      if (made) {
        const struct stat st = StatOf(item);
        entry.device = static_cast<uint64_t>(st.st_dev);
        entry.inode = static_cast<uint64_t>(st.st_ino);
        entry.type = st.st_mode & S_IFMT;
        text += EntryLine(entry);
      }
    };
    const std::string holder = (layouts / ".zentrova-old-4000000-0a1b2c3d-1").string();
    switch (kind) {
      case Kind::kTemporary:
        std::ofstream(layouts / ".default.lay.tmp-4000000-0a1b2c3d-0") << "half a layout";
        record({1, RecordedKind::kTemporary, 0, 0, layouts.string(), ".default.lay.tmp-4000000-0a1b2c3d-0", {}}, true,
               true);
        break;
      case Kind::kMakingOnly:
        std::ofstream(layouts / ".default.lay.tmp-4000000-0a1b2c3d-1").flush();
        record({1, RecordedKind::kTemporary, 0, 0, layouts.string(), ".default.lay.tmp-4000000-0a1b2c3d-1", {}}, true,
               false);
        break;
      case Kind::kSetAsideInHolder:
        fs::create_directories(holder);
        record({2, RecordedKind::kHolder, 0, 0, layouts.string(), ".zentrova-old-4000000-0a1b2c3d-1", {}}, true, true);
        [[fallthrough]];
      case Kind::kSetAside:
        fs::create_directories(holder);
        std::ofstream(holder + "/pacman.zip") << "the user's layout";
        record({1, RecordedKind::kSetAside, 0, 0, holder, "pacman.zip", (layouts / "pacman.zip").string()}, false,
               true);
        break;
      case Kind::kHolder:
        fs::create_directory(layouts / ".zentrova-old-4000000-0a1b2c3d-2");
        record({1, RecordedKind::kHolder, 0, 0, layouts.string(), ".zentrova-old-4000000-0a1b2c3d-2", {}}, true, true);
        break;
    }
    std::ofstream(RecordFile(), std::ios::binary) << text;
    const struct timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, RecordFile().c_str(), longAgo, 0), 0);
    return items;
  }

  SweptRuns Sweep() const {
    OwnedFd folder(::open(Records().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(folder) << Records();
    return folder ? SweepRunRecordsAt(folder.get(), nullptr, uuidLinks) : SweptRuns{};
  }

  // While the item's disk is away or its folder does not answer: its entries
  // stay, the items of `waiting` named, and the record is not written.
  void ExpectWaiting(const std::vector<fs::path>& waiting) {
    const struct stat before = StatOf(RecordFile());
    const std::string bytes = BytesOf(RecordFile());
    std::vector<std::string> named;
    for (const fs::path& item : waiting) named.push_back(item.string());
    std::sort(named.begin(), named.end());
    for (int start = 0; start < 2; ++start) {
      SweptRuns swept = Sweep();
      std::sort(swept.waiting.begin(), swept.waiting.end());
      EXPECT_EQ(swept.waiting, named) << "named for the user";
      EXPECT_EQ(swept.records, 0);
      EXPECT_EQ(swept.removed + swept.restored + swept.trashed, 0);
      EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
      EXPECT_TRUE(swept.unproven.empty()) << swept.unproven.front();
      const struct stat after = StatOf(RecordFile());
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "a record that only waits is not written";
      EXPECT_EQ(BytesOf(RecordFile()), bytes);
    }
  }

  // A sweep that leaves nothing of the record: nothing waits, failed or was
  // left unproven, and the record file is gone. What it did.
  SweptRuns SweepAll() {
    const SweptRuns swept = Sweep();
    EXPECT_TRUE(swept.waiting.empty()) << swept.waiting.front();
    EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
    EXPECT_TRUE(swept.unproven.empty()) << swept.unproven.front();
    EXPECT_EQ(swept.records, 1);
    EXPECT_FALSE(fs::exists(RecordFile()));
    return swept;
  }

  // Once the disk is there: the set-aside item has its name back, the
  // program's own items are gone, and so is the record.
  void ExpectCleared(Kind kind, const fs::path& layouts) {
    const SweptRuns swept = SweepAll();
    const bool setAside = kind == Kind::kSetAside || kind == Kind::kSetAsideInHolder;
    EXPECT_EQ(swept.restored, setAside ? 1 : 0);
    EXPECT_EQ(swept.removed, kind == Kind::kSetAside ? 0 : 1);
    if (setAside) {
      EXPECT_EQ(BytesOf(layouts / "pacman.zip"), "the user's layout");
      fs::remove(layouts / "pacman.zip");
    }
    // Unrecorded here: not the clearing's.
    if (kind == Kind::kSetAside) fs::remove(layouts / ".zentrova-old-4000000-0a1b2c3d-1");
    EXPECT_TRUE(fs::is_empty(layouts)) << "each case on its own";
  }

  // Once its folder is gone from a disk that is there: each entry is done,
  // without a word, and the record goes.
  void ExpectDone() {
    const SweptRuns swept = SweepAll();
    EXPECT_EQ(swept.removed + swept.restored + swept.trashed, 0);
  }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
  fs::path uuidLinks = kDiskUuidLinks;  // the folder of UUID links the clearing reads
};

TEST_F(RunRecordAwayTest, AnEntryWhoseFolderIsGoneFromADiskThatIsThereIsDone) {
  struct Gone {
    const char* what;
    bool byAFile;  // a file stands where the folder stood
  } const goneCases[] = {{"deleted", false}, {"replaced by a file", true}};
  for (const Lines lines : {Lines::kPlaced, Lines::kOlder}) {
    for (const Gone& gone : goneCases) {
      for (const KindCase& c : kKinds) {
        SCOPED_TRACE(std::string(c.what) + ", the folder " + gone.what +
                     (lines == Lines::kOlder ? ", recorded by an older run" : ""));
        const fs::path layouts = dir / "layouts";
        fs::create_directories(layouts);
        (void)PlantRecorded(c.kind, layouts, lines);
        fs::remove_all(layouts);
        if (gone.byAFile) std::ofstream(layouts) << "a file now";
        ExpectDone();
        fs::remove_all(layouts);
      }
    }
  }
}

// Closed: the folder cannot be opened. Listable but not searchable: it opens,
// yet a look-up in it fails with another error than "no such entry", which
// does not tell that the name is free.
TEST_F(RunRecordAwayTest, AnEntryWhoseFolderDoesNotAnswerWaitsUntilItDoes) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  struct Closing {
    const char* what;
    fs::perms perms;
  } const closings[] = {{"closed", fs::perms::none},
                        {"listable but not searchable", fs::perms::owner_read | fs::perms::owner_write}};
  const fs::path layouts = dir / "layouts";
  fs::create_directories(layouts);
  for (const Closing& closing : closings) {
    for (const KindCase& c : kKinds) {
      SCOPED_TRACE(std::string(c.what) + ", its folder " + closing.what);
      const std::vector<fs::path> items = PlantRecorded(c.kind, layouts);
      // All of it nobody's, who runs the clearing; the folder of the item named closed.
      for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        ASSERT_EQ(::lchown(entry.path().c_str(), testing::kNobody, testing::kNobody), 0) << entry.path();
      }
      ASSERT_EQ(::chown(dir.path().c_str(), testing::kNobody, testing::kNobody), 0);
      // With the set-aside item in its holder, the holder's own folder answers:
      // it waits with its item, unnamed, as it cannot go before it.
      const fs::path closed = items.back().parent_path();
      fs::permissions(closed, closing.perms);
      testing::AsNobody([&] { ExpectWaiting({items.back()}); });
      fs::permissions(closed, fs::perms::owner_all);
      testing::AsNobody([&] { ExpectCleared(c.kind, layouts); });
    }
  }
}

// A stick that is not plugged in leaves its mount point an empty folder of
// another disk: an item right in the stick's root, or in a folder on it, is
// not there. (The old layout is a file here: fusefat loses what a folder holds
// when it renames it to another.) Moved away and back, the stick keeps its
// device and inode numbers, as the same stick mounted again at the same place
// may.
TEST_F(RunRecordAwayTest, AnEntryOnAStickThatIsAwayWaitsUntilTheStickIsBack) {
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    const fs::path stick = dir / "stick";
    testing::FatMount fat(dir / "stick.img", stick);
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const fs::path away = dir / "away";
    fs::create_directories(away);
    for (const char* folder : {"layouts", ""}) {
      const fs::path layouts = *folder ? stick / folder : stick;
      fs::create_directories(layouts);
      for (const KindCase& c : kKinds) {
        SCOPED_TRACE(std::string(c.what) + (*folder ? ", in a folder of the stick" : ", in the stick's root"));
        const std::vector<fs::path> items = PlantRecorded(c.kind, layouts);
        ASSERT_EQ(::mount(stick.c_str(), away.c_str(), nullptr, MS_MOVE, nullptr), 0) << "the stick goes";
        ASSERT_TRUE(fs::is_empty(stick)) << "its mount point stands empty";
        ExpectWaiting(items);
        ASSERT_EQ(::mount(away.c_str(), stick.c_str(), nullptr, MS_MOVE, nullptr), 0) << "the stick comes back";
        ExpectCleared(c.kind, layouts);
      }
      if (*folder) fs::remove(layouts);
    }
  });
}

// Each item copied over itself: the same names and bytes, other inode numbers,
// as a folder restored from a backup has them.
TEST_F(RunRecordAwayTest, ItemsNumberedAnewAreStillClearedByWhatTheDiskKeeps) {
  const fs::path layouts = dir / "layouts";
  fs::create_directories(layouts);
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.what);
    for (const fs::path& item : PlantRecorded(c.kind, layouts)) {
      const fs::path copy = dir / "copy";
      fs::copy(item, copy, fs::copy_options::recursive);
      const ino_t before = StatOf(item).st_ino;
      fs::remove_all(item);
      fs::rename(copy, item);
      ASSERT_NE(StatOf(item).st_ino, before);
    }
    ExpectCleared(c.kind, layouts);
  }
}

// The stick unmounted and mounted again under another device number, as a FUSE
// stick gets when other disks were mounted meanwhile.
TEST_F(RunRecordAwayTest, AStickMountedAgainIsClearedThoughItNumbersItsItemsAnew) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "stick";
    const fs::path layouts = stick / "layouts";
    for (const KindCase& c : kKinds) {
      SCOPED_TRACE(c.what);
      const fs::path image = dir / (std::string("stick-") + std::to_string(static_cast<int>(c.kind)) + ".img");
      std::optional<testing::FatMount> fat(std::in_place, image, stick);
      if (!fat->Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat->Why();
      fs::create_directories(layouts);
      const std::vector<fs::path> items = PlantRecorded(c.kind, layouts);
      const dev_t device = StatOf(items[0]).st_dev;
      fat.reset();
      const std::unique_ptr<testing::FuseStick> again = testing::MountAgainUnderAnotherNumber(
          mounts, stick, device, {"fusefat", "fusefat"}, testing::FatMountStep(image, stick));
      ASSERT_TRUE(again && again->Mounted()) << (again ? again->Why() : "no other device number came");
      ASSERT_NE(StatOf(items[0]).st_dev, device) << "numbered anew";
      ExpectCleared(c.kind, layouts);
    }
  });
}

// An NTFS stick mounted again gets another device number yet keeps its inode
// numbers: an item of the program's there is still the one recorded, even
// under a name that tells nothing (the older form, without a run's tag).
TEST_F(RunRecordAwayTest, AnItemOfAStickMountedAgainThatKeptItsInodeNumberIsStillTheOneRecorded) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "stick";
    const fs::path image = dir / "stick.img";
    std::optional<testing::NtfsMount> ntfs(std::in_place, image, stick);
    if (!ntfs->Mounted()) GTEST_SKIP() << "no NTFS stick through FUSE here: " << ntfs->Why();
    std::ofstream(stick / ".default.lay.tmp-4000000-0a1b2c3d-0") << "half a layout";
    const struct stat was = StatOf(stick / ".default.lay.tmp-4000000-0a1b2c3d-0");
    RecordedEntry entry{1,        RecordedKind::kTemporary, static_cast<uint64_t>(was.st_dev),
                        static_cast<uint64_t>(was.st_ino), stick.string(), ".default.lay.tmp-4000000-0a1b2c3d-0", {}};
    entry.placed = true;
    entry.folderDevice = static_cast<uint64_t>(was.st_dev);
    entry.folderIsMountTop = true;
    entry.type = S_IFREG;
    std::ofstream(RecordFile(), std::ios::binary) << EntryLine(entry);
    ntfs.reset();
    const std::unique_ptr<testing::FuseStick> again =
        testing::MountAgainUnderAnotherNumber(mounts, stick, was.st_dev, {"lowntfs-3g", "ntfs-3g"},
                                              {"lowntfs-3g", {"-o", "ignore_case", image.string(), stick.string()}});
    ASSERT_TRUE(again && again->Mounted()) << (again ? again->Why() : "no other device number came");
    const struct stat now = StatOf(stick / ".default.lay.tmp-4000000-0a1b2c3d-0");
    ASSERT_NE(now.st_dev, was.st_dev);
    ASSERT_EQ(now.st_ino, was.st_ino);
    const SweptRuns swept = SweepAll();
    EXPECT_EQ(swept.removed, 1);
    EXPECT_FALSE(fs::exists(stick / ".default.lay.tmp-4000000-0a1b2c3d-0"));
  });
}

// Sets the time of the record file `recordFile` far back, to show any write.
void SetFarBack(const fs::path& recordFile) {
  const struct timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
  EXPECT_EQ(::utimensat(AT_FDCWD, recordFile.c_str(), longAgo, 0), 0);
}

// Gives the one record a killed run left in `records` the name `recordFile`,
// its time far back.
void NameTheKilledRunsRecord(const fs::path& records, const fs::path& recordFile) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(records)) files.push_back(entry.path());
  EXPECT_EQ(files.size(), 1u);
  if (files.size() == 1) fs::rename(files[0], recordFile);
  SetFarBack(recordFile);
}

// Adds `entry`, placed on its folder's disk, to the record file `recordFile`,
// by hand; its item the one at its name, or none.
void AppendToRecord(const fs::path& recordFile, RecordedEntry entry, mode_t type) {
  struct stat item {}, folder{};
  if (::lstat((fs::path(entry.folder) / entry.name).c_str(), &item) == 0) {
    entry.device = static_cast<uint64_t>(item.st_dev);
    entry.inode = static_cast<uint64_t>(item.st_ino);
  }
  entry.placed = true;
  entry.folderDevice = entry.device;
  if (::stat(entry.folder.c_str(), &folder) == 0) entry.folderDevice = static_cast<uint64_t>(folder.st_dev);
  entry.type = type;
  std::ofstream(recordFile, std::ios::app | std::ios::binary) << EntryLine(entry);
  SetFarBack(recordFile);
}

// The items of a run killed as it installed a layout into `layouts`: the
// temporary it was writing, the holder folder it made, and the user's old
// layout it set aside into that folder. Recorded as a run records them, its
// disks told by the UUID links in `links`; its record file then takes the
// name the fixture reads, its time far back to show any write.
struct KilledInstall {
  fs::path temporary;
  fs::path holder;
  fs::path aside;
};

KilledInstall RecordKilledInstall(const fs::path& layouts, const fs::path& links, const fs::path& records,
                                  const fs::path& recordFile) {
  const KilledInstall install{layouts / ".default.lay.tmp-4000000-0a1b2c3d-0",
                              layouts / ".zentrova-old-4000000-0a1b2c3d-1",
                              layouts / ".zentrova-old-4000000-0a1b2c3d-1/pacman.zip"};
  std::ofstream(layouts / "pacman.zip") << "the user's layout";
  EXPECT_TRUE(testing::RunKilled([&] {
    ::setenv("XDG_STATE_HOME", records.parent_path().c_str(), 1);
    test_seam::diskUuidLinks = links.c_str();
    // Entered, made, then known by its device and inode: whether the record took it.
    auto made = [](RecordedItem& item, const fs::path& path) {
      struct stat st {};
      return ::lstat(path.c_str(), &st) == 0 && item.Made(st) && item.recorded();
    };
    RecordedItem temporary = RecordMaking(install.temporary);
    std::ofstream(install.temporary) << "half a layout";
    const bool temporaryMade = made(temporary, install.temporary);
    RecordedItem holder = RecordHolderMaking(install.holder);
    fs::create_directory(install.holder);
    const bool holderMade = made(holder, install.holder);
    RecordedItem aside = RecordSetAside(layouts / "pacman.zip", install.aside);
    fs::rename(layouts / "pacman.zip", install.aside);
    if (temporaryMade && holderMade && aside.recorded()) ::raise(SIGKILL);
    ::_exit(1);
  })) << "killed with its items recorded";
  NameTheKilledRunsRecord(records, recordFile);
  return install;
}

// Two sticks at one mount folder under one device number, as the kernel gives
// a block device's number to whichever stick is in the slot (8:17 for
// whichever is /dev/sdb1), played by two folders of one small disk shown there
// in turn. The system lists the first stick's UUID for that number, then the
// other's, or none. While the other stands there, a killed run's entries on
// the first wait, whether their folder answers there or not, and the record
// stays as it was; once the first is back, they are cleared.
TEST_F(RunRecordAwayTest, AnEntryWaitsWhileAnotherStickOfItsDeviceNumberStandsAtItsMountFolder) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path sticks = dir / "sticks";
    ASSERT_TRUE(mounts.NewDisk(sticks));
    fs::create_directories(sticks / "first");
    fs::create_directories(sticks / "second");
    const fs::path stick = dir / "stick";
    testing::DiskUuidLinks links(dir / "dev");
    uuidLinks = links.Folder();
    struct Other {
      const char* what;
      const char* uuid;  // the UUID listed for the device number while the other stands there
    } const others[] = {{"another UUID", "BBBB-2222"}, {"no UUID", nullptr}};
    for (const char* folder : {"layouts", ""}) {
      for (const Other& other : others) {
        SCOPED_TRACE(std::string("the other stick with ") + other.what +
                     (*folder ? ", the items in a folder of the stick" : ", the items in the stick's root"));
        ASSERT_TRUE(mounts.Bind(sticks / "first", stick));
        const dev_t device = StatOf(stick).st_dev;
        if (!links.Link("AAAA-1111", device)) GTEST_SKIP() << "no device nodes can be made here: " << links.Why();
        const fs::path layouts = *folder ? stick / folder : stick;
        fs::create_directories(layouts);
        const KilledInstall install = RecordKilledInstall(layouts, links.Folder(), Records(), RecordFile());
        ASSERT_NE(BytesOf(RecordFile()).find("AAAA-1111"), std::string::npos) << "the record names the stick's disk";

        ASSERT_EQ(::umount(stick.c_str()), 0) << "the first stick goes";
        ASSERT_TRUE(mounts.Bind(sticks / "second", stick)) << "the other comes";
        ASSERT_EQ(StatOf(stick).st_dev, device) << "under the same device number";
        links.Unlink("AAAA-1111");
        // Where the other lists none, the system still lists a disk: UUIDs tell the disks.
        ASSERT_TRUE(other.uuid ? links.Link(other.uuid, device) : links.Link("CCCC-3333", ::makedev(8, 33)));
        ExpectWaiting({install.temporary, install.holder, install.aside});

        ASSERT_EQ(::umount(stick.c_str()), 0) << "the other goes";
        ASSERT_TRUE(mounts.Bind(sticks / "first", stick)) << "the first is back";
        links.Unlink(other.uuid ? other.uuid : "CCCC-3333");
        ASSERT_TRUE(links.Link("AAAA-1111", device));
        const SweptRuns swept = SweepAll();
        EXPECT_EQ(swept.restored, 1);
        EXPECT_EQ(swept.removed, 2) << "the temporary and the holder";
        EXPECT_EQ(BytesOf(layouts / "pacman.zip"), "the user's layout");
        EXPECT_EQ(std::distance(fs::directory_iterator(layouts), fs::directory_iterator()), 1);
        fs::remove(layouts / "pacman.zip");
        if (*folder) fs::remove(layouts);
        ASSERT_EQ(::umount(stick.c_str()), 0);
      }
    }
  });
}

// A run killed as it unzipped a layout set into its staging folder in
// `layouts` (reached by that path, which may lead through a link): the staging
// folder, and two temporaries deep inside it, one known by its device and
// inode, one killed the instant it was made. Recorded as a run records them,
// its disks told by the UUID links in `links`; its record file then takes the
// name the fixture reads.
struct KilledStaging {
  fs::path staging;
  std::vector<fs::path> deep;  // as the clearing names them: below the folder's real path
};

KilledStaging RecordKilledStaging(const fs::path& layouts, const fs::path& links, const fs::path& records,
                                  const fs::path& recordFile) {
  const std::string name = ".zentrova-install-4000000-0a1b2c3d-1";
  const fs::path art = fs::canonical(layouts) / name / "zip/l00/art";
  const KilledStaging staging{layouts / name,
                              {art / ".p059.png.unzip-4000000-0a1b2c3d-2", art / ".p060.png.unzip-4000000-0a1b2c3d-3"}};
  EXPECT_TRUE(testing::RunKilled([&] {
    ::setenv("XDG_STATE_HOME", records.parent_path().c_str(), 1);
    test_seam::diskUuidLinks = links.c_str();
    RecordedItem folder;
    if (!MakeRecordedFolder(staging.staging, 0777, folder)) ::_exit(1);
    fs::create_directories(staging.staging / "zip/l00/art");
    const OwnedFd artFd(::open((staging.staging / "zip/l00/art").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string written = staging.deep[0].filename().string();
    const std::string killedAsMade = staging.deep[1].filename().string();
    RecordedItem first = RecordMakingAt(artFd.get(), written);
    const OwnedFd file(::openat(artFd.get(), written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    struct stat st {};
    const bool made = file && ::fstat(file.get(), &st) == 0 && first.Made(st) && ::write(file.get(), "half", 4) == 4;
    RecordedItem second = RecordMakingAt(artFd.get(), killedAsMade);
    const OwnedFd another(::openat(artFd.get(), killedAsMade.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (made && another && folder.recorded() && first.recorded() && second.recorded()) ::raise(SIGKILL);
    ::_exit(1);
  })) << "killed with its items recorded";
  NameTheKilledRunsRecord(records, recordFile);
  return staging;
}

// A killed install's staging folder on a stick, and the temporaries it was
// writing deep inside it. The stick goes: each entry waits. It comes back
// under another device number, its items numbered anew, where the system
// lists no UUID: the clearing removes the staging folder whole, or finds it
// gone already (the run's own removal of it killed before its record said
// so), and the entries inside it are done with it, on that start and for
// good. An entry in a folder beside it that merely begins with its name
// still waits, as nothing tells its disk is back.
TEST_F(RunRecordAwayTest, AnEntryInsideAFolderTheClearingEndedAsItsRunsIsDoneWithIt) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "stick";
    const fs::path back = dir / "back";  // where the stick is mounted again, while the first mount stands
    testing::DiskUuidLinks links(dir / "dev");
    uuidLinks = links.Folder();
    fs::create_directory_symlink(stick, dir / "linked");
    struct Case {
      const char* what;
      bool throughALink;  // the install reached its layouts folder through a link
      bool stagingStands;
    } const cases[] = {{"the staging folder standing", false, true},
                       {"the staging folder gone already", false, false},
                       {"the staging folder standing, reached through a link", true, true},
                       {"the staging folder gone already, reached through a link", true, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_TRUE(mounts.NewDisk(stick));
      const dev_t device = StatOf(stick).st_dev;
      fs::create_directories(stick / "layouts");
      const KilledStaging killed = RecordKilledStaging((c.throughALink ? dir / "linked" : stick) / "layouts",
                                                       links.Folder(), Records(), RecordFile());
      // Beside it, by hand: nothing names that folder its run's.
      const RecordedEntry beside{1000,
                                 RecordedKind::kTemporary,
                                 static_cast<uint64_t>(device),
                                 1,
                                 (fs::canonical(stick) / "layouts/.zentrova-install-4000000-0a1b2c3d-10/zip").string(),
                                 ".p061.png.unzip-4000000-0a1b2c3d-11",
                                 {}};
      AppendToRecord(RecordFile(), beside, S_IFREG);
      const fs::path besideItem = fs::path(beside.folder) / beside.name;
      if (!c.stagingStands) fs::remove_all(killed.staging);

      ASSERT_TRUE(mounts.NewDisk(back));
      fs::copy(stick / "layouts", back / "layouts", fs::copy_options::recursive);
      ASSERT_EQ(::umount(stick.c_str()), 0) << "the stick goes";
      ExpectWaiting({killed.staging, killed.deep[0], killed.deep[1], besideItem});
      ASSERT_EQ(::mount(back.c_str(), stick.c_str(), nullptr, MS_MOVE, nullptr), 0) << "the stick comes back";
      ASSERT_NE(StatOf(stick).st_dev, device) << "under another device number";

      for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const SweptRuns swept = Sweep();
        EXPECT_EQ(swept.waiting, std::vector<std::string>{besideItem.string()}) << "named for the user";
        EXPECT_EQ(swept.removed, start == 0 && c.stagingStands ? 1 : 0) << "the staging folder, whole";
        EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
        EXPECT_TRUE(swept.unproven.empty()) << swept.unproven.front();
        EXPECT_EQ(swept.records, 0);
        EXPECT_FALSE(fs::exists(killed.staging));
        const std::vector<RecordedEntry> kept = ReadRecordLines(BytesOf(RecordFile())).pending;
        EXPECT_EQ(kept.size(), 1u) << "only the entry beside it is kept";
        if (!kept.empty()) {
          EXPECT_EQ(kept.back().name, beside.name);
        }
      }
      EXPECT_TRUE(fs::is_empty(stick / "layouts"));
      fs::remove(RecordFile());
      ASSERT_EQ(::umount(stick.c_str()), 0);
    }
  });
}

// Another disk at a killed install's folder, under the device number its
// stick had: the stick reformatted (a new UUID), or another stick whose UUID
// the system does not list. Each entry waits; those whose folder answers there
// are named as lying on another disk than their run's, the one whose folder
// is not there as one whose folder cannot be reached.
TEST_F(RunRecordAwayTest, AnEntryWhoseFolderAnswersOnAnotherDiskIsNamedSo) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path sticks = dir / "sticks";
    ASSERT_TRUE(mounts.NewDisk(sticks));
    const fs::path stick = dir / "stick";
    testing::DiskUuidLinks links(dir / "dev");
    uuidLinks = links.Folder();
    struct Other {
      const char* what;
      const char* uuid;  // listed for the device number while the other disk stands there
    } const others[] = {{"reformatted", "BBBB-2222"}, {"another stick with no UUID listed", nullptr}};
    for (const char* folder : {"layouts", ""}) {
      for (const Other& other : others) {
        SCOPED_TRACE(std::string(other.what) + (*folder ? ", the items in a folder of the stick" : ", in its root"));
        fs::create_directories(sticks / "first" / folder);
        fs::create_directories(sticks / "second" / folder);
        ASSERT_TRUE(mounts.Bind(sticks / "first", stick));
        const dev_t device = StatOf(stick).st_dev;
        if (!links.Link("AAAA-1111", device)) GTEST_SKIP() << "no device nodes can be made here: " << links.Why();
        const KilledInstall install = RecordKilledInstall(stick / folder, links.Folder(), Records(), RecordFile());

        ASSERT_EQ(::umount(stick.c_str()), 0) << "the stick goes";
        ASSERT_TRUE(mounts.Bind(sticks / "second", stick)) << "another disk comes";
        links.Unlink("AAAA-1111");
        ASSERT_TRUE(other.uuid ? links.Link(other.uuid, device) : links.Link("CCCC-3333", ::makedev(8, 33)));
        ExpectWaiting({install.temporary, install.holder, install.aside});
        SweptRuns swept = Sweep();
        std::sort(swept.onAnotherDisk.begin(), swept.onAnotherDisk.end());
        std::vector<std::string> answering = {install.temporary.string(), install.holder.string()};
        std::sort(answering.begin(), answering.end());
        EXPECT_EQ(swept.onAnotherDisk, answering) << "their folder answers there";

        links.Unlink(other.uuid ? other.uuid : "CCCC-3333");
        ASSERT_EQ(::umount(stick.c_str()), 0);
        fs::remove(RecordFile());
        fs::remove_all(sticks / "first");
        fs::remove_all(sticks / "second");
      }
    }
  });
}

std::string stopOnceGone;  // the folder whose going sets the clearing's stop
std::atomic<bool> clearingStop{false};

void StopOnceTheFolderIsGone(const std::atomic<bool>*) {
  if (::access(stopOnceGone.c_str(), F_OK) != 0) clearingStop = true;
}

// A clearing asked to stop the moment it removed a killed install's staging
// folder whole: the entries inside that folder are done with it, so that no
// later start waits for them (on a stick back under another device number,
// nothing would end them), while the entry the stop reached stays.
TEST_F(RunRecordAwayTest, AClearingStoppedAsItRemovedAFolderKeepsNothingOfWhatItHeld) {
  const fs::path layouts = dir / "layouts";
  fs::create_directories(layouts);
  const KilledStaging killed = RecordKilledStaging(layouts, uuidLinks, Records(), RecordFile());
  std::ofstream(layouts / ".default.lay.tmp-4000000-0a1b2c3d-9") << "half a layout";
  AppendToRecord(RecordFile(),
                 {1000, RecordedKind::kTemporary, 0, 0, layouts.string(), ".default.lay.tmp-4000000-0a1b2c3d-9", {}},
                 S_IFREG);
  stopOnceGone = killed.staging.string();
  clearingStop = false;
  testing::ScopedHook hook(test_seam::afterTreeItemRemoved, &StopOnceTheFolderIsGone);
  const OwnedFd records(::open(Records().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const SweptRuns swept = SweepRunRecordsAt(records.get(), &clearingStop, uuidLinks);
  EXPECT_TRUE(clearingStop) << "stopped as the folder went";
  EXPECT_EQ(swept.removed, 1);
  EXPECT_TRUE(swept.waiting.empty()) << swept.waiting.front();
  EXPECT_FALSE(fs::exists(killed.staging));
  const std::vector<RecordedEntry> kept = ReadRecordLines(BytesOf(RecordFile())).pending;
  ASSERT_EQ(kept.size(), 1u) << "nothing of the folder is kept";
  EXPECT_EQ(kept[0].name, ".default.lay.tmp-4000000-0a1b2c3d-9");
  EXPECT_EQ(BytesOf(layouts / ".default.lay.tmp-4000000-0a1b2c3d-9"), "half a layout");
}

}  // namespace
}  // namespace zentrova::platform
