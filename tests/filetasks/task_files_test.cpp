#include "filetasks/task_files.h"

#include <gtest/gtest.h>

#include "filetasks_support.h"
#include "support/built_in_texts.h"
#include "support/fat_mount.h"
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

// On a disk that ignores case yet shows each spelling an inode number of its
// own, a destination typed in another case of the source, or of a folder inside
// it, is that folder: Zip all or Unzip all into it would work inside the source.
TEST_F(TaskFilesTest, OnAFatStickAFolderTypedInAnotherCaseIsTheSameOrInsideTheSource) {
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    fs::create_directories(dir / "stick/roms/sub");
    fs::create_directories(dir / "stick/other");
    const struct {
      const char* destination;
      FolderPairRefusal refusal;
    } cases[] = {
        {"ROMS", FolderPairRefusal::None},  // the source itself: each task refuses it as its own case
        {"ROMS/sub", FolderPairRefusal::DestinationInsideSource},
        {"roms/SUB", FolderPairRefusal::DestinationInsideSource},
        {"Roms/Sub", FolderPairRefusal::DestinationInsideSource},
        {"OTHER", FolderPairRefusal::None},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(CheckFolderPair(dir / "stick/roms", dir / "stick" / c.destination), c.refusal) << c.destination;
    }
  });
}

}  // namespace
}  // namespace zentrova
