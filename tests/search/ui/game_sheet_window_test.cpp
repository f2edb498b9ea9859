#include "search/ui/game_sheet_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "search_window_support.h"

namespace zentrova {
namespace {

class Form5Test : public testing::SearchWindowTest {};

TEST_F(Form5Test, PagesAndTheirButtons) {
  SearchWindow* form = Open();
  GameSheetWindow* sheet = ShowGame(form, "galforcej");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->windowTitle(), "File");
  EXPECT_EQ(sheet->CurrentPage(), 0);
  EXPECT_TRUE(sheet->Frame1[0]->isVisible());
  EXPECT_FALSE(sheet->Frame1[1]->isVisible());
  EXPECT_TRUE(sheet->Text1->toPlainText().endsWith("This is a clone of : galforce"));
  EXPECT_EQ(sheet->CloneOf(), "galforce");
  EXPECT_EQ(sheet->Command1->text(), "&Next");
  sheet->Command1->click();
  EXPECT_EQ(sheet->CurrentPage(), 1);
  EXPECT_EQ(sheet->Picture1->pixmap().size(), QSize(200, 38)) << "the logo stands in for the artwork";
  EXPECT_TRUE(sheet->Label2->isVisible()) << "with the hint where pictures go";
  for (QPushButton* kind : sheet->Command5) EXPECT_TRUE(kind->isEnabled());
  EXPECT_TRUE(sheet->Command6->isEnabled());
  sheet->Command10->click();
  EXPECT_EQ(sheet->CurrentPage(), 2);
  EXPECT_TRUE(sheet->Frame1[2]->isVisible());
  sheet->Command8->click();
  EXPECT_EQ(sheet->CurrentPage(), 1);
  sheet->Command4->click();
  EXPECT_EQ(sheet->CurrentPage(), 0);
}

TEST_F(Form5Test, SettingsOfTheSheet) {
  f.shell->settings.WriteSetting("Frm5Artwork", "Flyers");
  SearchWindow* form = Open();
  GameSheetWindow* sheet = ShowGame(form, "galforce");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->CurrentKind, "Flyers");
  EXPECT_EQ(f.Setting("Frm5FontName"), "Arial") << "a first run writes the fonts";
  EXPECT_EQ(f.Setting("Frm5FontSize"), "9");
  EXPECT_EQ(f.Setting("Frm5TitreFntName"), sheet->Label1->font().family().toStdString());
  EXPECT_EQ(f.Setting("Frm5TitreFntSize"), std::to_string(sheet->Label1->font().pointSize()));
  sheet->move(150, 90);
  sheet->Command2->click();
  testing::ShellFixture::Settle();
  EXPECT_TRUE(form->OpenSheets().empty());
  EXPECT_EQ(f.Setting("Frm5Artwork"), "Flyers");
  EXPECT_EQ(f.Setting("Form5Left"), "2250");
  EXPECT_EQ(f.Setting("Form5Top"), "1350");

  f.shell->settings.WriteSetting("Frm5FontName", "Courier New");
  f.shell->settings.WriteSetting("Frm5FontSize", "12");
  GameSheetWindow* again = ShowGame(form, "galforce");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text3->font().pointSize(), 12);
  EXPECT_EQ(again->Text3->font().family(), again->Text1->font().family());
  EXPECT_EQ(again->pos(), QPoint(150, 90));
}

TEST_F(Form5Test, ASheetRefusesToCloseWhileItIsFilled) {
  SearchWindow* form = Open();
  bool triedDuringFill = false;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* sheet : form->OpenSheets()) {
      // Still empty: the sheet is being filled.
      if (!qobject_cast<GameSheetWindow*>(sheet)->Label1->text().isEmpty()) continue;
      triedDuringFill = true;
      sheet->close();
    }
  });
  closer.start();
  GameSheetWindow* sheet = ShowGame(form, "galforce");
  closer.stop();
  testing::ShellFixture::Settle();
  ASSERT_TRUE(triedDuringFill);
  ASSERT_EQ(form->OpenSheets().size(), 1u);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->Label1->text(), "Galactic Force (World)");
}

}  // namespace
}  // namespace zentrova
