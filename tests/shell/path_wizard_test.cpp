/*
 * Tests the first-run path wizard, which steps through the MAME executable, the rom folder and
 * each image folder. At each step it proposes a path and stores the answer of the step being left.
 * WizardPlaces gives candidate executables, a default MAME folder, the home folder, and rom and
 * snapshot folders. NextStep stores into the SettingsStore and returns the next proposal, while
 * PreviousStep goes back without storing. The MAME folder found from the answered executable seeds
 * the later proposals.
 */
#include "shell/path_wizard.h"

#include <gtest/gtest.h>

#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class PathWizardTest : public ::testing::Test {
 protected:
  WizardPlaces Places() const {
    // Two candidate executables inside the temporary folder, then the default MAME folder, the
    // home folder, and empty rom and snapshot folders.
    return {{(dir / "bin/mame").string(), (dir / "games/mame").string()}, "/home/u/mame/", "/home/u", {}, {}};
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    // Whole lines are kept, so the checks see key and value together.
    for (auto& line : SplitLines(dir.Read("Zentrova.inf"))) keys.push_back(line);
    return keys;
  }
  testing::TempDir dir;
  SettingsStore settings{dir / "Zentrova.inf", nullptr};
};

// The first candidate that exists wins. With none existing, the last candidate is proposed, and
// with no candidates the proposal is empty.
TEST_F(PathWizardTest, ProposesTheFirstExistingExecutableElseTheLast) {
  EXPECT_EQ(ProposedMameExecutable(Places()), (dir / "games/mame").string());
  dir.Write("bin/mame", "");
  EXPECT_EQ(ProposedMameExecutable(Places()), (dir / "bin/mame").string());
  EXPECT_EQ(ProposedMameExecutable({}), "");
}

// The executable's folder is used only when the path has a folder part that lies under the home
// folder and is not a system folder. Otherwise the default MAME folder is used.
TEST(MameFolderTest, FolderOfTheExecutable) {
  const WizardPlaces places{{}, "/home/u/mame/", "/home/u", {}, {}};
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/home/u/mame0262/mame", "/home/u/mame0262/"},
      {"/home/u/emu\\mame.exe", "/home/u/emu\\"},  // either separator
      {"mame", "/home/u/mame/"},                   // no folder
      {"", "/home/u/mame/"},
      {"/usr/games/mame", "/home/u/mame/"},        // system folders hold no roms
      {"/home/user2/mame/mame", "/home/u/mame/"},  // not inside the home folder
      {"./mame", "/home/u/mame/"},
  };
  for (const auto& [exe, folder] : cases) EXPECT_EQ(MameFolderOf(exe, places), folder) << exe;
  // With an empty home folder, no executable path counts as inside it, so the default is used.
  EXPECT_EQ(MameFolderOf("/home/u/x/mame", {{}, "/p/mame/", "", {}, {}}), "/p/mame/");
}

// The first call leaves the opening page, stores nothing and proposes the executable. Each later
// call stores the answer under that step's key and proposes the next folder, built from the MAME
// folder of the stored executable.
TEST_F(PathWizardTest, ContinueThroughEveryStepStoresEachKeyInOrder) {
  PathWizard wizard(Places());
  EXPECT_EQ(wizard.NextStep(settings, "ignored"), (dir / "games/mame").string());
  EXPECT_EQ(wizard.WizardStep, 1);
  EXPECT_FALSE(dir.Read("Zentrova.inf").size());  // the opening page stores nothing
  const std::vector<std::string> proposals{"/home/u/m/roms/",     "/home/u/m/titles/",   "/home/u/m/snap/",
                                           "/home/u/m/marquees/", "/home/u/m/cabinets/", "/home/u/m/cpanel/",
                                           "/home/u/m/flyers/"};
  std::string text = wizard.NextStep(settings, "/home/u/m/mame");
  for (size_t i = 0; i < proposals.size(); ++i) {
    EXPECT_EQ(text, proposals[i]);
    EXPECT_EQ(wizard.BrowseStart(), proposals[i]);
    // The third folder answer is stored exactly as typed, with no path check.
    text = wizard.NextStep(settings, i == 2 ? std::string("typed as is") : text);
  }
  EXPECT_TRUE(wizard.Finished());
  EXPECT_EQ(Keys(), (std::vector<std::string>{"DataFile1=/home/u/m/mame", "RomPath=/home/u/m/roms/",
                                              "TitlesPath=/home/u/m/titles/", "SnapPath=typed as is",
                                              "MarqueesPath=/home/u/m/marquees/", "CabinetsPath=/home/u/m/cabinets/",
                                              "CpanelPath=/home/u/m/cpanel/", "FlyersPath=/home/u/m/flyers/"}));
}

