// What RunOutputs takes for one item with an output of the run, on the normal
// case-sensitive disk: another name for the very file it wrote while the name
// it wrote still holds it and the destination lists one entry for both (as
// "é.zip" is "É.zip" on a stick that ignores case, stood in for by a listing
// the test gives), or a spelling of it, beyond ASCII too, that the destination
// lists as one entry; never a file of its own, nor a name the destination
// lists beside it (a hard link the user made).
#include "filetasks/run_outputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_spelling.h"
#include "platform/owned_fd.h"
#include "support/scoped_hook.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

using Listing = std::optional<std::vector<std::string>> (*)(int);

// The listing of a destination that lists its first entry alone, as a disk
// that ignores case lists one entry for each spelling that reaches it.
std::vector<std::string> listedAlone;
std::optional<std::vector<std::string>> ListsAlone(int) { return listedAlone; }

TEST(RunOutputs, TellsAnotherNameForAnOutputWhileTheDestinationListsOneEntry) {
  const std::string upper = "\xC3\x89.zip";  // É.zip and é.zip
  const std::string lower = "\xC3\xA9.zip";
  const struct {
    const char* what;
    std::string written;                             // the output written first
    std::function<void(const fs::path& out)> after;  // once it is written
    std::string name;                                // about to be written
    Listing listing;                                 // null: the folder's own
    std::string earlier;                             // what OneWith says
  } cases[] = {
      {"the name written", "a.zip", {}, "a.zip", nullptr, "a.zip"},
      {"a hard link the destination lists beside the name written: a name of its own", "a.zip",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "b.zip"); }, "b.zip", nullptr, ""},
      {"a hard link of another spelling, listed beside it", "a.zip",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "A.zip"); }, "A.zip", nullptr, ""},
      {"another name of the file written, one entry as listed", "a.zip",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "b.zip"); }, "b.zip", ListsAlone, "a.zip"},
      {"that file, its name written now another's", "a.zip",
       [](const fs::path& out) {
         fs::rename(out / "a.zip", out / "c.zip");
         fs::create_hard_link(out / "c.zip", out / "b.zip");
       },
       "b.zip", ListsAlone, ""},
      {"a file of its own", "a.zip", [](const fs::path& out) { std::ofstream(out / "b.zip") << "b"; }, "b.zip", nullptr,
       ""},
      {"nothing there", "a.zip", {}, "b.zip", nullptr, ""},
      {"another spelling, a file of its own", "a.zip", [](const fs::path& out) { std::ofstream(out / "A.zip") << "A"; },
       "A.zip", nullptr, ""},
      {"a spelling beyond ASCII, a file of its own", upper,
       [&](const fs::path& out) { std::ofstream(out / lower) << "lower"; }, lower, nullptr, ""},
      {"a spelling beyond ASCII of its own inode, one entry as listed", upper,
       [&](const fs::path& out) { std::ofstream(out / lower) << "lower"; }, lower, ListsAlone, upper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("out/" + c.written, "written");
    const platform::OwnedFd out(::open((dir / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RunOutputs written(out.get());
    written.Add(c.written);
    if (c.after) c.after(dir / "out");
    listedAlone = {c.written};
    testing::ScopedHook hook(platform::test_seam::listedNames, c.listing);
    EXPECT_EQ(written.OneWith(c.name), c.earlier);
  }
}

}  // namespace
}  // namespace zentrova
