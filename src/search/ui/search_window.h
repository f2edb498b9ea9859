#pragma once
// The search window: up to sixteen criteria, the search over the game store in
// memory, the result list (one line per game: the rom in a fixed-width column,
// then the title) with its two sort orders and two quick pickers, and the actions
// on the found games. One instance per run: closing it only hides it and shows
// the menu panel again, unless the shell's SearchWindowClosesForGood is set, when it saves
// its settings and goes for good. While one of its operations runs it is disabled
// and refuses to close.
//
// The window keeps each result row's text as the bytes it was made of, with the
// game it stands for beside it; the list shows the texts decoded, row for row.
// Its controls keep their given names ("Combo3", "Command1") as Qt object names:
// the tests find them by these, and FlattenControls styles them by them.
//
// The window is the form and its handlers. Its controls are made and connected
// in search_window_controls.cpp, its criteria filled and read in
// search_window_criteria.cpp; the work of each action is in the search engine or
// in a helper beside the window: rom_file_actions (delete, copy, move),
// list_file_actions (saved list, folder INI, rom lists), missing_artwork_download.
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/list_files.h"
#include "search/pickers.h"
#include "search/result_line.h"
#include "search/result_sort.h"
#include "search/search_request.h"
#include "texts/text_id.h"

class QComboBox;
class QLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

namespace zentrova {

struct ShellState;
class GameDatabase;
class GameDetailsReader;
class SiteAddresses;
struct WindowHost;
class ImageControl;
class PressableLabel;
class SearchWindowActions;

// What the search window uses of the run; all of it outlives the window.
struct SearchWindowLinks {
  ShellState& shell;
  GameDatabase& database;
  SiteAddresses& sites;
  WindowHost& host;
};

class SearchWindow : public QWidget {
  Q_OBJECT

 public:
  // `actions` (dialogs, downloads, the HTML sheet, the viewer) outlives the window.
  SearchWindow(const SearchWindowLinks& links, SearchWindowActions& actions);
  ~SearchWindow() override;

  // Loading: captions, settings, then the criteria lists under the progress window.
  void Load();
  void FillCriteria();

  // The search with the criteria as the controls hold them.
  void OnFind();
  void SortResults(ResultOrder order);
  void DrawSortRadios();
  void FillRomPickers();
  // A pick in one quick picker shows the same game in the other.
  void OnRomPicked();
  void OnTitlePicked();
  // Shows the other picker in their shared place.
  void OnSwitchPicker();
  void OnHtmlCheck();
  void OnImagesOnlineCheck();

  // Actions on the found games.
  void ShowSelectedRom();
  void ShowRomPicked();
  void ShowTitlePicked();
  // Starts the viewer on the selected rom.
  void OnStartViewer();
  void OnSearchOnline();
  void OnDownloadArtwork();  // the missing pictures of the selected games
  void OnCopyListToClipboard();
  void OnSaveList();  // to a text file
  void OnFrontEndOptions();
  void OnDeleteRoms();
  void OnMoveRoms();
  void OnCopyRoms();
  void OnMakeFolderIni();
  void OnAddRomList();
  void OnWithdrawRomList();

  // The result rows in list order, their texts as bytes, the rows selected
  // (ascending) and the current row (-1: none).
  const std::vector<ResultRow>& Rows() const { return rows_; }
  std::vector<std::string> Lines() const;
  std::vector<int> SelectedRows() const;
  int CurrentRow() const;
  // The sheets this window opened that are still open.
  std::vector<QWidget*> OpenSheets() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One function per group of controls; each makes its controls and returns their layout.
  void BuildControls();
  QLayout* BuildCriteria();
  QLayout* BuildWebChoices();
  QLayout* BuildResultTools();
  QLayout* BuildSortBar();
  QWidget* BuildResultList();
  QLayout* BuildPickers();
  QLayout* BuildActions();
  void SetTabOrder();
  void ConnectControls();
  void ConnectCriteria();
  void ConnectResultTools();
  void ConnectActions();

