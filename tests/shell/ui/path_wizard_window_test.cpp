/*
 * Tests the first-run path wizard. `Open` builds it with proposed places and with dialogs that
 * record each request: the folder dialog answers with the start folder as a cancelled one does,
 * and the file dialog always picks "/home/u/emu/mame". The first page is text only. Each
 * OnContinue stores the current step's path and moves on, OnPrevious goes back one step, and
 * OnClose ends the wizard rejected with nothing more stored.
 */
#include "shell/ui/path_wizard_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// The helpers find controls by object name and return null if a name is missing.
QLabel* StepText(const PathWizardWindow& form) { return form.findChild<QLabel*>("Label1"); }
QLineEdit* PathBox(const PathWizardWindow& form) { return form.findChild<QLineEdit*>("Text1"); }
QPushButton* ContinueButton(const PathWizardWindow& form) { return form.findChild<QPushButton*>("Command1"); }
QPushButton* PreviousButton(const PathWizardWindow& form) { return form.findChild<QPushButton*>("Command4"); }

class PathWizardWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<PathWizardWindow> Open() {
    PathDialogs dialogs;
    dialogs.Folder = [this](QWidget*, std::string_view current, std::string_view title, bool emptyOnCancel) {
      asked.push_back(std::string(title) + "|" + std::string(current) + "|" + (emptyOnCancel ? "empty" : "keep"));
      // Mirrors a cancel in keep mode, so a Browse puts the start folder back into the box.
      return std::string(current);  // as a cancelled folder dialog answers
    };
    dialogs.OpenFile = [this](QWidget*, std::string_view, std::string_view title, std::string_view filter) {
      asked.push_back(std::string(title) + "|" + std::string(filter));
      return std::string("/home/u/emu/mame");
    };
    // "/nowhere/mame" is the executable proposed on the first path step; the rest of the places
    // are the home folders given to the wizard.
    auto form = std::make_unique<PathWizardWindow>(
        *f.shell, WizardPlaces{{"/nowhere/mame"}, "/home/u/mame/", "/home/u", {}, {}}, dialogs);
    form->Load();
    form->show();
    return form;
  }
  ShellFixture f;
  std::vector<std::string> asked;
};

TEST_F(PathWizardWindowTest, OpeningPageThenOneStoredPathPerStep) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Premier lancement");
  EXPECT_TRUE(StepText(*form)->text().startsWith("Zentrova needs to know the path"));
  EXPECT_FALSE(PathBox(*form)->isVisible());
  EXPECT_FALSE(PreviousButton(*form)->isVisible());
  EXPECT_EQ(ContinueButton(*form)->text(), "&Continue");

  // Leaving the opening page shows the path box with the proposed executable, still with no
  // Previous button.
  form->OnContinue();
  EXPECT_TRUE(PathBox(*form)->isVisible());
  EXPECT_FALSE(PreviousButton(*form)->isVisible());
  EXPECT_EQ(PathBox(*form)->text(), "/nowhere/mame");
  form->OnBrowse();
  EXPECT_EQ(asked.back(), "Executable of MAME/MAME32...|Executable|*mame*|All files|*|");
  EXPECT_EQ(PathBox(*form)->text(), "/home/u/emu/mame");

  // The later proposals follow the chosen executable's folder: after "/home/u/emu/mame" the roms
  // step proposes "/home/u/emu/roms/" and the flyers step "/home/u/emu/flyers/".
  form->OnContinue();
  EXPECT_TRUE(PreviousButton(*form)->isVisible());
  EXPECT_EQ(PathBox(*form)->text(), "/home/u/emu/roms/");
  EXPECT_EQ(StepText(*form)->text(), "Select the path where your roms are.");
  PathBox(*form)->setText("/data/roms");
  // The dialog starts from the step's proposal rather than the typed "/data/roms", and its answer
  // overwrites the box, so the path is typed again.
  form->OnBrowse();  // cancelled: the start folder comes back
  EXPECT_EQ(asked.back(), "Path to the Roms|/home/u/emu/roms/|keep");
  EXPECT_EQ(PathBox(*form)->text(), "/home/u/emu/roms/");
  PathBox(*form)->setText("/data/roms");
  // Seven more continues pass steps 2 to 8, storing each shown proposal, and the last one accepts
  // the dialog.
  for (int step = 2; step <= 8; ++step) form->OnContinue();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(f.Setting(DataFileSettingKey(kSlotMame)), "/home/u/emu/mame");
  EXPECT_EQ(f.Setting(settings_keys::kRomPath), "/data/roms");
  EXPECT_EQ(f.Setting("FlyersPath"), "/home/u/emu/flyers/");
}

// Leaving the executable step stores "/nowhere/mame"; closing on the roms step stores nothing
// more, so the rom path keeps "-1".
TEST_F(PathWizardWindowTest, CloseStoresNothingMore) {
  auto form = Open();
  form->OnContinue();
  form->OnContinue();
  form->OnClose();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(f.Setting(DataFileSettingKey(kSlotMame)), "/nowhere/mame");
  EXPECT_EQ(f.Setting(settings_keys::kRomPath), "-1");
}

// Going back from the titles step shows step 2 with its proposal again, and nothing is stored for
// titles.
TEST_F(PathWizardWindowTest, PreviousShowsTheStepBeforeWithItsProposal) {
  auto form = Open();
  form->OnContinue();
  PathBox(*form)->setText("/home/u/emu/mame");
  form->OnContinue();
  form->OnContinue();  // titles
  form->OnPrevious();
  EXPECT_EQ(form->wizard().WizardStep, 2);
  EXPECT_EQ(PathBox(*form)->text(), "/home/u/emu/roms/");
  EXPECT_EQ(f.Setting("TitlesPath"), "-1");
}

}  // namespace
}  // namespace zentrova
