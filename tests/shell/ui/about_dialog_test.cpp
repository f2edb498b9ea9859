/*
 * Tests the About dialog inside a ShellFixture: its texts in each language, the program site link,
 * the system summary window and how the dialog closes. The helpers below find child widgets by
 * object name. The summary comes from the dialog's ReadSummary function, which one test replaces
 * so that it throws. MessageBoxAnswerer and ShellOpenCapture record the message boxes shown and
 * the links opened.
 */
#include "shell/ui/about_dialog.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>

#include "app/main_window.h"
#include "settings/window_names.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::ShellFixture;

QLabel* Notice(const AboutDialog& about) { return Child<QLabel>(about, "lblDisclaimer"); }
QPushButton* SystemButton(const AboutDialog& about) { return Child<QPushButton>(about, "cmdSysInfo"); }
QPushButton* OkButton(const AboutDialog& about) { return Child<QPushButton>(about, "cmdOK"); }

// Title, system button and notice follow the language, while the version label does not. OK is the
// default button, and the dialog is not modal.
TEST(AboutDialog, ShowsTitleVersionAndNoticeInTheLanguage) {
  struct Case {
    UiLanguage language;
    QString caption;
    QString sysInfo;
    QString notice;
  } cases[] = {
      {UiLanguage::English, "About Zentrova", "System...", "free software"},
      {UiLanguage::French, "A propos de Zentrova", QString::fromUtf8("Infos système..."), "logiciel libre"},
  };
  for (const auto& c : cases) {
    ShellFixture f(c.language);
    AboutDialog about(*f.shell);
    about.Load();
    EXPECT_EQ(about.windowTitle(), c.caption);
    EXPECT_EQ(Child<QLabel>(about, "lblVersion")->text(), "Version 2.2.0");
    EXPECT_EQ(SystemButton(about)->text(), c.sysInfo);
    EXPECT_TRUE(Notice(about)->text().contains(c.notice));
    EXPECT_TRUE(OkButton(about)->isDefault());
    EXPECT_FALSE(about.isModal());
  }
}

TEST(AboutDialog, TheSiteLinkOpensOnlyThroughTheDesktopOpener) {
  ShellFixture f;
  // The site address comes from Zentrova.url.inf in the program folder, and the notice then links
  // to it.
  ASSERT_TRUE(platform::WriteFileAtomically(f.shell->folder.File("Zentrova.url.inf"),
                                            "PROGRAM_SITE=https://zentrova.example/\r\n"));
  AboutDialog about(*f.shell);
  about.Load();
  EXPECT_TRUE(Notice(about)->text().contains("href=\"https://zentrova.example/\""));
  ShellOpenCapture opened;
  // The link signal is emitted directly, as a click on the label would do.
  Notice(about)->linkActivated("https://zentrova.example/");
  ASSERT_EQ(opened.opened().size(), 1u);
  EXPECT_EQ(opened.opened()[0], "https://zentrova.example/");
}

TEST(AboutDialog, SystemButtonShowsTheSummaryOnceOrSaysItIsNotAvailable) {
  for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
    ShellFixture f(language);
    AboutDialog about(*f.shell);
    about.Load();
    // Any message box is answered OK and recorded, so the test can check that none appears on
    // success.
    MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
    SystemButton(about)->click();
    ASSERT_NE(about.SummaryBox(), nullptr);
    QString text = about.SummaryBox()->Summary();
    const bool french = language == UiLanguage::French;
    EXPECT_EQ(about.SummaryBox()->windowTitle(), french ? QString::fromUtf8("Système") : "System");
    EXPECT_TRUE(text.startsWith(french ? QString::fromUtf8("Système: ") : "System: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(french ? "\nNoyau: " : "\nKernel: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Qt: " + QString(qVersion()))) << text.toStdString();
    EXPECT_TRUE(text.contains((french ? "Dossier du programme: " : "Program folder: ") +
                              QString::fromStdString(f.dir.path().string())))
        << text.toStdString();
    // A second click reuses the open summary window instead of making another.
    SystemInfoBox* first = about.SummaryBox();
    SystemButton(about)->click();
    EXPECT_EQ(about.SummaryBox(), first) << "one summary window";
    EXPECT_TRUE(answers.asked().empty());

    first->close();
    // Pending events are processed after closing, before the failing read is tried.
    ShellFixture::Settle();
    // A throwing read shows one OK message in the language, opens no summary window and logs no
    // error.
    about.ReadSummary = []() -> std::vector<SystemSummaryLine> { throw std::runtime_error("no uname"); };
    SystemButton(about)->click();
    EXPECT_EQ(about.SummaryBox(), nullptr);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text,
              language == UiLanguage::English
                  ? "System information not available for the moment"
                  : QString::fromUtf8("Les informations système ne sont pas disponibles actuellement"));
    EXPECT_EQ(answers.asked()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(f.shell->errors.ErrorCount(), 0) << "nothing is logged";
  }
}

// The menu action opens the dialog, and triggering it again gives the same window. OK and Esc each
// close the dialog and release it, which the QPointer shows by turning null.
TEST(AboutDialog, OkAndEscCloseAndReleaseTheBox) {
  ShellFixture f;
  for (bool byEsc : {false, true}) {
    MainWindow main(*f.shell);
    main.findChild<QAction*>("MnuAPropos")->trigger();
    QPointer<QWidget> about = main.windows().Loaded(given_names::kAboutDialog);
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    main.findChild<QAction*>("MnuAPropos")->trigger();
    EXPECT_EQ(main.windows().Loaded(given_names::kAboutDialog), about.data());
    if (byEsc) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(about.data(), &esc);
    } else {
      OkButton(*static_cast<AboutDialog*>(about.data()))->click();
    }
    // Pending events are processed before the pointer is checked.
    ShellFixture::Settle();
    EXPECT_TRUE(about.isNull()) << byEsc;
  }
}

}  // namespace
}  // namespace zentrova
