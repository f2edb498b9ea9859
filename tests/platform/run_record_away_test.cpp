// What the start-up clearing does with an entry whose folder does not answer:
// the folder gone, closed to the user, or on a stick that is away. The item may
// stand there still, so the entry waits in its record, which is not written
// again, and the start that sees the folder again puts the item back or clears it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/owned_fd.h"
#include "platform/run_record.h"
#include "platform/run_record_lines.h"
#include "platform/run_record_sweep.h"
#include "support/as_nobody.h"
#include "support/fat_mount.h"
#include "support/own_mounts.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

enum class Kind { kTemporary, kMakingOnly, kSetAside, kHolder };

struct KindCase {
  const char* what;
  Kind kind;
};

constexpr KindCase kKinds[] = {
    {"a temporary known by its device and inode", Kind::kTemporary},
    {"a temporary recorded as it was made", Kind::kMakingOnly},
    {"an old layout set aside", Kind::kSetAside},
    {"the folder that holds old layouts", Kind::kHolder},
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
  // the item's path as the clearing names it.
  fs::path PlantRecorded(Kind kind, const fs::path& layouts) {
    RecordedEntry entry{1, RecordedKind::kTemporary, 0, 0, layouts.string(), {}, {}};
    switch (kind) {
      case Kind::kTemporary:
        entry.name = ".default.lay.tmp-4000000-0a1b2c3d-0";
        std::ofstream(layouts / entry.name) << "half a layout";
        break;
      case Kind::kMakingOnly:
        entry.name = ".default.lay.tmp-4000000-0a1b2c3d-1";
        std::ofstream(layouts / entry.name).flush();
        break;
      case Kind::kSetAside:
        entry.kind = RecordedKind::kSetAside;
        entry.folder = (layouts / ".zentrova-old-1").string();
        entry.name = "pacman.zip";
        entry.back = (layouts / "pacman.zip").string();
        fs::create_directories(layouts / ".zentrova-old-1");
        std::ofstream(layouts / ".zentrova-old-1/pacman.zip") << "the user's layout";
        break;
      case Kind::kHolder:
        entry.kind = RecordedKind::kHolder;
        entry.name = ".zentrova-old-2";
        fs::create_directory(layouts / entry.name);
        break;
    }
    const fs::path item = fs::path(entry.folder) / entry.name;
    // A temporary's lines as its run writes them: before it is made, then once it is.
    std::string lines;
    if (kind == Kind::kTemporary || kind == Kind::kMakingOnly) {
      RecordedEntry making = entry;
      making.identified = false;
      making.makingTime =
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      lines = MakingLine(making);
    }
    if (kind != Kind::kMakingOnly) {
      const struct stat st = StatOf(item);
      entry.device = static_cast<uint64_t>(st.st_dev);
      entry.inode = static_cast<uint64_t>(st.st_ino);
      lines += MadeLine(entry);
    }
    std::ofstream(RecordFile(), std::ios::binary) << lines;
    const struct timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, RecordFile().c_str(), longAgo, 0), 0);
    return item;
  }

  SweptRuns Sweep() const {
    OwnedFd folder(::open(Records().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(folder) << Records();
    return folder ? SweepRunRecordsAt(folder.get()) : SweptRuns{};
  }

  // While the item's folder does not answer: its entry stays, named, and its
  // record is not written.
  void ExpectWaiting(const fs::path& item) {
    const struct stat before = StatOf(RecordFile());
    const std::string bytes = BytesOf(RecordFile());
    for (int start = 0; start < 2; ++start) {
      const SweptRuns swept = Sweep();
      EXPECT_EQ(swept.waiting, std::vector<std::string>{item.string()}) << "named for the user";
      EXPECT_EQ(swept.records, 0);
      EXPECT_EQ(swept.removed + swept.restored + swept.trashed, 0);
      EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
      EXPECT_TRUE(swept.unproven.empty());
      const struct stat after = StatOf(RecordFile());
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "a record that only waits is not written";
      EXPECT_EQ(BytesOf(RecordFile()), bytes);
    }
  }

  // Once the folder answers again: the set-aside item has its name back, the
  // program's own items are gone, and so is the record.
  void ExpectCleared(Kind kind, const fs::path& layouts) {
    const SweptRuns swept = Sweep();
    EXPECT_TRUE(swept.waiting.empty());
    EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
    EXPECT_EQ(swept.records, 1);
    EXPECT_FALSE(fs::exists(RecordFile()));
    if (kind == Kind::kSetAside) {
      EXPECT_EQ(swept.restored, 1);
      EXPECT_EQ(testing::FilesUnder(layouts),
                (std::map<std::string, std::string>{{"pacman.zip", "the user's layout"}}));
      fs::remove_all(layouts / ".zentrova-old-1");  // its holder is a case of its own
    } else {
      EXPECT_EQ(swept.removed, 1);
    }
    EXPECT_EQ(fs::exists(layouts / "pacman.zip"), kind == Kind::kSetAside);
    fs::remove_all(layouts / "pacman.zip");
    EXPECT_TRUE(fs::is_empty(layouts)) << "each case on its own";
  }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
};

TEST_F(RunRecordAwayTest, AnEntryWhoseFolderIsGoneWaitsUntilItIsBack) {
  const fs::path layouts = dir / "layouts";
  fs::create_directories(layouts);
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.what);
    const fs::path item = PlantRecorded(c.kind, layouts);
    fs::rename(layouts, dir / "layouts-elsewhere");
    ExpectWaiting(item);
    fs::rename(dir / "layouts-elsewhere", layouts);
    ExpectCleared(c.kind, layouts);
  }
}

