#include "shell/ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// The interface texts of the fixture stand behind every box until the test ends.
class ButtonTexts {
 public:
  explicit ButtonTexts(const UiText& texts) { SetMessageBoxTexts(&texts); }
  ~ButtonTexts() { SetMessageBoxTexts(nullptr); }
  ButtonTexts(const ButtonTexts&) = delete;
  ButtonTexts& operator=(const ButtonTexts&) = delete;
};

// Runs `show`, which opens one real box and waits for it; once the box is up its
// button captions are noted and the one captioned `press` is clicked. The
// captions come sorted, joined by "|".
std::string ButtonsOfBox(const std::function<void()>& show, const QString& press) {
  QStringList captions;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QDialog*>(window);
      if (!box || !box->isVisible() || !(qobject_cast<QMessageBox*>(box) || qobject_cast<QInputDialog*>(box)))
        continue;
      watch.stop();
      QAbstractButton* pressed = nullptr;
      for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        captions << button->text();
        if (button->text() == press) pressed = button;
      }
      if (pressed) {
        pressed->click();
      } else {
        box->reject();  // a caption that is not there fails the test, never hangs it
      }
      return;
    }
  });
  watch.start();
  show();
  captions.sort();
  return captions.join('|').toStdString();
}

// A user's language file that names Yes "Ja" and leaves No untranslated (empty).
std::string GermanButtonsFile() {
  std::string file;
  for (int entry = 1; entry <= 147; ++entry) {
    file += entry == 146 ? "Yes=Ja" : entry == 147 ? "No=" : "x=T" + std::to_string(entry);
    file += "\r\n";
  }
  return file;
}

TEST(MessageBox, StandardButtonsSpeakTheInterfaceLanguage) {
  struct Case {
    UiLanguage language;
    const char* yes;
    const char* no;
    const char* cancel;
  } cases[] = {
      {UiLanguage::French, "Oui", "Non", "Annuler"},
      {UiLanguage::English, "Yes", "No", "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yes);
    ShellFixture f(c.language);
    ButtonTexts texts(f.shell->texts);
    const std::string yesNo = std::string(c.no) + "|" + c.yes, okCancel = std::string(c.cancel) + "|OK";
    MsgAnswer answer = MsgAnswer::Ok;
    auto ask = [&] {
      answer = MsgBox(nullptr, "Mise à jour ?", MsgButtons::YesNo, MsgIcon::Question, "Base");
    };
    EXPECT_EQ(ButtonsOfBox(ask, c.no), yesNo);
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(ButtonsOfBox(ask, c.yes), yesNo);
    EXPECT_EQ(answer, MsgAnswer::Yes);

    EXPECT_EQ(ButtonsOfBox([] { MsgBox(nullptr, "Fait.", MsgButtons::Ok, MsgIcon::Information); }, "OK"), "OK");

    std::optional<QString> typed;
    auto input = [&] { typed = InputBox(nullptr, "Nom :", "Liste", "gng"); };
    EXPECT_EQ(ButtonsOfBox(input, c.cancel), okCancel);
    EXPECT_FALSE(typed.has_value()) << "Cancel gives no text";
    EXPECT_EQ(ButtonsOfBox(input, "OK"), okCancel);
    EXPECT_EQ(typed.value_or("(cancelled)").toStdString(), "gng");
  }
}

// A language file's Yes shows; a No it leaves empty keeps the toolkit's own word,
// so no button is ever blank.
TEST(MessageBox, AnEmptyButtonTextKeepsTheToolkitsWord) {
  ShellFixture f;
  f.dir.Write("Deutsch.lng", GermanButtonsFile());
  f.shell->texts.LngFile = "Deutsch.lng";
  f.LoadTexts(UiLanguage::LanguageFile);
  ASSERT_EQ(f.shell->texts(TextId::Yes), "Ja");
  ButtonTexts texts(f.shell->texts);
  MsgAnswer answer = MsgAnswer::Ok;
  QStringList captions =
      QString::fromStdString(ButtonsOfBox([&] { answer = MsgBox(nullptr, "?", MsgButtons::YesNo); }, "Ja")).split('|');
  EXPECT_EQ(answer, MsgAnswer::Yes);
  ASSERT_EQ(captions.size(), 2);
  EXPECT_TRUE(captions.contains("Ja"));
  for (const QString& caption : captions) EXPECT_FALSE(caption.isEmpty());
}

}  // namespace
}  // namespace zentrova
