// An item goes to the trash recorded under the spelling its folder lists it by,
// whatever name reached it: on a file system that ignores case a restore must
// not change the case of a user's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_operations.h"
#include "platform/folder_listing.h"
#include "platform/folder_spelling.h"
#include "platform/owned_fd.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/trash.h"
#include "platform/trash_test_support.h"
#include "support/fat_mount.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/trash_contents.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// The two ways in: by path, and by name inside the open folder.
struct Entry {
  const char* what;
  std::function<PlatformResult(const fs::path& folder, const std::string& name, TrashedItem& went)> trash;
};
const Entry kEntries[] = {
    {"MoveToTrash", [](const fs::path& folder, const std::string& name,
                       TrashedItem& went) { return MoveToTrash(folder / name, &went); }},
    {"MoveToTrashAt",
     [](const fs::path& folder, const std::string& name, TrashedItem& went) {
       OwnedFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
       return MoveToTrashAt(open.get(), name, &went);
     }},
};

TEST(TrashSpelling, RecordsTheNameAsTheFolderListsIt) {
  testing::TempDir dir;
  // A folder that ignores case lists one entry, under the spelling it was made
  // with; the test's own file system stands in for it by a second link.
  static int listings = 0;
  using Listing = std::optional<std::vector<std::string>> (*)(int);
  const Listing ignoringCase = [](int) -> std::optional<std::vector<std::string>> {
    ++listings;
    return std::vector<std::string>{"DKONG.ZIP"};
  };
  const Listing asItIs = [](int folderFd) {
    ++listings;
    return NamesInFolder(folderFd);
  };
  struct Case {
    const char* what;
    std::vector<std::string> files;  // in the folder, each holding its own name; "=" links the second to the first
    Listing listing;
    std::string recorded;
    int listed;  // how often the folder is read
  } cases[] = {
      {"a folder that ignores case", {"DKONG.ZIP", "=dkong.zip"}, ignoringCase, "DKONG.ZIP", 1},
      {"a folder that tells case apart", {"DKONG.ZIP", "dkong.zip"}, asItIs, "dkong.zip", 1},
      {"no other spelling leads anywhere", {"dkong.zip"}, ignoringCase, "dkong.zip", 0},
  };
  int n = 0;
  for (const Entry& entry : kEntries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(entry.what) + ": " + c.what);
      const fs::path folder = dir / ("case" + std::to_string(n));
      testing::ScopedTrash ownTrash(dir / ("data" + std::to_string(n++)));
      for (const std::string& file : c.files) {
        if (file[0] == '=') {
          fs::create_hard_link(folder / c.files[0], folder / file.substr(1));
        } else {
          dir.Write(fs::relative(folder / file, dir.path()).string(), file);
        }
      }
      listings = 0;
      testing::ScopedHook hook(test_seam::listedNames, c.listing);
      TrashedItem went;
      ASSERT_TRUE(Done(entry.trash(folder, "dkong.zip", went)));
      EXPECT_EQ(went.file.filename().string(), c.recorded);
      EXPECT_NE(ReadFileBytes(went.record).value_or("").find("\nPath=" + (folder / c.recorded).string() + "\n"),
                std::string::npos)
          << ReadFileBytes(went.record).value_or("<no record>");
      EXPECT_EQ(listings, c.listed) << "the folder is read only when another spelling leads somewhere";
    }
  }
}

// A FAT stick mounted through FUSE ignores case: its file trashed by another
// spelling is recorded, and put back by the desktop's own tools, under its own.
TEST(TrashSpelling, OnAFatStickTheDesktopRestoresTheStickSpelling) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    testing::TrashTools tools(dir / "tools");
    for (const Entry& entry : kEntries) {
      SCOPED_TRACE(entry.what);
      const fs::path folder = dir / "stick" / entry.what;
      dir.Write(fs::relative(folder / "Pac Man.Zip", dir.path()).string(), "the user's");
      TrashedItem went;
      ASSERT_TRUE(Done(entry.trash(folder, "pac man.zip", went)));
      EXPECT_TRUE(tools.Lists(folder / "Pac Man.Zip")) << tools.List();
      EXPECT_EQ(tools.Restore(folder / "Pac Man.Zip"), "");
      OwnedFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      EXPECT_EQ(NamesInFolder(open.get()), std::vector<std::string>{"Pac Man.Zip"});
      EXPECT_EQ(ReadFileBytes(folder / "Pac Man.Zip").value_or(""), "the user's");
    }
  });
}

// What goes away once the old file is in the trash, so that the put-in-place fails.
fs::path vanishing;

void RemoveOnceTheOldIsTrashed(test_seam::PlaceStep step) {
  if (step != test_seam::PlaceStep::kOldTrashed || vanishing.empty()) return;
  fs::remove(vanishing);
  vanishing.clear();
}

// A put-in-place that fails after the old file went to the trash gives it back
// under the spelling the stick listed it by, not the one the new file asked for.
TEST(TrashSpelling, OnAFatStickAFailedPutInPlaceGivesTheOldFileBackUnderItsOwnSpelling) {
  using Road = PlatformResult (*)(const fs::path& source, const fs::path& target);
  struct Case {
    const char* what;
    Road road;
  };
  const Case cases[] = {
      {"the program's finished copy", &PutInPlace},
      {"the user's file moved", &MoveItem},
  };
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    const std::vector<fs::path> trashes = {dir / "data/Trash", testing::StickTrash(dir / "stick")};
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const fs::path folder = dir / "stick" / ("case" + std::to_string(n++));
      const fs::path source = dir.Write(fs::relative(folder / "new/.dkong.zip.part", dir.path()).string(), "new");
      dir.Write(fs::relative(folder / "roms/DKONG.ZIP", dir.path()).string(), "old");
      vanishing = source;
      PlatformResult placed;
      {
        testing::ScopedHook hook(test_seam::atPlaceStep, &RemoveOnceTheOldIsTrashed);
        placed = c.road(source, folder / "roms/dkong.zip");
      }
      EXPECT_TRUE(vanishing.empty()) << "the step is never reached";
      EXPECT_TRUE(Refused(placed));
      OwnedFd open(::open((folder / "roms").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      EXPECT_EQ(NamesInFolder(open.get()), std::vector<std::string>{"DKONG.ZIP"});
      EXPECT_EQ(ReadFileBytes(folder / "roms/DKONG.ZIP").value_or(""), "old");
      EXPECT_EQ(testing::TrashedFiles(trashes), (std::multimap<std::string, std::string>{}));
    }
  });
}

}  // namespace
}  // namespace zentrova::platform
