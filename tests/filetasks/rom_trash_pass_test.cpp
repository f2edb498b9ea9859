#include "filetasks/rom_trash_pass.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "filetasks_support.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class RomTrashPassTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  RomTrashPassTest() {
    dir.Write("src/a.zip", "a");
    dir.Write("src/b.zip", "b");
  }
  // Runs the pass over `names` of "src", noting the labels and each announce.
  bool Run(const std::vector<std::string>& names, bool wanted, const StepLabel& label = {}) {
    const StepLabel noted = [&](const std::string& name) {
      labels.push_back(name);
      if (label) label(name);
    };
    return RunRomTrashPass(
        {dir / "src", names, wanted}, progress, noted, [this] { ++announced; }, trashed, failures);
  }

  Progress progress;
  std::vector<std::string> labels, trashed;
  std::vector<RomArchiveFailure> failures;
  int announced = 0;
};

TEST_F(RomTrashPassTest, EachNameGoesToTheTrashWithAStepAndALabel) {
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

}  // namespace
}  // namespace zentrova
