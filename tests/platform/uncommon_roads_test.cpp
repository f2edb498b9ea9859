// The roads a user meets only after an error or on some file systems: a write
// error that close reports late, a disk that makes no nameless files, a system
// without /proc, a folder that refuses a name, a file changed while compared.
// On each, nothing a user has is lost, and the result says where things are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/folder_listing.h"
#include "platform/owned_fd.h"
#include "platform/platform_result_checks.h"
#include "support/own_mounts.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

size_t EntriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Where /proc is not mounted (a container, a chroot): a copy takes the named
// road, and an old file at the target still goes to the trash, recorded where
// it stood.
TEST(WithoutProc, CopiesOntoAFreeAndATakenNameAndKeepsTheOldFile) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  const fs::path source = dir.Write("src/x.zip", "NEW");
  dir.Write("dst/taken.zip", "OLD");
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    if (::mount("tmpfs", "/proc", "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "/proc cannot be covered here";
    ASSERT_FALSE(fs::exists("/proc/self")) << "an empty /proc";

    for (const fs::path& folder : {dir / "dst", dir / "disk"}) {
      OwnedFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      EXPECT_EQ(PathOfOpenFolder(open.get()), fs::canonical(folder)) << "found by climbing, across a mount";
    }
    ASSERT_TRUE(Done(CopyItem(source, dir / "dst/free.zip")));
    PlatformResult over = CopyItem(source, dir / "dst/taken.zip");
    ASSERT_TRUE(Done(over));
    EXPECT_TRUE(over.keptOld);
    AtomicFileWriter writer(dir / "disk/page.html", WriteOptions{.namelessWhenNew = true});
    writer.Write("PAGE");
    ASSERT_TRUE(Done(writer.Commit()));
    EXPECT_EQ(dir.Read("dst/free.zip"), "NEW");
    EXPECT_EQ(dir.Read("dst/taken.zip"), "NEW");
    EXPECT_EQ(dir.Read("disk/page.html"), "PAGE");
    EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
              (std::map<std::string, std::string>{{"taken.zip", "OLD"}}));
    const std::string record = dir.Read("data/Trash/info/taken.zip.trashinfo");
    EXPECT_NE(record.find("Path=" + (fs::canonical(dir.path()) / "dst/taken.zip").string() + "\n"), std::string::npos)
        << record;
    EXPECT_EQ(EntriesIn(dir / "dst"), 2u) << "no part stays behind";
  });
}

}  // namespace
}  // namespace zentrova::platform