TEST_F(RunRecordAwayTest, AnEntryWhoseFolderIsClosedToTheUserWaitsUntilItOpens) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  const fs::path layouts = dir / "layouts";
  fs::create_directories(layouts);
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.what);
    const fs::path item = PlantRecorded(c.kind, layouts);
    // All of it nobody's, who runs the clearing; the layouts folder closed to all.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      ASSERT_EQ(::lchown(entry.path().c_str(), testing::kNobody, testing::kNobody), 0) << entry.path();
    }
    ASSERT_EQ(::chown(dir.path().c_str(), testing::kNobody, testing::kNobody), 0);
    fs::permissions(layouts, fs::perms::none);
    testing::AsNobody([&] { ExpectWaiting(item); });
    fs::permissions(layouts, fs::perms::owner_all);
    testing::AsNobody([&] { ExpectCleared(c.kind, layouts); });
  }
}

// A stick that is not plugged in leaves its mount point an empty folder of
// another disk: the layouts folder on it is not there. (The old layout is a
// file here: fusefat loses what a folder holds when it renames it to another.) Moved away and back,
// the stick keeps its device and inode numbers, as the same stick mounted
// again at the same place does.
TEST_F(RunRecordAwayTest, AnEntryOnAStickThatIsAwayWaitsUntilTheStickIsBack) {
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    const fs::path stick = dir / "stick";
    testing::FatMount fat(dir / "stick.img", stick);
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const fs::path away = dir / "away";
    fs::create_directories(away);
    const fs::path layouts = stick / "layouts";
    fs::create_directories(layouts);
    for (const KindCase& c : kKinds) {
      SCOPED_TRACE(c.what);
      const fs::path item = PlantRecorded(c.kind, layouts);
      ASSERT_EQ(::mount(stick.c_str(), away.c_str(), nullptr, MS_MOVE, nullptr), 0) << "the stick goes";
      ASSERT_TRUE(fs::is_empty(stick)) << "its mount point stands empty";
      ExpectWaiting(item);
      ASSERT_EQ(::mount(away.c_str(), stick.c_str(), nullptr, MS_MOVE, nullptr), 0) << "the stick comes back";
      ExpectCleared(c.kind, layouts);
    }
  });
}

}  // namespace
}  // namespace zentrova::platform
