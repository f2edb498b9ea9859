/*
 * Checks the mount-table readers against text laid out as /proc/self/mountinfo lays it out.
 * MountPointIn picks the longest mount point that holds a path, and IsMountPointIn tells whether a
 * path is itself a mount point. Malformed, blank and relative lines never match. Escaped blanks
 * are compared decoded. MountPointOf is given no table and answers for the running system.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/mount_table.h"

namespace zentrova::platform {
namespace {

// A mount table as /proc/self/mountinfo gives it: a bind mount of a folder of
// the root file system, a folder name with a blank, two mounts on one point.
constexpr const char* kTable =
    "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "30 25 0:27 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "40 27 254:0 /home/ann/roms /mnt/roms rw,relatime - ext4 /dev/vda rw\n"
    "41 27 8:17 / /media/ann/My\\040Disk rw,relatime - vfat /dev/sdb1 rw\n"
    "malformed line\n"
    "\n"
    "42 27 0:40 / relative rw - tmpfs tmpfs rw\n";

TEST(MountPointIn, FindsTheLongestMountPointThatHoldsThePath) {
  struct Case {
    const char* path;
    const char* mountPoint;
  };
  const Case cases[] = {
      {"/home/ann/roms/pacman.zip", "/"},
      {"/mnt/roms/pacman.zip", "/mnt/roms"},
      {"/mnt/roms", "/mnt/roms"},
      {"/mnt/romsets/a.zip", "/"},
      {"/dev/shm/x", "/dev/shm"},
      {"/media/ann/My Disk/roms", "/media/ann/My Disk"},
      {"/media/ann/My", "/"},
  };
  // "/home/ann/roms/pacman.zip" gives "/" because only the mount point field counts, not the bind
  // mount's root field. "/mnt/romsets" gives "/" because a match must end at a path separator, not
  // just share a prefix.
  for (const Case& c : cases) EXPECT_EQ(MountPointIn(kTable, c.path).string(), c.mountPoint) << c.path;
}

TEST(MountPointIn, GivesNothingForATableThatHoldsNoneOfIt) {
  EXPECT_TRUE(MountPointIn("", "/a").empty());
  EXPECT_TRUE(MountPointIn("garbage\nwithout fields\n", "/a").empty());
  // The one valid line names /data, and with no root line nothing holds /home.
  EXPECT_TRUE(MountPointIn("1 2 3:4 / /data rw - ext4 x rw", "/home").empty());
}

TEST(IsMountPointIn, ReadsEachMountPointDecoded) {
  struct Case {
    const char* path;
    bool mountPoint;
  };
  const Case cases[] = {
      {"/", true},
      {"/dev/shm", true},
      {"/dev/shm/", true},
      {"/mnt/roms", true},
      {"/mnt", false},
      {"/home/ann/roms", false},
      {"/media/ann/My Disk", true},
      {"/media/ann/My\\040Disk", false},
      {"/media/ann/My", false},
      {"relative", false},
  };
  // A trailing slash still matches. The raw escaped spelling does not, and "relative" is listed
  // but never counts.
  for (const Case& c : cases) EXPECT_EQ(IsMountPointIn(kTable, c.path), c.mountPoint) << c.path;
  EXPECT_FALSE(IsMountPointIn("", "/"));
}

TEST(MountPointOf, TellsTheRootAndProcApart) {
  EXPECT_EQ(MountPointOf("/").string(), "/");
  // A path below /proc is answered by /proc, not by the root.
  EXPECT_EQ(MountPointOf("/proc/self").string(), "/proc");
}

}  // namespace
}  // namespace zentrova::platform