// Given rom and snapshot folders replace the proposals built from the MAME folder at those steps.
// Once the wizard has finished, the last call returns empty.
TEST_F(PathWizardTest, FoldersMameNamesItselfAreProposedForRomsAndSnapshots) {
  WizardPlaces places = Places();
  places.romFolder = "/home/u/mame/roms/";
  places.snapFolder = "/home/u/.mame/snap/";
  PathWizard wizard(places);
  (void)wizard.NextStep(settings, "");
  std::vector<std::string> proposals{wizard.NextStep(settings, "/usr/games/mame")};
  EXPECT_EQ(wizard.BrowseStart(), "/home/u/mame/roms/");
  while (!wizard.Finished()) proposals.push_back(wizard.NextStep(settings, proposals.back()));
  EXPECT_EQ(proposals, (std::vector<std::string>{"/home/u/mame/roms/", "/home/u/mame/titles/", "/home/u/.mame/snap/",
                                                 "/home/u/mame/marquees/", "/home/u/mame/cabinets/",
                                                 "/home/u/mame/cpanel/", "/home/u/mame/flyers/", ""}));
}

// Going back shows the rom folder that was answered, but at step 1 it shows the proposed
// executable, not the one typed. The MAME folder is kept, and the file is unchanged.
TEST_F(PathWizardTest, PreviousStoresNothingAndKeepsTheMameFolder) {
  PathWizard wizard(Places());
  wizard.NextStep(settings, "");
  wizard.NextStep(settings, "/home/u/m/mame");
  std::string titles = wizard.NextStep(settings, "/home/u/m/roms/");
  ASSERT_EQ(titles, "/home/u/m/titles/");
  const std::string before = dir.Read("Zentrova.inf");
  EXPECT_EQ(wizard.PreviousStep(), "/home/u/m/roms/");
  EXPECT_EQ(wizard.WizardStep, 2);
  EXPECT_EQ(wizard.MameFolder, "/home/u/m/");
  EXPECT_EQ(wizard.PreviousStep(), (dir / "games/mame").string());
  EXPECT_EQ(wizard.WizardStep, 1);
  EXPECT_EQ(wizard.PreviousStep(), (dir / "games/mame").string());  // step 1 stays at step 1
  EXPECT_EQ(wizard.WizardStep, 1);
  EXPECT_EQ(dir.Read("Zentrova.inf"), before);
}

// Each step stores at once, so after the executable step only its key is set and unvisited keys
// still read "-1". A bare name has no folder, so the default MAME folder is used.
TEST_F(PathWizardTest, LeavingEarlyLeavesLaterKeysUnwritten) {
  PathWizard wizard(Places());
  wizard.NextStep(settings, "");
  wizard.NextStep(settings, "mame");
  EXPECT_EQ(wizard.MameFolder, "/home/u/mame/");
  EXPECT_EQ(settings.ReadSetting(DataFileSettingKey(kSlotMame)), "mame");
  EXPECT_EQ(settings.ReadSetting(settings_keys::kRomPath), "-1");
}

}  // namespace
}  // namespace zentrova
