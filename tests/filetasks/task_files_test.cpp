#include "filetasks/task_files.h"

#include <gtest/gtest.h>

#include "filetasks_support.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class TaskFilesTest : public ::testing::Test, public testing::ScratchWithTrash {};

TEST_F(TaskFilesTest, AFolderPairIsRefusedWhenEitherIsMissingOrTheyOverlap) {
  fs::create_directories(dir / "from/inside");
  fs::create_directories(dir / "to");
  struct Case {
    fs::path source, destination;
    FolderPairRefusal refusal;
    std::string text;
  } cases[] = {
      {dir / "from", dir / "to", FolderPairRefusal::None, ""},
      {dir / "from", dir / "from", FolderPairRefusal::None, ""},
      {dir / "gone", dir / "to", FolderPairRefusal::SourceMissing,
       "the source folder " + (dir / "gone").string() + " does not exist"},
      {dir / "from", dir / "gone", FolderPairRefusal::DestinationMissing,
       "the destination folder " + (dir / "gone").string() + " does not exist"},
      {dir / "from", dir / "from/inside", FolderPairRefusal::DestinationInsideSource,
       "the destination lies inside the source folder"},
  };
  for (const Case& c : cases) {
    FolderPairRefusal refusal = CheckFolderPair(c.source, c.destination);
    EXPECT_EQ(refusal, c.refusal) << c.text;
    EXPECT_EQ(FolderPairRefusalText(refusal, c.source, c.destination), c.text);
  }
  EXPECT_EQ(FolderPairRefusalText(FolderPairRefusal::DestinationUnresolved, dir / "from", "to"), "cannot resolve to");
}

TEST_F(TaskFilesTest, EachNameGoesToTheTrashWithAStepAndALabel) {
  dir.Write("src/a.zip", "a");
  dir.Write("src/b.zip", "b");
  Progress progress;
  std::vector<std::string> labels, trashed, failures;
  EXPECT_TRUE(TrashEach(
      dir / "src", {"a.zip", "missing.zip", "b.zip"}, progress,
      [&labels](const std::string& name) { labels.push_back(name); }, trashed, failures));
  EXPECT_EQ(labels, (std::vector<std::string>{"a.zip", "missing.zip", "b.zip"}));
  EXPECT_EQ(progress.ProgressValue, 3);
  EXPECT_EQ(progress.ProgressMax, 3);
  EXPECT_EQ(trashed, (std::vector<std::string>{"a.zip", "b.zip"}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("missing.zip: ", 0), 0u) << failures[0];
  EXPECT_FALSE(fs::exists(dir / "src/a.zip"));
  EXPECT_TRUE(fs::exists(Trash() / "a.zip"));
}

TEST_F(TaskFilesTest, ACancelStopsTheTrashingBeforeTheNextName) {
  dir.Write("src/a.zip", "a");
  dir.Write("src/b.zip", "b");
  Progress progress;
  std::vector<std::string> trashed, failures;
  EXPECT_FALSE(TrashEach(
      dir / "src", {"a.zip", "b.zip"}, progress,
      [&progress](const std::string& name) { progress.CancelRequested = name == "b.zip"; }, trashed, failures));
  EXPECT_EQ(trashed, std::vector<std::string>{"a.zip"});
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(fs::exists(dir / "src/b.zip"));
}

}  // namespace
}  // namespace zentrova
