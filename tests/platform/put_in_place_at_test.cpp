/*
 * Exercises the folder-relative placing steps: PutItemInPlaceAt moves a finished part file onto
 * its name, leaving identical bytes alone and keeping differing old items in the trash;
 * RenameWithoutReplacing is run on each of its roads; MoveToTrashAt and PutBackFromTrashAt are
 * checked with their refusals; RemoveOwnFileAt and RemoveOwnEmptyFolderAt remove an item only
 * while it still matches the stat recorded when it was made. Folders are passed as open
 * descriptors held by OpenFolder.
 */
#include "platform/put_in_place_at.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/file_identity.h"
#include "platform/no_replace_rename.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/trash.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// A folder of the test opened as the unzip destination opens its folders.
class OpenFolder {
 public:
  // O_DIRECTORY makes the open fail on anything but a folder, leaving fd_ at -1, which the
  // destructor skips; O_CLOEXEC keeps the descriptor out of started programs.
  explicit OpenFolder(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Copying is deleted so only one object ever closes the descriptor.
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// lstat takes a link's own inode, not its target's; 0 stands for a missing name.
ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(PutItemInPlaceAt, KeepsWhatStoodThereUnlessItHeldTheSameBytes) {
  struct Case {
    const char* what;
    const char* old;  // nullptr: nothing there; "->" a link to a file outside
    bool keptOld;
  };
  const Case cases[] = {
      {"a free name", nullptr, false},
      {"the same bytes", "new bytes", false},
      {"other bytes", "old bytes", true},
      {"an empty old file", "", true},
      {"a link", "->", true},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    dir.Write("out/.part", "new bytes");
    dir.Write("elsewhere/keep.txt", "not touched");
    // The "->" marker makes the old item a link to a file outside the folder, which must itself go
    // to the trash while its target stays.
    if (c.old && std::string(c.old) == "->") {
      fs::create_symlink(dir / "elsewhere/keep.txt", dir / "out/a.bin");
    } else if (c.old) {
      dir.Write("out/a.bin", c.old);
    }
    // Taken before the placing so the trashed item can be shown to be the very same one.
    const ino_t oldInode = InodeOf(dir / "out/a.bin");
    // The folder is reached through a link: the restore record names where it really is.
    fs::create_symlink(dir / "out", dir / "way-in");
    // Opened through the way-in link, so the trash record must name the folder's real path, not
    // the link.
    OpenFolder folder(dir / "way-in");

    // Source and target name items in the same open folder.
    PlatformResult placed = PutItemInPlaceAt({folder.fd(), ".part", {}}, {folder.fd(), "a.bin", {}});
    ASSERT_TRUE(Done(placed)) << c.what;
    EXPECT_EQ(placed.keptOld, c.keptOld) << c.what;
    EXPECT_EQ(dir.Read("out/a.bin"), "new bytes") << c.what;
    EXPECT_FALSE(fs::exists(dir / "out/.part")) << c.what;
    EXPECT_EQ(dir.Read("elsewhere/keep.txt"), "not touched") << c.what;
    std::map<std::string, std::string> trashed = testing::FilesUnder(dir / "data/Trash/files");
    if (c.keptOld) {
      EXPECT_EQ(InodeOf(dir / "data/Trash/files/a.bin"), oldInode) << c.what << ": the old item itself is kept";
      std::string info = dir.Read("data/Trash/info/a.bin.trashinfo");
      // The trashinfo Path line holds the absolute path the item had, under out, not way-in.
      EXPECT_NE(info.find("Path=" + (dir / "out/a.bin").string() + "\n"), std::string::npos) << c.what << info;
    } else {
      EXPECT_TRUE(trashed.empty()) << c.what;
    }
    if (c.old && std::string(c.old) == "new bytes") {
      // An unchanged inode at the name shows the identical old file was left in place while the
      // part file went.
      EXPECT_EQ(InodeOf(dir / "out/a.bin"), oldInode) << "the same bytes are left alone";
    }
  }
}

TEST(PutItemInPlaceAt, RefusesWhenTheOldFileCannotBeKeptOrAFolderStandsThere) {
  testing::TempDir dir;
  // A plain file where the Trash folder would be keeps the trash from being made, so the old file
  // cannot be kept.
  dir.Write("data/Trash", "a file where the trash would be");
  testing::ScopedTrash trash(dir / "data");
  dir.Write("out/a.bin", "old bytes");
  dir.Write("out/sub/inside", "x");
  OpenFolder folder(dir / "out");

  dir.Write("out/.part", "new bytes");
  PlatformResult refused = PutItemInPlaceAt({folder.fd(), ".part", {}}, {folder.fd(), "a.bin", {}});
  EXPECT_TRUE(Refused(refused));
  EXPECT_NE(refused.error.find("trash"), std::string::npos) << refused.error;
  EXPECT_EQ(dir.Read("out/a.bin"), "old bytes");
  // On refusal nothing moves: the old bytes stay at the name and the part file stays.
  EXPECT_EQ(dir.Read("out/.part"), "new bytes") << "the finished file stays for its caller";

  // A folder at the target is refused whether or not the trash works.
  EXPECT_TRUE(Refused(PutItemInPlaceAt({folder.fd(), ".part", {}}, {folder.fd(), "sub", {}})));
  EXPECT_EQ(dir.Read("out/sub/inside"), "x");
  EXPECT_EQ(dir.Read("out/.part"), "new bytes");
}

// Each road of the never-replacing rename, as file systems offer them: the item
// itself takes a free name and leaves no second name behind; a taken name is
// refused with both items as they were.
TEST(RenameWithoutReplacing, EveryRoadMovesToAFreeNameAndRefusesATakenOne) {
  using test_seam::RenameRefusal;
  // Each RenameRefusal value makes the seam refuse a different means of renaming, so every road is
  // taken in turn.
  for (RenameRefusal refused : {RenameRefusal::kNone, RenameRefusal::kNoReplaceFlag, RenameRefusal::kFlagAndLinks}) {
    for (const std::string kind : {"file", "link", "folder"}) {
      SCOPED_TRACE(kind + " with refusal " + std::to_string(static_cast<int>(refused)));
      testing::TempDir dir;
      fs::create_directories(dir / "out");
      if (kind == "file") dir.Write("out/new", "NEW");
      if (kind == "link") fs::create_symlink("NEW", dir / "out/new");
      if (kind == "folder") dir.Write("out/new/inside", "NEW");
      dir.Write("out/taken", "OLD");
      const ino_t inode = InodeOf(dir / "out/new");
      OpenFolder folder(dir / "out");
      int onTaken = 0, onFree = 0;
      {
        // The hook sets test_seam::refusedRename only for this block and restores it when the
        // block ends.
        testing::ScopedHook refusal(test_seam::refusedRename, refused);
        // The taken name is tried first so "new" still exists for the second call; each call
        // returns an errno value, 0 on success.
        onTaken = RenameWithoutReplacing(folder.fd(), "new", folder.fd(), "taken");
        onFree = RenameWithoutReplacing(folder.fd(), "new", folder.fd(), "free");
      }
      EXPECT_EQ(onTaken, EEXIST);
      EXPECT_EQ(dir.Read("out/taken"), "OLD");
      EXPECT_EQ(onFree, 0) << std::strerror(onFree);
      // The same inode at the free name shows the item itself moved, not a copy.
      EXPECT_EQ(InodeOf(dir / "out/free"), inode);
      // symlink_status also sees a dangling link left at "new", which plain exists would miss.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out/new")));
    }
  }
}

TEST(MoveToTrashAt, TrashesTheLinkNotWhatItPointsTo) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("elsewhere/keep.txt", "kept");
  fs::create_directories(dir / "out");
  fs::create_symlink(dir / "elsewhere/keep.txt", dir / "out/link");
  OpenFolder folder(dir / "out");
  ASSERT_TRUE(Done(MoveToTrashAt(folder.fd(), "link")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out/link")));
  EXPECT_TRUE(fs::is_symlink(dir / "data/Trash/files/link"));
  EXPECT_EQ(dir.Read("elsewhere/keep.txt"), "kept");
  // A missing name cannot be trashed and is refused with a reason.
  EXPECT_TRUE(Refused(MoveToTrashAt(folder.fd(), "missing")));
}

// An empty name inside a folder names no item, and is never taken for the folder.
TEST(MoveToTrashAt, RefusesANameThatIsEmptyOrTheFolderItselfAndSaysWhich) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("out/keep.txt", "kept");
  OpenFolder folder(dir / "out");
  const struct {
    const char* name;
    FailureKind kind;
  } cases[] = {
      {"", FailureKind::DeleteEmptyName}, {".", FailureKind::DeleteRefused}, {"..", FailureKind::DeleteRefused}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.name + "\"");
    const PlatformResult result = MoveToTrashAt(folder.fd(), c.name);
    EXPECT_TRUE(Refused(result));
    EXPECT_EQ(result.failure.kind, c.kind) << result.error;
  }
  // The folder keeps its one file and no trash folder is created.
  EXPECT_EQ(testing::FilesUnder(dir / "out"), (std::map<std::string, std::string>{{"keep.txt", "kept"}}));
  EXPECT_FALSE(fs::exists(dir / "data/Trash/files"));
}

// A put-back whose item left the trash meanwhile says so, and names no place
// where the item would be; one refused its name says where the item stays.
TEST(PutBackFromTrashAt, SaysWhereTheItemIsOnlyWhileTheTrashHoldsIt) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("out/gone.txt", "emptied from the trash");
  dir.Write("out/taken.txt", "refused its name");
  OpenFolder folder(dir / "out");
  TrashedItem gone, taken;
  ASSERT_TRUE(Done(MoveToTrashAt(folder.fd(), "gone.txt", &gone)));
  ASSERT_TRUE(Done(MoveToTrashAt(folder.fd(), "taken.txt", &taken)));
  // TrashedItem records where the item lies in the trash; removing that file stands for the trash
  // being emptied meanwhile.
  fs::remove(gone.file);
  fs::create_directory(dir / "out/taken.txt");  // another item took its name meanwhile

