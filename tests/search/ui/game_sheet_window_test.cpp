/*
 * Checks a game sheet opened from the search window's rom picker: moving through its three pages,
 * the settings it reads and writes, and that it will not close while it is being filled. The
 * fixture clears the HTML setting so the window opens sheets. Each test opens the search window,
 * shows a game through the rom picker and finds the sheet's controls by their object names.
 */
#include "search/ui/game_sheet_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "search_window_support.h"
#include "settings/settings_keys.h"
#include "shell/ui/hosted_window.h"

namespace zentrova {
namespace {

class GameSheetWindowTest : public testing::SearchWindowFixture {
 protected:
  // The search window shows sheets, not HTML pages.
  GameSheetWindowTest() { f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, ""); }
};
using testing::SheetControls;

TEST_F(GameSheetWindowTest, PagesAndTheirButtons) {
  SearchWindow* form = Open();
  GameSheetWindow* sheet = ShowGame(form, "galforcej");
  ASSERT_NE(sheet, nullptr);
  SheetControls controls(sheet);
  EXPECT_EQ(sheet->windowTitle(), "File");
  EXPECT_EQ(sheet->CurrentPage(), 0);
  EXPECT_TRUE(controls.pages[0]->isVisible());
  EXPECT_FALSE(controls.pages[1]->isVisible());
  EXPECT_TRUE(controls.facts->toPlainText().endsWith("This is a clone of : galforce"));
  EXPECT_EQ(sheet->CloneOf(), "galforce");
  // The & marks the shortcut letter in Qt button text.
  EXPECT_EQ(controls.factsNext->text(), "&Next");
  controls.factsNext->click();
  EXPECT_EQ(sheet->CurrentPage(), 1);
  EXPECT_EQ(controls.artworkPicture->pixmap().size(), QSize(200, 38)) << "the logo stands in for the artwork";
  EXPECT_TRUE(controls.artworkHint->isVisible()) << "with the hint where pictures go";
  for (QPushButton* kind : controls.kindButtons) EXPECT_TRUE(kind->isEnabled());
  EXPECT_TRUE(controls.download->isEnabled());
  // Next on the artwork page goes to page 2, and each Previous goes back one page.
  controls.artworkNext->click();
  EXPECT_EQ(sheet->CurrentPage(), 2);
  EXPECT_TRUE(controls.pages[2]->isVisible());
  controls.listsPrevious->click();
  EXPECT_EQ(sheet->CurrentPage(), 1);
  controls.artworkPrevious->click();
  EXPECT_EQ(sheet->CurrentPage(), 0);
}

TEST_F(GameSheetWindowTest, SettingsOfTheSheet) {
  f.shell->settings.WriteSetting(settings_keys::kGameSheetArtwork, "Flyers");
  SearchWindow* form = Open();
  GameSheetWindow* sheet = ShowGame(form, "galforce");
  ASSERT_NE(sheet, nullptr);
  SheetControls controls(sheet);
  EXPECT_EQ(sheet->CurrentKind, "Flyers");
  // With no font settings, the first run writes Arial 9 and the title label's own font.
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetFontName), "Arial") << "a first run writes the fonts";
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetFontSize), "9");
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetTitleFontName), controls.title->font().family().toStdString());
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetTitleFontSize), std::to_string(controls.title->font().pointSize()));
  // The saved left and top are the frame's position times 15: 150 × 15 = 2250 and 90 × 15 = 1350.
  WindowFrame(sheet)->move(150, 90);  // its sub-window in the workspace
  controls.factsClose->click();
  // Settle lets the close finish before the settings are read.
  testing::ShellFixture::Settle();
  EXPECT_TRUE(form->OpenSheets().empty());
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetArtwork), "Flyers");
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetWindowLeft), "2250");
  EXPECT_EQ(f.Setting(settings_keys::kGameSheetWindowTop), "1350");

  f.shell->settings.WriteSetting(settings_keys::kGameSheetFontName, "Courier New");
  f.shell->settings.WriteSetting(settings_keys::kGameSheetFontSize, "12");
  // A new sheet reads the changed font settings and returns the frame to where the last one was.
  GameSheetWindow* again = ShowGame(form, "galforce");
  ASSERT_NE(again, nullptr);
  SheetControls againControls(again);
  EXPECT_EQ(againControls.history->font().pointSize(), 12);
  EXPECT_EQ(againControls.history->font().family(), againControls.facts->font().family());
  EXPECT_EQ(WindowFrame(again)->pos(), QPoint(150, 90));
}

TEST_F(GameSheetWindowTest, ASheetRefusesToCloseWhileItIsFilled) {
  SearchWindow* form = Open();
  bool triedDuringFill = false;
  // A zero-interval timer fires each time the event loop runs, including while ShowGame fills the
  // sheet, and tries to close any sheet whose title is still empty.
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* sheet : form->OpenSheets()) {
      // Still empty: the sheet is being filled.
      if (!SheetControls(qobject_cast<GameSheetWindow*>(sheet)).title->text().isEmpty()) continue;
      triedDuringFill = true;
      sheet->close();
    }
  });
  closer.start();
  GameSheetWindow* sheet = ShowGame(form, "galforce");
  closer.stop();
  testing::ShellFixture::Settle();
  ASSERT_TRUE(triedDuringFill);
  // The close attempts were refused: one sheet stays open, visible and filled.
  ASSERT_EQ(form->OpenSheets().size(), 1u);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(SheetControls(sheet).title->text(), "Galactic Force (World)");
}

}  // namespace
}  // namespace zentrova