  void ReadSavedChoices();
  void ClearCriteria();
  void SetCaptions();
  void FillSkins();
  void ShowSkinInUse();
  void FillCriteriaLists();
  void FillSearchSites();
  void SaveSettings();
  void ShowHtmlChoices(bool html);

  // The eight value-list criteria, in the order of SearchForm::lists.
  std::array<QComboBox*, 8> ValueListCombos() const;
  void ShowPicked(const QComboBox* picker, std::optional<PickedGame> (*parse)(std::string_view));
  void SetRows(std::vector<ResultRow> rows);
  void SetActionButtons(bool enabled);
  // The game of the current row; null when there is none or the row is a message.
  const ResultRow* CurrentGame() const;
  std::string CountCaption(size_t count) const;
  SearchForm ReadForm() const;
  void OpenSheet(const std::string& rom);
  void CopyOrMove(bool move);
  void ApplyRomListFile(RomListAction action);
  QString Text(TextId id) const;
  bool Busy() const;
  // The details of the games shown, read from the places the settings name now.
  GameDetailsReader& Details();

  // The criteria.
  QLineEdit* keywordEdit_;
  QComboBox* manufacturerCombo_;
  QComboBox* yearCombo_;
  QComboBox* genreCombo_;
  QComboBox* categoryCombo_;
  QComboBox* statusCombo_;
  QComboBox* playersCombo_;
  QComboBox* buttonsCombo_;
  QComboBox* controlsCombo_;
  QComboBox* availableCombo_;
  QComboBox* clonesCombo_;
  QComboBox* matureCombo_;
  QComboBox* orientationCombo_;
  QComboBox* driverCombo_;
  QComboBox* savestateCombo_;
  QComboBox* versionCombo_;
  QComboBox* comparisonCombo_;                 // "=", ">" or "<" for the version
  std::array<QLabel*, 14> criterionLabels_{};  // keyword .. driver
  QLabel* savestateLabel_;
  QLabel* versionLabel_;
  QPushButton* findButton_;

  // The HTML sheet, the online pictures and the search sites.
  ImageControl* htmlCheck_;
  PressableLabel* htmlLabel_;
  QComboBox* skinCombo_;
  std::vector<std::string> skins_;  // as listed in the skin box
  ImageControl* imagesOnlineCheck_;
  PressableLabel* imagesOnlineLabel_;
  QPushButton* searchOnlineButton_;
  QComboBox* searchSiteCombo_;
  QPushButton* downloadArtworkButton_;

  // The result list and what sits around it.
  QLabel* countLabel_;
  ImageControl* clipboardIcon_;
  ImageControl* saveListIcon_;
  ImageControl* frontEndOptionsIcon_;
  QLabel* sortLabel_;
  std::array<ImageControl*, 2> sortRadios_{};  // by rom, by name
  PressableLabel* sortByRomLabel_;
  PressableLabel* sortByNameLabel_;
  QPushButton* addRomListButton_;
  QPushButton* withdrawRomListButton_;
  QPushButton* clearButton_;
  QListView* resultList_;

  // The two quick pickers, sharing one place.
  QLabel* romPickerLabel_;
  QComboBox* romPicker_;
  QPushButton* showRomPickedButton_;
  QLabel* titlePickerLabel_;
  QComboBox* titlePicker_;
  QPushButton* showTitlePickedButton_;
  QPushButton* switchPickerButton_;

  // The actions on the found games.
  QPushButton* showButton_;
  QPushButton* viewerButton_;
  QPushButton* deleteButton_;
  QPushButton* moveButton_;
  QPushButton* copyButton_;
  QPushButton* folderIniButton_;
  QPushButton* closeButton_;

  ShellState& shell_;
  GameDatabase& database_;
  SiteAddresses& sites_;
  WindowHost& host_;
  SearchWindowActions& actions_;
  std::vector<ResultRow> rows_;
  QStringListModel* model_;
  bool pickersFilled_ = false;
  int busy_ = 0;
  std::vector<QPointer<QWidget>> sheets_;
  std::unique_ptr<GameDetailsReader> details_;
};

}  // namespace zentrova