  const PlatformResult noItem = PutBackFromTrashAt(gone, folder.fd(), "gone.txt");
  EXPECT_TRUE(Refused(noItem));
  EXPECT_EQ(noItem.failure.kind, FailureKind::PutBack) << noItem.error;
  EXPECT_EQ(noItem.failure.err, ENOENT) << noItem.error;
  // With the item gone, the reason must not name its former place in the trash.
  EXPECT_EQ(noItem.error.find(gone.file.string()), std::string::npos) << noItem.error;
  const PlatformResult stays = PutBackFromTrashAt(taken, folder.fd(), "taken.txt");
  EXPECT_TRUE(Refused(stays));
  EXPECT_EQ(stays.failure.kind, FailureKind::PutBackIs) << stays.error;
  // The refused put-back names in other where the item still lies in the trash.
  EXPECT_EQ(stays.failure.other, taken.file.string());
  EXPECT_EQ(dir.Read("data/Trash/files/taken.txt"), "refused its name");
}

// The program's own file or link goes, the link itself; a folder, a missing
// name and an empty one are never removed.
TEST(RemoveOwnFileAt, RemovesOneFileOrLinkButNeverAFolder) {
  testing::TempDir dir;
  dir.Write("elsewhere/keep.txt", "kept");
  dir.Write("out/.part", "ours");
  dir.Write("out/sub/inside", "x");
  fs::create_symlink(dir / "elsewhere/keep.txt", dir / "out/link");
  OpenFolder folder(dir / "out");
  // Records each item's stat as made, which the remove calls compare against what stands at the
  // name.
  const auto made = [&](const char* name) {
    struct stat st {};
    EXPECT_EQ(::fstatat(folder.fd(), name, &st, AT_SYMLINK_NOFOLLOW), 0) << name;
    return st;
  };
  const struct stat part = made(".part"), link = made("link"), sub = made("sub");
  EXPECT_TRUE(RemoveOwnFileAt(folder.fd(), ".part", part));
  EXPECT_TRUE(RemoveOwnFileAt(folder.fd(), "link", link));
  // A missing name is reported as not removed.
  EXPECT_FALSE(RemoveOwnFileAt(folder.fd(), "missing", part));
  // A folder is never removed by RemoveOwnFileAt, even with its own matching stat.
  EXPECT_FALSE(RemoveOwnFileAt(folder.fd(), "sub", sub));
  // An empty name is never taken for the folder itself.
  EXPECT_FALSE(RemoveOwnFileAt(folder.fd(), "", sub));
  EXPECT_FALSE(fs::exists(dir / "out/.part"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out/link")));
  EXPECT_EQ(dir.Read("elsewhere/keep.txt"), "kept");
  EXPECT_EQ(dir.Read("out/sub/inside"), "x");
}

// A folder the run made goes only while it is empty and its name still holds
// it: not once it holds a file, nor when another folder took the name.
TEST(RemoveOwnEmptyFolderAt, RemovesOnlyTheEmptyFolderItMade) {
  testing::TempDir dir;
  fs::create_directories(dir / "out");
  OpenFolder folder(dir / "out");
  // Creates a folder and records its stat right away, before anything else can change it.
  const auto make = [&](const char* name) {
    struct stat made {};
    EXPECT_EQ(::mkdirat(folder.fd(), name, 0777), 0) << name;
    EXPECT_EQ(::fstatat(folder.fd(), name, &made, AT_SYMLINK_NOFOLLOW), 0) << name;
    return made;
  };
  const struct stat empty = make("empty");
  const struct stat holding = make("holding");
  dir.Write("out/holding/rom.bin", "rom");
  const struct stat moved = make("moved");
  fs::rename(dir / "out/moved", dir / "out/elsewhere");
  // The recorded stat belongs to the renamed folder, so the new folder under the old name does not
  // match it.
  fs::create_directories(dir / "out/moved");  // another folder under the name
  EXPECT_TRUE(RemoveOwnEmptyFolderAt(folder.fd(), "empty", empty));
  EXPECT_FALSE(RemoveOwnEmptyFolderAt(folder.fd(), "holding", holding));
  // Refused because the folder now at "moved" is not the one made; both it and the renamed one
  // stay.
  EXPECT_FALSE(RemoveOwnEmptyFolderAt(folder.fd(), "moved", moved));
  EXPECT_FALSE(fs::exists(dir / "out/empty"));
  EXPECT_EQ(dir.Read("out/holding/rom.bin"), "rom");
  EXPECT_TRUE(fs::is_directory(dir / "out/moved"));
  EXPECT_TRUE(fs::is_directory(dir / "out/elsewhere"));
}

}  // namespace
}  // namespace zentrova::platform
