#include "shell/ui/path_wizard_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

class Form4Test : public ::testing::Test {
 protected:
  std::unique_ptr<PathWizardWindow> Open() {
    PathDialogs dialogs;
    dialogs.Folder = [this](QWidget*, std::string_view current, std::string_view title, bool emptyOnCancel) {
      asked.push_back(std::string(title) + "|" + std::string(current) + "|" + (emptyOnCancel ? "empty" : "keep"));
      return std::string(current);  // as a cancelled folder dialog answers
    };
    dialogs.OpenFile = [this](QWidget*, std::string_view, std::string_view title, std::string_view filter) {
      asked.push_back(std::string(title) + "|" + std::string(filter));
      return std::string("/home/u/emu/mame");
    };
    auto form = std::make_unique<PathWizardWindow>(
        *f.shell, WizardPlaces{{"/nowhere/mame"}, "/home/u/mame/", "/home/u"}, dialogs);
    form->Form_Load();
    form->show();
    return form;
  }
  ShellFixture f;
  std::vector<std::string> asked;
};

TEST_F(Form4Test, OpeningPageThenOneStoredPathPerStep) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Premier lancement");
  EXPECT_TRUE(form->Label1->text().startsWith("Zentrova needs to know the path"));
  EXPECT_FALSE(form->Text1->isVisible());
  EXPECT_FALSE(form->Command4->isVisible());
  EXPECT_EQ(form->Command1->text(), "&Continue");

  form->Command1_Click();
  EXPECT_TRUE(form->Text1->isVisible());
  EXPECT_FALSE(form->Command4->isVisible());
  EXPECT_EQ(form->Text1->text(), "/nowhere/mame");
  form->Command3_Click();
  EXPECT_EQ(asked.back(), "Executable of MAME/MAME32...|Executable|*mame*|All files|*|");
  EXPECT_EQ(form->Text1->text(), "/home/u/emu/mame");

  form->Command1_Click();
  EXPECT_TRUE(form->Command4->isVisible());
  EXPECT_EQ(form->Text1->text(), "/home/u/emu/roms/");
  EXPECT_EQ(form->Label1->text(), "Select the path where your roms are.");
  form->Text1->setText("/data/roms");
  form->Command3_Click();  // cancelled: the start folder comes back
  EXPECT_EQ(asked.back(), "Path to the Roms|/home/u/emu/roms/|keep");
  EXPECT_EQ(form->Text1->text(), "/home/u/emu/roms/");
  form->Text1->setText("/data/roms");
  for (int step = 2; step <= 8; ++step) form->Command1_Click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(f.Setting("DataFile1"), "/home/u/emu/mame");
  EXPECT_EQ(f.Setting("RomPath"), "/data/roms");
  EXPECT_EQ(f.Setting("FlyersPath"), "/home/u/emu/flyers/");
}

TEST_F(Form4Test, CloseStoresNothingMore) {
  auto form = Open();
  form->Command1_Click();
  form->Command1_Click();
  form->Command2_Click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(f.Setting("DataFile1"), "/nowhere/mame");
  EXPECT_EQ(f.Setting("RomPath"), "-1");
}

TEST_F(Form4Test, PreviousShowsTheStepBeforeWithItsProposal) {
  auto form = Open();
  form->Command1_Click();
  form->Text1->setText("/home/u/emu/mame");
  form->Command1_Click();
  form->Command1_Click();  // titles
  form->Command4_Click();
  EXPECT_EQ(form->wizard().WizardStep, 2);
  EXPECT_EQ(form->Text1->text(), "/home/u/emu/roms/");
  EXPECT_EQ(f.Setting("TitlesPath"), "-1");
}

}  // namespace
}  // namespace zentrova
