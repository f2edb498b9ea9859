// A disk's UUID as the system lists it: the name of the link that leads to a
// block device of the disk's number, and nothing for what udev does not make;
// the folder read again once it changed, and only then.
#include "platform/disk_uuid.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/disk_uuid_links.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// The one device number every lookup below asks about: major 8, minor 17.
const dev_t kDevice = ::makedev(8, 17);

// A link to something other than a block node: made beside the links' nodes.
void LinkTo(const fs::path& links, const std::string& name, const std::string& target) {
  // fs::create_symlink does not check its target, so a link to nothing can be made. A relative
  // target resolves from the links folder, which is why the cases write "../nodes/...".
  fs::create_symlink(target, links / name);
}

// Each case builds its own temporary tree and arranges the links folder one way. It then checks
// both what Of returns for kDevice and whether AnyListed reports anything.
TEST(DiskUuids, OnlyALinkToABlockDeviceOfTheDisksNumberNamesItsUuid) {
  // One arrangement of the links folder, with what DiskUuids is expected to report for it.
  struct Case {
    const char* what;
    std::function<bool(testing::DiskUuidLinks&, const fs::path&)> make;  // false: cannot be made here
    const char* uuid;                                                    // for kDevice
    // The expected AnyListed. The case of a link to another number shows it can be true while
    // Of(kDevice) is empty.
    bool anyListed;
  } const cases[] = {
      {"a link to a block node of the disk's number",
       [](testing::DiskUuidLinks& links, const fs::path&) { return links.Link("AAAA-1111", kDevice); }, "AAAA-1111",
       true},
      {"a link to a block node of another number",
       [](testing::DiskUuidLinks& links, const fs::path&) { return links.Link("AAAA-1111", ::makedev(8, 33)); }, "",
       true},
      {"a link to a character node of the disk's number",
       [](testing::DiskUuidLinks& links, const fs::path& root) {
         // Making a character node may be refused where the test runs; returning false then skips
         // the test instead of failing it.
         if (::mknod((root / "nodes/tty").c_str(), S_IFCHR | 0600, kDevice) != 0) return false;
         LinkTo(links.Folder(), "AAAA-1111", "../nodes/tty");
         return true;
       },
       "", false},
      {"a link to nothing",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         LinkTo(links.Folder(), "AAAA-1111", "../nodes/none");
         return true;
       },
       "", false},
      {"a link to a folder",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         LinkTo(links.Folder(), "AAAA-1111", "../nodes");
         return true;
       },
       "", false},
      {"a block node that is no link",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         // A block node of the right number that sits in the folder itself, not behind a link,
         // must not count.
         return ::mknod((links.Folder() / "AAAA-1111").c_str(), S_IFBLK | 0600, kDevice) == 0;
       },
       "", false},
      {"a regular file",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         // A regular file whose text spells the device numbers is still no link, so it names
         // nothing.
         std::ofstream(links.Folder() / "AAAA-1111") << "8:17";
         return true;
       },
       "", false},
      {"a name with a space",
       [](testing::DiskUuidLinks& links, const fs::path&) { return links.Link("AAAA 1111", kDevice); }, "", false},
      {"a name with a control byte",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         // The 0x01 byte is joined on separately so the hex escape cannot swallow the digits that
         // follow it.
         return links.Link(std::string("AAAA") + '\x01' + "1111", kDevice);
       },
       "", false},
      {"a name with a byte a record line escapes",
       [](testing::DiskUuidLinks& links, const fs::path&) { return links.Link("AAAA%1111", kDevice); }, "", false},
      {"a name udev escaped",
       [](testing::DiskUuidLinks& links, const fs::path&) { return links.Link("AAAA\\x201111", kDevice); }, "", false},
      {"a name too long for a UUID",
       [](testing::DiskUuidLinks& links, const fs::path&) { return links.Link(std::string(200, 'A'), kDevice); }, "",
       false},
      {"two names for the disk's number",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         // Two names lead to the same number, and the expected result is no UUID and AnyListed
         // false.
         return links.Link("AAAA-1111", kDevice) && links.Link("BBBB-2222", kDevice);
       },
       "", false},
      {"the one link that fits among odd entries",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         // Beside the one good link stand a dangling link, a regular file and a link with a space.
         // Only the good link fits, so Of finds it and AnyListed is true.
         LinkTo(links.Folder(), "CCCC-3333", "../nodes/none");
         std::ofstream(links.Folder() / "DDDD-4444") << "8:17";
         // Both names lead to kDevice, yet the spaced name is not counted as a second name. That
         // is why this case differs from the two-names case.
         return links.Link("AAAA 1111", kDevice) && links.Link("AAAA-1111", kDevice);
       },
       "AAAA-1111", true},
      {"no link folder at all",
       [](testing::DiskUuidLinks& links, const fs::path&) {
         // DiskUuids is then built on a path that does not exist, and must report nothing rather
         // than fail.
         fs::remove_all(links.Folder());
         return true;
       },
       "", false},
  };
  for (const Case& c : cases) {
    // All cases share the same assertions, so the case's text labels any failure.
    SCOPED_TRACE(c.what);
    // A fresh tree per case keeps the links of one case out of the next.
    testing::TempDir dir;
    testing::DiskUuidLinks links(dir.path());
    // GTEST_SKIP returns from the whole test, so a case that cannot make its nodes also skips
    // every case after it.
    if (!c.make(links, dir.path())) GTEST_SKIP() << "no device nodes can be made here: " << links.Why();
    // Built only after the folder is arranged, so it sees each case's final state.
    DiskUuids disks(links.Folder());
    EXPECT_EQ(disks.Of(kDevice), c.uuid);
    EXPECT_EQ(disks.AnyListed(), c.anyListed);
  }
}

