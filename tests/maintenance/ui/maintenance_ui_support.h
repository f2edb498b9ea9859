#pragma once
// The maintenance windows as the program has them: a main window with the
// windows installed, a database and the site addresses of a fresh program folder.
// Modal windows that the code under test opens (the "Done." window, the
// new-version notice) are closed by a timer, and their texts kept.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/install_windows.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "maintenance/ui/new_version_notice.h"
#include "settings/window_names.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova::testing {

// The control a window keeps under its given name; for a member of a control
// array, the one whose "index" property is `index`. A missing control throws, so
// the test fails there.
template <class Control>
Control* Find(const QObject* window, const char* name, int index = -1) {
  for (Control* control : window->findChildren<Control*>(name)) {
    if (index < 0 || control->property("index").toInt() == index) return control;
  }
  throw std::runtime_error(std::string("no control ") + name + (index < 0 ? "" : "(" + std::to_string(index) + ")"));
}

// Also answers the new-version notice, keeping its text after its given name and ": ".
class ModalCloser : public DoneCloser {
 public:
  ModalCloser()
      : DoneCloser([](std::vector<std::string>& said) {
          if (auto* notice = qobject_cast<NewVersionNotice*>(QApplication::activeModalWidget())) {
            said.push_back(std::string(given_names::kNewVersionNotice) + ": " +
                           Find<QLabel>(notice, "Label1")->text().toStdString());
            Find<QPushButton>(notice, "Command1")->click();
          }
        }) {}
};

class MaintenanceFixture : public ShellFixture {
 public:
  MaintenanceFixture() : sites(dir / "Zentrova.url.inf", dir / "maws.inf", &shell->errors) {}
  ~MaintenanceFixture() {
    if (main) main->windows().CloseAll();
    Settle();
  }
  // The main window with the maintenance windows, loaded (its start-up check included).
  void OpenMain() {
    shell->ProgramVersion = ZentrovaVersion();
    main = std::make_unique<MainWindow>(*shell);
    InstallMaintenanceWindows(main->host(), *shell, database, sites);
    main->Load();
    main->show();  // the tool windows live in its workspace
  }
  template <class Window>
  Window* Show(const char* name) {
    if (!main) OpenMain();
    return qobject_cast<Window*>(main->windows().Show(name));
  }

  GameDatabase database;
  SiteAddresses sites;
  std::unique_ptr<MainWindow> main;
};

}  // namespace zentrova::testing
