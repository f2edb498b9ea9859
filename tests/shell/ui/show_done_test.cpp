/*
 * Tests ShowDone and the single DoneDialog it fills. The cases cover its text and title and their
 * defaults, the modal call restoring a minimised main window, the picture for each icon code, and
 * sizing to long texts and titles within the screen. MsgBox is also checked for width against its
 * title. DoneDialog::Loaded gives the open window or null, and each test closes it and settles
 * before the next call.
 */
#include "shell/ui/done_dialog.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QMessageBox>
#include <QTimer>

#include "app/main_window.h"
#include "settings/settings_keys.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// Empty text gives the language's "Done." and an empty title gives "Zentrova"; the last case
// passes a byte that is not UTF-8 and expects it read as Latin-1.
TEST(ShowDone, SaysDoneOrTheCallersTextUnderItsTitle) {
  struct Case {
    UiLanguage language;
    const char* text;
    const char* title;
    const char* shown;
    const char* shownTitle;
  } cases[] = {
      {UiLanguage::English, "", "", "Done.", "Zentrova"},
      {UiLanguage::French, "", "", "Opération terminée.", "Zentrova"},
      {UiLanguage::English, "12 files copied.", "Copy", "12 files copied.", "Copy"},
      {UiLanguage::English, "Arr\xeat", "", "Arrêt", "Zentrova"},  // a text from a file made on Windows
  };
  for (const auto& c : cases) {
    ShellFixture f(c.language);
    // With true, ShowDone returns while the window stays open, so Loaded can be checked.
    ShowDone(*f.shell, true, c.text, c.title);
    DoneDialog* form = DoneDialog::Loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.shownTitle));
    ShowDone(*f.shell, true);
    EXPECT_EQ(DoneDialog::Loaded(), form) << "a second call refills the same window";
    // Command1 closes the window, and after Settle no window is loaded.
    form->findChild<QPushButton*>("Command1")->click();
    ShellFixture::Settle();
    EXPECT_EQ(DoneDialog::Loaded(), nullptr);
  }
}

TEST(ShowDone, ModalReturnsWhenClosedAndRestoresAMinimisedMainWindow) {
  struct Case {
    const char* state;  // the setting, "" when missing
    bool maximised;
  } cases[] = {{"0", false}, {"1", true}, {"", true}};
  for (const auto& c : cases) {
    ShellFixture f;
    if (*c.state) f.shell->settings.WriteSetting(settings_keys::kMainWindowState, c.state);
    MainWindow main(*f.shell);
    main.showMinimized();
    // Queued before the modal ShowDone blocks, so it runs inside its event loop and closes it;
    // without it the test would hang.
    QTimer::singleShot(0, [] { DoneDialog::Loaded()->findChild<QPushButton*>("Command1")->click(); });
    ShowDone(*f.shell, false);
    EXPECT_FALSE(main.isMinimized()) << c.state;
    EXPECT_EQ(main.isMaximized(), c.maximised) << c.state;
    ShellFixture::Settle();
    EXPECT_EQ(DoneDialog::Loaded(), nullptr);
  }
}

// The picture Qt's own message box shows for one kind.
QImage StandardPicture(QMessageBox::Icon kind) {
  QMessageBox box;
  box.setIcon(kind);
  return box.iconPixmap().toImage();
}

TEST(ShowDone, ShowsThePictureOfTheKindItsCallerAsksFor) {
  ShellFixture f;
  struct Case {
    int icon;
    QMessageBox::Icon shown;
  } cases[] = {{0, QMessageBox::Information},
               {64, QMessageBox::Information},
               {16, QMessageBox::Critical},
               {48, QMessageBox::Warning}};
  for (const auto& c : cases) {
    ShowDone(*f.shell, true, "No folder has been found.", {}, c.icon);
    DoneDialog* form = DoneDialog::Loaded();
    ASSERT_NE(form, nullptr);
    const QImage picture = form->findChild<ImageControl*>("Image1")->Picture().toImage();
    for (auto other : {QMessageBox::Information, QMessageBox::Critical, QMessageBox::Warning}) {
      const QImage expected = StandardPicture(other);
      // Exactly one of the three standard pictures matches: the one the case expects.
      EXPECT_EQ(picture == expected, other == c.shown) << c.icon << " against " << other;
    }
    form->close();
    ShellFixture::Settle();
  }
}

