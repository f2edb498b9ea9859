// The first use of the program as a new user meets it: an empty program folder,
// an empty home folder, MAME on the PATH; the language, the wizard with every
// proposal accepted, the complete creation, then the search window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>

#include "app/first_run_places.h"
#include "app/install_windows.h"
#include "app/startup.h"
#include "export/help_page.h"
#include "maintenance/fake_mame.h"
#include "maintenance/ui/database_window.h"
#include "maintenance/ui/maintenance_ui_support.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/language_dialog.h"
#include "shell/ui/message_box.h"
#include "shell/ui/path_wizard_window.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const std::optional<std::string>& old() const { return old_; }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Answers the first launch's modal windows as the user would: English, then
// Continue on every page of the wizard, noting what it proposed.
class FirstLaunchAnswers {
 public:
  FirstLaunchAnswers() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* language = qobject_cast<LanguageDialog*>(modal)) {
        auto* combo = testing::Find<QComboBox>(language, "Combo1");
        combo->setCurrentIndex(combo->findText("English"));
        testing::Find<QPushButton>(language, "Command1")->click();
      } else if (auto* wizard = qobject_cast<PathWizardWindow*>(modal)) {
        if (wizard->wizard().WizardStep >= 1)
          proposals.push_back(testing::Find<QLineEdit>(wizard, "Text1")->text().toStdString());
        testing::Find<QPushButton>(wizard, "Command1")->click();
      }
    });
    timer_.start();
  }
  std::vector<std::string> proposals;

 private:
  QTimer timer_;
};

constexpr const char* kList =
    "<?xml version=\"1.0\"?>\n<mame build=\"0.251 (mame0251)\">\n"
    "<machine name=\"pacman\"><description>Pac-Man</description><year>1980</year></machine>\n"
    "<machine name=\"galaxian\"><description>Galaxian</description><year>1979</year></machine>\n</mame>\n";

// What Debian's MAME 0.251 answers, with $HOME as it prints it.
constexpr const char* kShowConfig =
    "printf '%s\\n' '# CORE SEARCH PATH OPTIONS' "
    "'rompath                   $HOME/mame/roms;/usr/share/games/mame/roms' "
    "'artpath                   $HOME/mame/artwork;/usr/share/games/mame/artwork' "
    "'inipath                   $HOME/.mame;/etc/mame' "
    "'snapshot_directory        $HOME/.mame/snap'";

TEST(FirstUse, FromAnEmptyProgramFolderToTheSearchWindowWithAFakeMame) {
  testing::ShellFixture f;
  const fs::path home = f.dir / "home";
  fs::create_directories(home);
  fs::create_directories(f.dir / "bin");
  f.dir.Write("list.xml", kList);
  const fs::path mame = testing::WriteFakeMame(f.dir / "bin", "echo 'MAME v0.251 (mame0251)'",
                                               "cat '" + (f.dir / "list.xml").string() + "'", "true", kShowConfig);
  ScopedVariable homeVariable("HOME", home.string());
  const char* systemPath = std::getenv("PATH");
  ScopedVariable path("PATH", (f.dir / "bin").string() + ":" + (systemPath ? systemPath : "/usr/bin:/bin"));
  const std::string h = home.string();

  {
    FirstLaunchAnswers answers;
    f.shell->settings.WriteSetting(settings_keys::kMainWindowState, 2);
    FirstLaunchLanguage(*f.shell);
    EXPECT_EQ(f.shell->texts.language, UiLanguage::English);
    FirstLaunchPaths(*f.shell, FirstRunPlaces);
    EXPECT_EQ(answers.proposals,
              (std::vector<std::string>{mame.string(), h + "/mame/roms/", h + "/mame/titles/", h + "/.mame/snap/",
                                        h + "/mame/marquees/", h + "/mame/cabinets/", h + "/mame/cpanel/",
                                        h + "/mame/flyers/"}));
  }
  EXPECT_EQ(f.Setting(settings_keys::kRomPath), h + "/mame/roms/");
  f.shell->texts.LoadLanguage(f.dir.path(), f.shell->settings, &f.shell->errors);
  f.shell->folder.CreateAppFolders(HelpPageText(), f.shell->errors);

  GameDatabase database;
  SiteAddresses sites(f.dir / "Zentrova.url.inf", f.dir / "maws.inf", &f.shell->errors);
  auto main = std::make_unique<MainWindow>(*f.shell);
  InstallMaintenanceWindows(main->host(), *f.shell, database, sites);
  InstallSearchWindows(main->host(), *f.shell, database, sites);
  main->Load();
  main->show();

  auto* form = qobject_cast<DatabaseWindow*>(main->windows().Show(given_names::kDatabaseWindow));
  ASSERT_NE(form, nullptr);
  form->ChooseMenuItem(0);
  {
    testing::ModalCloser closer;
    MessageBoxAnswerer boxes([](const MessageRequest&) { return MsgAnswer::Ok; });
    testing::Find<QPushButton>(form, "Command11", 0)->click();
    EXPECT_TRUE(boxes.asked().empty()) << boxes.asked().front().text.toStdString();
    EXPECT_EQ(closer.shown, (std::vector<std::string>{"Roms folder \"" + h +
                                                      "/mame/roms/\": This folder does not exist. No rom available.\n"
                                                      "Done."}));
  }
  EXPECT_EQ(database.GameCount(), 2);
  EXPECT_TRUE(fs::exists(f.dir / "DataFiles/Index"));

  QWidget* search = main->windows().Show(given_names::kSearchWindow);
  ASSERT_NE(search, nullptr);
  testing::ShellFixture::Settle();
  search->close();
  testing::ShellFixture::Settle();
  QWidget* panel = main->windows().Loaded(given_names::kMenuPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible()) << "the menu panel is back after the search window closed";

  main->windows().CloseAll();
  testing::ShellFixture::Settle();
}

}  // namespace
}  // namespace zentrova
