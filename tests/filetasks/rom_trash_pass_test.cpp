#include "filetasks/rom_trash_pass.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <functional>

#include "filetasks_support.h"
#include "platform/owned_fd.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class RomTrashPassTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  RomTrashPassTest() { WriteSourcesAndOutputs(); }
  // Two sources in "src" and an output of each in "out", under its name.
  void WriteSourcesAndOutputs() {
    for (const std::string name : {"a", "b"}) {
      dir.Write("src/" + name + ".zip", name);
      dir.Write("out/" + name + ".zip/" + name + ".bin", name);
    }
  }
  // Runs the pass over `names` of "src", each checked against its output of
  // the same name in "out" as it stands now, noting the labels and each
  // announce, which `changeOutputs` (when given) follows.
  bool Run(const std::vector<std::string>& names, bool wanted, const StepLabel& label = {},
           const std::function<void()>& changeOutputs = {}) {
    const StepLabel noted = [&](const std::string& name) {
      labels.push_back(name);
      if (label) label(name);
    };
    const platform::OwnedFd out(::open((dir / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<CheckedSource> checked;
    for (const std::string& name : names) checked.push_back({name, name, OutputIdentity(out.get(), name), {}});
    return RunRomTrashPass(
        {dir / "src", dir / "out", checked, wanted, RomArchiveFailureKind::FolderChangedSinceCheck}, progress, noted,
        [&] {
          ++announced;
          if (changeOutputs) changeOutputs();
        },
        trashed, failures);
  }

  Progress progress;
  std::vector<std::string> labels, trashed;
  std::vector<RomArchiveFailure> failures;
  int announced = 0;
};

TEST_F(RomTrashPassTest, EachNameGoesToTheTrashWithAStepAndALabel) {
  dir.Write("out/missing.zip/x", "its source is missing");
  EXPECT_FALSE(Run({"a.zip", "missing.zip", "b.zip"}, true));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"a.zip", "missing.zip", "b.zip"}));
  EXPECT_EQ(progress.ProgressValue, 3);
  EXPECT_EQ(progress.ProgressMax, 3);
  EXPECT_EQ(trashed, (std::vector<std::string>{"a.zip", "b.zip"}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].kind, RomArchiveFailureKind::Said);
  EXPECT_EQ(failures[0].name, "missing.zip");
  EXPECT_EQ(failures[0].failure.kind, platform::FailureKind::Delete);
  EXPECT_EQ(failures[0].failure.err, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "src/a.zip"));
  EXPECT_TRUE(fs::exists(Trash() / "a.zip"));
}

TEST_F(RomTrashPassTest, ACancelStopsTheTrashingBeforeTheNextName) {
  EXPECT_TRUE(
      Run({"a.zip", "b.zip"}, true, [this](const std::string& name) { progress.CancelRequested = name == "b.zip"; }));
  EXPECT_EQ(trashed, std::vector<std::string>{"a.zip"});
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(fs::exists(dir / "src/b.zip"));
}

// Nothing goes unless asked, nor once the run was cancelled; a cancelled run
// ends cancelled either way.
TEST_F(RomTrashPassTest, NothingGoesUnlessAskedOrAfterACancel) {
  const struct {
    const char* what;
    bool wanted, cancelledBefore;
  } cases[] = {{"not asked", false, false}, {"cancelled before", true, true}, {"both", false, true}};
  for (const auto& c : cases) {
    progress = Progress();
    progress.CancelRequested = c.cancelledBefore;
    EXPECT_EQ(Run({"a.zip", "b.zip"}, c.wanted), c.cancelledBefore) << c.what;
    EXPECT_EQ(announced, 0) << c.what;
    EXPECT_TRUE(labels.empty()) << c.what;
    EXPECT_TRUE(trashed.empty()) << c.what;
    EXPECT_TRUE(fs::exists(dir / "src/a.zip")) << c.what;
    EXPECT_TRUE(fs::exists(dir / "src/b.zip")) << c.what;
  }
}

// A source goes only while the output checked against it still stands as
// checked: one replaced, removed or given another kind of item since (here as
// the pass is announced) keeps its source, named with what became of its output.
TEST_F(RomTrashPassTest, ASourceWhoseOutputChangedSinceItsCheckStays) {
  const struct {
    const char* what;
    std::function<void(const fs::path& output)> change;
  } cases[] = {
      {"replaced by another folder",
       [](const fs::path& output) {
         fs::rename(output, output.parent_path() / "aside");
         fs::create_directories(output);
       }},
      {"removed", [](const fs::path& output) { fs::remove_all(output); }},
      {"now a file",
       [](const fs::path& output) {
         fs::remove_all(output);
         std::ofstream(output) << "a file";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "out");
    fs::remove_all(dir / "data");
    WriteSourcesAndOutputs();
    trashed.clear();
    failures.clear();
    EXPECT_FALSE(Run({"a.zip", "b.zip"}, true, {}, [&] { c.change(dir / "out/a.zip"); }));
    EXPECT_EQ(trashed, std::vector<std::string>{"b.zip"});
    EXPECT_EQ(dir.Read("src/a.zip"), "a");
    EXPECT_EQ(testing::LoggedLines(failures),
              std::vector<std::string>{"a.zip: " + (dir / "out/a.zip").string() +
                                       " is no longer the folder that was checked; the archive is kept"});
  }
}

}  // namespace
}  // namespace zentrova
