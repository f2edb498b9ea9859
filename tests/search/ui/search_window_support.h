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

#include "database/game_database.h"
#include "search/result_line.h"
#include "search/search_fixture.h"
#include "search/ui/Form5.h"
#include "search/ui/Form6.h"
#include "search/ui/search_windows.h"
#include "shell/site_addresses.h"
#include "shell/ui/Form11.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova::testing {

// Closes every "Done" window as soon as it is shown, also a modal one.
class DoneCloser {
 public:
  DoneCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (Form11* done = Form11::Loaded(); done && done->isVisible()) {
        texts_.push_back(done->Label1->text().toStdString());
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
    main = std::make_unique<MDIForm1>(*f.shell);
    InstallSearchWindows(*main, *f.shell, db, sites);
  }
  void TearDown() override {
    f.shell->AllowForm6Unload = true;
    if (main) main->windows().CloseAll();
    ShellFixture::Settle();
  }

  Form6* Open() { return qobject_cast<Form6*>(main->windows().Show("Form6")); }

  // The sheet of `rom`, opened through the rom picker as the user opens it.
  static Form5* ShowGame(Form6* form, const char* rom) {
    form->Combo14->setEditText(QString(rom) + " - ");
    form->ShowPicked(14);
    std::vector<QWidget*> sheets = form->OpenSheets();
    return sheets.empty() ? nullptr : qobject_cast<Form5*>(sheets.back());
  }

  // Chooses the item with `text` in a criterion combo, as a click in its list does.
  static void Choose(QComboBox* combo, const char* text) {
    int index = combo->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
  }
  static void Select(Form6* form, std::initializer_list<int> rows) {
    form->List1->clearSelection();
    for (int row : rows) {
      form->List1->selectionModel()->select(form->List1->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }
  static void MakeCurrent(Form6* form, int row) {
    form->List1->selectionModel()->setCurrentIndex(form->List1->model()->index(row, 0), QItemSelectionModel::NoUpdate);
  }
  std::vector<std::string> Roms(const Form6* form) const {
    std::vector<std::string> roms;
    for (const std::string& line : form->Lines()) roms.push_back(RomOfLine(line, db.MaxRomNameLen()));
    return roms;
  }
  // The search for shooters without clones, through the controls.
  void SearchShooters(Form6* form) {
    Choose(form->Combo3, "Shooter");
    Choose(form->Combo10, "Without clone");
    form->Command1->click();
  }

  ShellFixture f;
  GameDatabase db;
  SiteAddresses sites;
  std::unique_ptr<MDIForm1> main;
};

}  // namespace zentrova::testing
