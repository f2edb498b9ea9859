#include "shell/ui/done_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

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
    ShowDone(*f.shell, true, c.text, c.title);
    DoneDialog* form = DoneDialog::Loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.shownTitle));
    ShowDone(*f.shell, true);
    EXPECT_EQ(DoneDialog::Loaded(), form) << "a second call refills the same window";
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
    if (*c.state) f.shell->settings.WriteSetting("MDIState", c.state);
    MainWindow main(*f.shell);
    main.showMinimized();
    QTimer::singleShot(0, [] { DoneDialog::Loaded()->findChild<QPushButton*>("Command1")->click(); });
    ShowDone(*f.shell, false);
    EXPECT_FALSE(main.isMinimized()) << c.state;
    EXPECT_EQ(main.isMaximized(), c.maximised) << c.state;
    ShellFixture::Settle();
    EXPECT_EQ(DoneDialog::Loaded(), nullptr);
  }
}

}  // namespace
}  // namespace zentrova
