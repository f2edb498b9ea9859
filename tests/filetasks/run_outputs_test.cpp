// What RunOutputs takes for one item with an output of the run, on the normal
// case-sensitive disk: another name for the very file it wrote (a hard link
// here, as "é.zip" is "É.zip" on a stick that folds case beyond ASCII) while
// the name it wrote still holds it; never a file of its own.
#include "filetasks/run_outputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/owned_fd.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

TEST(RunOutputs, TellsAnotherNameForAnOutputWhileItsOwnNameHoldsIt) {
  const struct {
    const char* what;
    std::function<void(const fs::path& out)> after;  // once a.zip is written
    const char* name;                                // about to be written
    const char* earlier;                             // what OneWith says
  } cases[] = {
      {"the name written", {}, "a.zip", "a.zip"},
      {"another name of the file written",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "b.zip"); }, "b.zip", "a.zip"},
      {"that file, its name written now another's",
       [](const fs::path& out) {
         fs::rename(out / "a.zip", out / "c.zip");
         fs::create_hard_link(out / "c.zip", out / "b.zip");
       },
       "b.zip", ""},
      {"a file of its own", [](const fs::path& out) { std::ofstream(out / "b.zip") << "b"; }, "b.zip", ""},
      {"nothing there", {}, "b.zip", ""},
      {"another spelling, a file of its own", [](const fs::path& out) { std::ofstream(out / "A.zip") << "A"; }, "A.zip",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("out/a.zip", "a");
    const platform::OwnedFd out(::open((dir / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RunOutputs written(out.get());
    written.Add("a.zip");
    if (c.after) c.after(dir / "out");
    EXPECT_EQ(written.OneWith(c.name), c.earlier);
  }
}

}  // namespace
}  // namespace zentrova
