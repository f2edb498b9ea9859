/*
 * Tests LanguageDialog, whose combo lists English, Français, each .lng file of the program folder
 * by name, and Other.... OK applies the choice to the shell's texts and settings; for Other... it
 * writes a language.lng template and reports it. The last test runs FirstLaunchLanguage in an
 * empty folder and checks the captions the chosen language gives the main window and menu panel.
 */
#include "shell/ui/language_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/menu_panel.h"
#include "app/startup.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// The controls are found by object name, so these helpers stop finding them if the dialog renames
// them.
QComboBox* LanguageList(const LanguageDialog& form) { return form.findChild<QComboBox*>("Combo1"); }
QPushButton* OkButton(const LanguageDialog& form) { return form.findChild<QPushButton*>("Command1"); }

QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

TEST(LanguageDialog, ListsTheLanguagesAndPreselectsTheSystemOne) {
  ShellFixture f;
  f.dir.Write("Deutsch.lng", "");
  f.dir.Write("Espa\xf1ol.lng", "");  // a name made on Windows
  for (bool french : {true, false}) {
    LanguageDialog form(*f.shell);
    form.Load(french);
    EXPECT_EQ(Items(*LanguageList(form)), (QStringList{"English", "Français", "Deutsch", "Español", "Other..."}));
    // Load's argument picks the preselected entry: true gives Français, false gives English.
    EXPECT_EQ(LanguageList(form)->currentText(), french ? "Français" : "English");
    EXPECT_EQ(form.windowTitle(), "Language");
  }
}

TEST(LanguageDialog, OkAppliesTheChoice) {
  struct Case {
    const char* text;
    UiLanguage language;
    const char* lngFile;  // also the setting "LngFile"; "-1": not written
  } cases[] = {
      {"Français", UiLanguage::French, "-1"},
      {"English", UiLanguage::English, "-1"},
      {"english", UiLanguage::LanguageFile, "english.lng"},
      {"Deutsch", UiLanguage::LanguageFile, "Deutsch.lng"},
      {"Español", UiLanguage::LanguageFile, "Espa\xf1ol.lng"},  // the file's own bytes
      {"../Deutsch", UiLanguage::LanguageFile, "Deutsch.lng"},
  };
  for (const auto& c : cases) {
    ShellFixture f;
    f.dir.Write("Deutsch.lng", "k=Spielebank\r\n");
    f.dir.Write("Espa\xf1ol.lng", "k=Base\r\n");
    LanguageDialog form(*f.shell);
    form.Load(false);
    form.show();
    // Lowercase "english" is not the built-in English but a file of that name. "../Deutsch" loses
    // its folder part and picks Deutsch.lng.
    LanguageList(form)->setCurrentText(QString::fromUtf8(c.text));
    OkButton(form)->click();
    EXPECT_FALSE(form.isVisible()) << c.text;
    EXPECT_EQ(f.shell->texts.language, c.language) << c.text;
    EXPECT_EQ(f.Setting(settings_keys::kLanguageFile), c.lngFile) << c.text;
    if (c.language == UiLanguage::LanguageFile) {
      EXPECT_EQ(f.shell->texts.LngFile, c.lngFile) << c.text;
    }
    // No choice but Other... writes a template.
    EXPECT_FALSE(std::filesystem::exists(f.dir / "language.lng")) << c.text;
  }
}

TEST(LanguageDialog, OtherWritesTheTemplateFromTheEnglishTexts) {
  ShellFixture f(UiLanguage::French);
  // Every message box is answered OK, so the notice given after the save does not wait for a user.
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  LanguageDialog form(*f.shell);
  form.Load(true);
  form.show();
  LanguageList(form)->setCurrentText("Other...");
  OkButton(form)->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(f.shell->texts.language, UiLanguage::English);
  std::string written = f.dir.Read("language.lng");
  EXPECT_EQ(written.rfind("; Language file for ZENTROVA 2.20\r\n", 0), 0u);
  EXPECT_NE(written.find("\r\nGame database=\r\n"), std::string::npos) << "English texts, whatever was loaded before";
  // The distance from the last "Destination path :=" entry to the end equals that entry's own
  // length, so it is the final entry of the file.
  EXPECT_EQ(written.size() - written.rfind("\r\nDestination path :=\r\n"),
            std::string("\r\nDestination path :=\r\n").size());
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].icon, MsgIcon::Information);
  EXPECT_TRUE(answers.asked()[0].text.startsWith("A Language.lng file was saved into your Zentrova folder.\n"));
}

TEST(LanguageDialog, ATemplateThatCannotBeWrittenKeepsTheWindowOpen) {
  ShellFixture f;
  f.dir.Write("language.lng/keep", "a folder in the way of the template");
  LanguageDialog form(*f.shell);
  form.Load(false);
  form.show();
  LanguageList(form)->setCurrentText("Other...");
  OkButton(form)->click();
  // A failed save is counted as one error and leaves the dialog open with English in place.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(f.shell->errors.ErrorCount(), 1);
  EXPECT_EQ(f.shell->texts.language, UiLanguage::English);
}

// Started in an empty program folder: the language window comes first, and the
// choice decides the captions of the main window and the menu panel.
TEST(FirstLaunch, TheLanguageChosenGivesTheCaptions) {
  struct Case {
    const char* choice;  // null: the window is closed without a choice
    const char* menu;
    const char* firstButton;
  } cases[] = {
      {"Français", "&Menu", "Recherche"},
      {"Polski", "&Menu", "Szukaj"},
      {"English", "&Menu", "Search database"},
      {nullptr, "&Menu", "Recherche"},
  };
  for (const auto& c : cases) {
    ShellFixture f;
    f.dir.Write("Polski.lng", "; polski\r\nx=Baza gier\r\ny=Utw\xc3\xb3rz\r\nz=Szukaj\r\n");
    // A zero-delay timer runs once FirstLaunchLanguage's modal window has entered its event loop,
    // and answers that window as a user would.
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<LanguageDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      if (!c.choice) {
        // Closing without OK leaves the French captions, as the last case expects.
        form->close();
        return;
      }
      LanguageList(*form)->setCurrentText(QString::fromUtf8(c.choice));
      OkButton(*form)->click();
    });
    FirstLaunchLanguage(*f.shell);
    MainWindow main(*f.shell);
    main.Load();
    auto* panel = qobject_cast<MenuPanel*>(main.windows().Loaded(given_names::kMenuPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(main.findChild<QMenu*>("MnuMenu")->title(), c.menu);
    // The panel's first caption, "Label2" at index 0, shows the chosen language's word, which for
    // Polski comes from the lines written to Polski.lng above.
    EXPECT_EQ(testing::Child<QLabel>(*panel, "Label2", 0)->text(), QString::fromUtf8(c.firstButton))
        << (c.choice ? c.choice : "closed");
    main.windows().CloseAll();
    ShellFixture::Settle();
  }
}

}  // namespace
}  // namespace zentrova