// One DiskUuids object is kept through a series of changes. A lookup must reuse what it read while
// the folder looks unchanged, and read again after each change.
TEST(DiskUuids, TheFolderIsReadAgainOnceItChangedAndOnlyThen) {
  testing::TempDir dir;
  testing::DiskUuidLinks links(dir.path());
  if (!links.Link("AAAA-1111", kDevice)) GTEST_SKIP() << "no device nodes can be made here: " << links.Why();
  // Its last change long ago, as a listing that has settled.
  const struct timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
  // With both times set back to longAgo, any later entry added or removed moves the folder's
  // modification time away from the one seen at the read.
  ASSERT_EQ(::utimensat(AT_FDCWD, links.Folder().c_str(), longAgo, 0), 0);
  DiskUuids disks(links.Folder());
  // This first lookup reads the folder; the checks that follow compare against it.
  ASSERT_EQ(disks.Of(kDevice), "AAAA-1111");

  // The node goes, the folder of links stays as it was: what was read holds.
  fs::remove(dir / "nodes/8-17");
  // Removing the node changes nodes/, not the links folder. The remembered answer must come back
  // although the link now leads nowhere.
  EXPECT_EQ(disks.Of(kDevice), "AAAA-1111") << "an unchanged folder is not read again";

  // Each change is applied in order to the same disks object. Later entries rely on what earlier
  // ones left, such as BBBB-2222 existing before it is unlinked.
  struct Change {
    const char* what;
    std::function<bool()> make;
    const char* uuid;
  } const changes[] = {
      {"another disk in the slot",
       [&] { return links.Link("BBBB-2222", kDevice) && (links.Unlink("AAAA-1111"), true); }, "BBBB-2222"},
      {"its link gone", [&] { return (links.Unlink("BBBB-2222"), true); }, ""},
      {"the folder gone", [&] { return fs::remove_all(links.Folder()) > 0; }, ""},
      {"the folder back", [&] { return fs::create_directory(links.Folder()) && links.Link("AAAA-1111", kDevice); },
       "AAAA-1111"},
      {"the folder replaced by another that lists another disk",
       [&] {
         // The replacement folder is built aside first, with its one link already in it.
         const fs::path other = dir / "other";
         fs::create_directory(other);
         // "../nodes/8-17" resolves the same from other as from the links folder, both lying
         // directly under dir.
         fs::create_symlink("../nodes/8-17", other / "CCCC-3333");
         ::utimensat(AT_FDCWD, other.c_str(), longAgo, 0);  // only its inode number tells it
         // Removing and then renaming puts a different folder at the same path, with the same old
         // times.
         fs::remove_all(links.Folder());
         fs::rename(other, links.Folder());
         return true;
       },
       "CCCC-3333"},
  };
  // The changes run in the listed order against the one object built above.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // What stands read once settled, so that only the change shows it is stale.
    if (fs::exists(links.Folder())) {
      // Skipped when the previous change removed the folder; the next change makes it again.
      ASSERT_EQ(::utimensat(AT_FDCWD, links.Folder().c_str(), longAgo, 0), 0);
    }
    (void)disks.Of(kDevice);
    // make is false when a step failed, and Why gives the helper's reason.
    ASSERT_TRUE(change.make()) << links.Why();
    // The expected UUID shows whether the folder was read again after this change.
    EXPECT_EQ(disks.Of(kDevice), change.uuid);
  }
}

}  // namespace
}  // namespace zentrova::platform
