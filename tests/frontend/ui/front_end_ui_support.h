#pragma once
// The front-end windows as the program has them: a main window with the windows
// installed over the fixture database, the message boxes answered and recorded,
// and the modal "Done." window closed by a timer with its text kept.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/install_windows.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "downloads/site_addresses.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/message_box.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova::testing {

class FrontEndFixture : public ShellFixture {
 public:
  FrontEndFixture()
      : sites(dir / "Zentrova.url.inf", dir / "maws.inf", &shell->errors),
        answerer([this](const MessageRequest& request) {
          messages.push_back(request.text.toStdString());
          return MsgAnswer::Ok;
        }) {
    EXPECT_TRUE(LoadIndex(database, ZENTROVA_FIXTURES "/frontend/Index").ok);
  }
  ~FrontEndFixture() {
    if (main) main->windows().CloseAll();
    Settle();
  }
  template <class Window>
  Window* Show(const char* name) {
    if (!main) {
      main = std::make_unique<MainWindow>(*shell);
      InstallFrontEndWindows(main->host(), *shell, database, sites);
    }
    return qobject_cast<Window*>(main->windows().Show(name));
  }
  template <class Control>
  static Control* Find(QWidget* window, const char* name) {
    Control* control = window->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  GameDatabase database;
  SiteAddresses sites;

 private:
  DoneCloser done_;

 public:
  std::vector<std::string>& messages = done_.shown;  // every message box and "Done." text, in order
  MessageBoxAnswerer answerer;
  std::unique_ptr<MainWindow> main;
};

}  // namespace zentrova::testing
