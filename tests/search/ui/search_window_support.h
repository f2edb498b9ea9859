#pragma once
// The set-up of the search window tests: the shell of a fresh program folder
// holding the search fixture (index, MAME list, data files, notes), a main
// window, and the search windows registered as the program registers them;
// UseFakeActions makes the search window on a stand-in for the rest of the
// program instead.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <array>
#include <memory>

#include "app/install_windows.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "fake_search_actions.h"
#include "search/result_line.h"
#include "search/search_fixture.h"
#include "search/ui/game_sheet_window.h"
#include "search/ui/search_window.h"
#include "settings/window_names.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/image_control.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova::testing {

// A control of `window` found by its Qt object name, the control's given name;
// `index` picks one of a control array ("Label1", 3).
template <class T>
T* Child(const QWidget* window, const char* name, int index = -1) {
  for (T* child : window->findChildren<T*>(name)) {
    if (index < 0 || child->property("index").toInt() == index) return child;
  }
  ADD_FAILURE() << "no control " << name << " " << index;
  return nullptr;
}

// The search window's controls that the tests use, by their role.
struct SearchControls {
  explicit SearchControls(const SearchWindow* form)
      : genreLabel(Child<QLabel>(form, "Label1", 3)),
        manufacturer(Child<QComboBox>(form, "Combo1")),
        genre(Child<QComboBox>(form, "Combo3")),
        clones(Child<QComboBox>(form, "Combo10")),
        orientation(Child<QComboBox>(form, "Combo12")),
        romPicker(Child<QComboBox>(form, "Combo14")),
        titlePicker(Child<QComboBox>(form, "Combo15")),
        savestate(Child<QComboBox>(form, "Combo16")),
        searchSites(Child<QComboBox>(form, "Combo19")),
        comparison(Child<QComboBox>(form, "Combo20")),
        htmlCheck(Child<ImageControl>(form, "Chk1")),
        imagesOnlineCheck(Child<ImageControl>(form, "Chk2")),
        sortByRom(Child<ImageControl>(form, "Radio", 0)),
        sortByName(Child<ImageControl>(form, "Radio", 1)),
        clipboardIcon(Child<ImageControl>(form, "Image1")),
        count(Child<QLabel>(form, "Label3")),
        results(Child<QListView>(form, "List1")),
        find(Child<QPushButton>(form, "Command1")),
        show(Child<QPushButton>(form, "Command2")),
        deleteRoms(Child<QPushButton>(form, "Command3")),
        moveRoms(Child<QPushButton>(form, "Command4")),
        copyRoms(Child<QPushButton>(form, "Command5")),
        folderIni(Child<QPushButton>(form, "Command6")),
        switchPicker(Child<QPushButton>(form, "Command10")),
        searchOnline(Child<QPushButton>(form, "Command11")),
        downloadArtwork(Child<QPushButton>(form, "Command12")) {}

  QLabel* genreLabel;
  QComboBox* manufacturer;
  QComboBox* genre;
  QComboBox* clones;
  QComboBox* orientation;
  QComboBox* romPicker;
  QComboBox* titlePicker;
  QComboBox* savestate;
  QComboBox* searchSites;
  QComboBox* comparison;
  ImageControl* htmlCheck;
  ImageControl* imagesOnlineCheck;
  ImageControl* sortByRom;
  ImageControl* sortByName;
  ImageControl* clipboardIcon;
  QLabel* count;
  QListView* results;
  QPushButton* find;
  QPushButton* show;
  QPushButton* deleteRoms;
  QPushButton* moveRoms;
  QPushButton* copyRoms;
  QPushButton* folderIni;
  QPushButton* switchPicker;
  QPushButton* searchOnline;
  QPushButton* downloadArtwork;
};

