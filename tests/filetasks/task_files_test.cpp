#include "filetasks/task_files.h"

#include <gtest/gtest.h>

#include "filetasks_support.h"
#include "support/built_in_texts.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class TaskFilesTest : public ::testing::Test, public testing::ScratchWithTrash {};

// The refusal is a kind; the window words it in the interface's language.
TEST_F(TaskFilesTest, AFolderPairIsRefusedWhenEitherIsMissingOrTheyOverlap) {
  fs::create_directories(dir / "from/inside");
  fs::create_directories(dir / "to");
  const UiText english = testing::BuiltInTexts(UiLanguage::English), french = testing::BuiltInTexts(UiLanguage::French);
  const std::string gone = (dir / "gone").string();
  struct Case {
    fs::path source, destination;
    FolderPairRefusal refusal;
    std::string english, french;
  } cases[] = {
      {dir / "from", dir / "to", FolderPairRefusal::None, "", ""},
      {dir / "from", dir / "from", FolderPairRefusal::None, "", ""},
      {dir / "gone", dir / "to", FolderPairRefusal::SourceMissing, "The source folder does not exist: " + gone,
       "Le dossier source n'existe pas : " + gone},
      {dir / "from", dir / "gone", FolderPairRefusal::DestinationMissing,
       "The destination folder does not exist: " + gone, "Le dossier de destination n'existe pas : " + gone},
      {dir / "from", dir / "from/inside", FolderPairRefusal::DestinationInsideSource,
       "The destination folder lies inside the source folder.",
       "Le dossier de destination se trouve dans le dossier source."},
  };
  for (const Case& c : cases) {
    FolderPairRefusal refusal = CheckFolderPair(c.source, c.destination);
    EXPECT_EQ(refusal, c.refusal) << c.english;
    EXPECT_EQ(FolderPairRefusalText(english, refusal, c.source, c.destination), c.english);
    EXPECT_EQ(FolderPairRefusalText(french, refusal, c.source, c.destination), c.french);
  }
  EXPECT_EQ(FolderPairRefusalText(french, FolderPairRefusal::DestinationUnresolved, dir / "from", "to"),
            "L'emplacement réel du dossier de destination est introuvable : to");
}

TEST_F(TaskFilesTest, EachNameGoesToTheTrashWithAStepAndALabel) {
  dir.Write("src/a.zip", "a");
  dir.Write("src/b.zip", "b");
  Progress progress;
  std::vector<std::string> labels, trashed;
  std::vector<NotTrashed> failures;
  EXPECT_TRUE(TrashEach(
      dir / "src", {"a.zip", "missing.zip", "b.zip"}, progress,
      [&labels](const std::string& name) { labels.push_back(name); }, trashed, failures));
  EXPECT_EQ(labels, (std::vector<std::string>{"a.zip", "missing.zip", "b.zip"}));
  EXPECT_EQ(progress.ProgressValue, 3);
  EXPECT_EQ(progress.ProgressMax, 3);
  EXPECT_EQ(trashed, (std::vector<std::string>{"a.zip", "b.zip"}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].name, "missing.zip");
  EXPECT_EQ(failures[0].failure.kind, platform::FailureKind::Delete);
  EXPECT_EQ(failures[0].failure.err, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "src/a.zip"));
  EXPECT_TRUE(fs::exists(Trash() / "a.zip"));
}

TEST_F(TaskFilesTest, ACancelStopsTheTrashingBeforeTheNextName) {
  dir.Write("src/a.zip", "a");
  dir.Write("src/b.zip", "b");
  Progress progress;
  std::vector<std::string> trashed;
  std::vector<NotTrashed> failures;
  EXPECT_FALSE(TrashEach(
      dir / "src", {"a.zip", "b.zip"}, progress,
      [&progress](const std::string& name) { progress.CancelRequested = name == "b.zip"; }, trashed, failures));
  EXPECT_EQ(trashed, std::vector<std::string>{"a.zip"});
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(fs::exists(dir / "src/b.zip"));
}

}  // namespace
}  // namespace zentrova