TEST(ShowDone, TheWindowGrowsWithItsTextAndScrollsPastTheScreensHeight) {
  ShellFixture f;
  auto lines = [](int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + " of a report that says what was kept.\n";
    return text;
  };
  const int screenHeight = testing::App().primaryScreen()->availableGeometry().height();
  int previousHeight = 0;
  // One and twelve lines fit with no scroll bar and make the window taller each time; 400 lines
  // pass the screen, so the area scrolls while the window stays within the screen.
  for (int count : {1, 12, 400}) {
    ShowDone(*f.shell, true, lines(count));
    DoneDialog* form = DoneDialog::Loaded();
    ASSERT_NE(form, nullptr);
    auto* label = form->findChild<QLabel*>("Label1");
    auto* area = form->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // The label is at least as tall as its wrapped text needs, so no line is clipped.
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << count << ": no line is cut";
    EXPECT_GT(form->height(), previousHeight) << count;
    EXPECT_LE(form->height(), screenHeight) << count;
    const bool scrolls = area->verticalScrollBar()->isVisible();
    EXPECT_EQ(scrolls, count == 400) << count;
    if (!scrolls) {
      EXPECT_GE(area->viewport()->height(), label->height()) << count << ": the whole text in view";
    }
    previousHeight = form->height();
  }
  // A path longer than a line is neither cut nor wider than the screen.
  const std::string path = "/home/player/" + std::string(300, 'x') + "/Zentrova.idx";
  ShowDone(*f.shell, true, "The database doesn't exist.\r\n" + path);
  DoneDialog* form = DoneDialog::Loaded();
  auto* label = form->findChild<QLabel*>("Label1");
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QString(300, 'x')))
      << "the longest piece that cannot be broken fits";
  EXPECT_LE(form->width(), testing::App().primaryScreen()->availableGeometry().width());
  form->close();
  ShellFixture::Settle();
}

// The window manager draws the title within the window's own width: a short
// message ("Done.") must not leave its title cut to a dot, in the done window
// or in a message box.
TEST(ShowDone, TheWindowAndAMessageBoxAreWideEnoughForTheirTitles) {
  ShellFixture f;
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // The title beside the frame's icon and three buttons, at least a line height each.
  auto needed = [&](const QString& title) { return metrics.horizontalAdvance(title) + 5 * metrics.height(); };
  for (const char* text : {"Zentrova", "Sauvegarder la liste des roms trouvées"}) {
    const QString title = QString::fromUtf8(text);
    SCOPED_TRACE(text);
    ShowDone(*f.shell, true, "Done.", text);
    DoneDialog* form = DoneDialog::Loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_GE(form->width(), needed(title));
    form->close();
    ShellFixture::Settle();

    int boxWidth = 0;
    // Runs inside the modal MsgBox loop, reads the box's width and closes it so MsgBox returns.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      boxWidth = box->width();
      box->close();
    });
    MsgBox(nullptr, "Done.", MsgButtons::Ok, MsgIcon::Information, title);
    EXPECT_GE(boxWidth, needed(title));
  }
  // A title longer than the screen is wide never takes the window past the screen.
  ShowDone(*f.shell, true, "Done.", std::string(300, 'x'));
  DoneDialog* form = DoneDialog::Loaded();
  ASSERT_NE(form, nullptr);
  EXPECT_LE(form->width(), testing::App().primaryScreen()->availableGeometry().width());
  form->close();
  ShellFixture::Settle();
}

}  // namespace
}  // namespace zentrova