// The game sheet's controls that the tests use, by their role.
struct SheetControls {
  explicit SheetControls(const GameSheetWindow* sheet)
      : pages{Child<QFrame>(sheet, "Frame1", 0), Child<QFrame>(sheet, "Frame1", 1), Child<QFrame>(sheet, "Frame1", 2)},
        title(Child<QLabel>(sheet, "Label1")),
        facts(Child<QPlainTextEdit>(sheet, "Text1")),
        history(Child<QPlainTextEdit>(sheet, "Text3")),
        dipSwitches(Child<QPlainTextEdit>(sheet, "Text6")),
        romFiles(Child<QPlainTextEdit>(sheet, "Text8")),
        factsNext(Child<QPushButton>(sheet, "Command1")),
        factsClose(Child<QPushButton>(sheet, "Command2")),
        artworkPrevious(Child<QPushButton>(sheet, "Command4")),
        artworkNext(Child<QPushButton>(sheet, "Command10")),
        listsPrevious(Child<QPushButton>(sheet, "Command8")),
        download(Child<QPushButton>(sheet, "Command6")),
        artworkPicture(Child<QLabel>(sheet, "Picture1")),
        artworkHint(Child<QLabel>(sheet, "Label2")),
        progressStrip(Child<ImageControl>(sheet, "Image2")) {
    for (int i = 0; i < 6; ++i) kindButtons[static_cast<size_t>(i)] = Child<QPushButton>(sheet, "Command5", i);
  }

  std::array<QFrame*, 3> pages;
  QLabel* title;
  QPlainTextEdit* facts;
  QPlainTextEdit* history;
  QPlainTextEdit* dipSwitches;
  QPlainTextEdit* romFiles;
  QPushButton* factsNext;
  QPushButton* factsClose;
  QPushButton* artworkPrevious;
  QPushButton* artworkNext;
  QPushButton* listsPrevious;
  std::array<QPushButton*, 6> kindButtons{};
  QPushButton* download;
  QLabel* artworkPicture;
  QLabel* artworkHint;
  ImageControl* progressStrip;
};

class SearchWindowFixture : public ::testing::Test {
 protected:
  SearchWindowFixture() : sites(f.dir / "Zentrova.url.inf", f.dir / "maws.inf", nullptr) {
    WriteSearchProgramFolder(f.dir);
    sites.LoadUrlFile();  // no file: the built-in sites
    main = std::make_unique<MainWindow>(*f.shell);
    InstallSearchWindows(main->host(), *f.shell, db, sites);
    main->show();  // the tool windows live in its workspace
  }
  void TearDown() override {
    f.shell->SearchWindowClosesForGood = true;
    if (main) main->windows().CloseAll();
    ShellFixture::Settle();
  }

  SearchWindow* Open() { return qobject_cast<SearchWindow*>(main->windows().Show(given_names::kSearchWindow)); }

  // From now on the search window is made on `actions` instead of the program's own.
  void UseFakeActions() {
    SearchWindowLinks links{*f.shell, db, sites, main->host()};
    main->host().windows.Register(given_names::kSearchWindow, [this, links] {
      auto* form = new SearchWindow(links, actions);
      form->Load();
      return form;
    });
  }

  // The sheet of `rom`, opened through the rom picker as the user opens it.
  static GameSheetWindow* ShowGame(SearchWindow* form, const char* rom) {
    SearchControls(form).romPicker->setEditText(QString(rom) + " - ");
    form->ShowRomPicked();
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
    QListView* results = SearchControls(form).results;
    results->clearSelection();
    for (int row : rows) {
      results->selectionModel()->select(results->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }
  static void MakeCurrent(SearchWindow* form, int row) {
    QListView* results = SearchControls(form).results;
    results->selectionModel()->setCurrentIndex(results->model()->index(row, 0), QItemSelectionModel::NoUpdate);
  }
  // The roms the list shows, each checked against the game its row keeps.
  std::vector<std::string> Roms(const SearchWindow* form) const {
    std::vector<std::string> roms;
    for (const ResultRow& row : form->Rows()) {
      if (row.IsGame()) {
        EXPECT_EQ(RomOfLine(row.line, db.MaxRomNameLen()), row.rom) << row.line;
      }
      roms.push_back(RomOfLine(row.line, db.MaxRomNameLen()));
    }
    return roms;
  }
  // The search for shooters without clones, through the controls.
  void SearchShooters(SearchWindow* form) {
    SearchControls controls(form);
    Choose(controls.genre, "Shooter");
    Choose(controls.clones, "Without clone");
    controls.find->click();
  }

  ShellFixture f;
  GameDatabase db;
  SiteAddresses sites;
  FakeSearchActions actions;  // outlives the windows made on it
  std::unique_ptr<MainWindow> main;
};

}  // namespace zentrova::testing
