#pragma once
// The set-up of the search window tests: the shell of a fresh program folder
// holding the search fixture (index, MAME list, data files, notes), a main
// window, and the search windows registered as the program registers them.
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QStringListModel>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "database/game_database.h"
#include "search/result_line.h"
#include "search/search_fixture.h"
#include "search/ui/game_sheet_window.h"
#include "search/ui/install_search_windows.h"
#include "search/ui/search_window.h"
#include "shell/site_addresses.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova::testing {

// Closes every "Done" window as soon as it is shown, also a modal one.
class DoneCloser {
 public:
  DoneCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (DoneDialog* done = DoneDialog::Loaded(); done && done->isVisible()) {
        texts_.push_back(done->findChild<QLabel*>("Label1")->text().toStdString());
        done->close();
      }
    });
    timer_.start();
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  QTimer timer_;
  std::vector<std::string> texts_;
};

class SearchWindowTest : public ::testing::Test {
 protected:
  SearchWindowTest() : sites(f.dir / "Zentrova.url.inf", f.dir / "maws.inf", nullptr) {
    WriteSearchProgramFolder(f.dir);
    sites.LoadUrlFile();  // no file: the built-in sites
    main = std::make_unique<MainWindow>(*f.shell);
    InstallSearchWindows(main->host(), *f.shell, db, sites);
  }
  void TearDown() override {
    f.shell->AllowForm6Unload = true;
    if (main) main->windows().CloseAll();
    ShellFixture::Settle();
  }

  SearchWindow* Open() { return qobject_cast<SearchWindow*>(main->windows().Show("Form6")); }

  // The sheet of `rom`, opened through the rom picker as the user opens it.
  static GameSheetWindow* ShowGame(SearchWindow* form, const char* rom) {
    form->Combo14->setEditText(QString(rom) + " - ");
    form->ShowPicked(14);
    std::vector<QWidget*> sheets = form->OpenSheets();
    return sheets.empty() ? nullptr : qobject_cast<GameSheetWindow*>(sheets.back());
  }

  // Chooses the item with `text` in a criterion combo, as a click in its list does.
  static void Choose(QComboBox* combo, const char* text) {
    int index = combo->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
  }
  static void Select(SearchWindow* form, std::initializer_list<int> rows) {
    form->List1->clearSelection();
    for (int row : rows) {
      form->List1->selectionModel()->select(form->List1->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }
  static void MakeCurrent(SearchWindow* form, int row) {
    form->List1->selectionModel()->setCurrentIndex(form->List1->model()->index(row, 0), QItemSelectionModel::NoUpdate);
  }
  std::vector<std::string> Roms(const SearchWindow* form) const {
    std::vector<std::string> roms;
    for (const std::string& line : form->Lines()) roms.push_back(RomOfLine(line, db.MaxRomNameLen()));
    return roms;
  }
  // The search for shooters without clones, through the controls.
  void SearchShooters(SearchWindow* form) {
    Choose(form->Combo3, "Shooter");
    Choose(form->Combo10, "Without clone");
    form->Command1->click();
  }

  ShellFixture f;
  GameDatabase db;
  SiteAddresses sites;
  std::unique_ptr<MainWindow> main;
};

}  // namespace zentrova::testing
