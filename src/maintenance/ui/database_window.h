#pragma once
// The database window: six pages, of which one shows at a time. The menu page
// has five picture buttons (mouse and keyboard); the update page creates and
// updates the database; the download page downloads the data files; the two
// paths pages tell where MAME, the data files and the roms are; the selective
// page runs a selective update. Closing it from any page saves the paths, the
// download addresses and its place, and shows the menu panel again. While one of
// its operations runs it is disabled and refuses to close, so nothing is started
// twice or destroyed underneath the operation.
//
// The controls keep their given names as Qt object names ("Command11", with an
// "index" property for the members of a control array).
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "downloads/site_addresses.h"
#include "maintenance/data_file_slots.h"
#include "maintenance/ui/maintenance_links.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;
struct CreationResult;
struct DataUpdateResult;
struct RomScanResult;

class DatabaseWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageCount = 6;
  enum Page : int {
    kMenuPage = 0,
    kUpdatePage = 1,
    kDownloadPage = 2,
    kFirstPathsPage = 3,
    kSecondPathsPage = 4,
    kSelectivePage = 5,
  };
  static constexpr int kMenuItems = 5;
  enum MenuItem : int { kUpdateItem = 0, kDownloadItem = 1, kPathsItem = 2, kAccessItem = 3, kExitItem = 4 };
  static constexpr int kDownloadRows = SiteAddresses::DataFileCount + 1;
  // Every page fills the window.
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 450;

  explicit DatabaseWindow(const MaintenanceLinks& links);

  // Restores the place, fills every page and shows the menu.
  void Load();
  // Runs on every page (the window previews the keys of its controls); true when
  // the key was used up by a menu item.
  bool HandleMenuKey(int key);

  void ShowPage(int page);
  int CurrentPage() const { return page_; }
  void ChooseMenuItem(int item);
  // The pressed and released look of a menu item.
  void PressMenuItem(int item);
  void ReleaseMenuItem(int item);
  // The menu item highlighted from the keyboard, -1 when none.
  int HighlightedMenuItem() const { return menuKeyIndex_; }

  using DataFilePathArray = std::array<std::string, kDataFileSlotCount + 1>;
  // Slots 1..17 (0 unused) as the paths pages hold them.
  const DataFilePathArray& DataFilePaths() const { return dataFilePaths_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons of the update page, top to bottom.
  enum UpdateButton : int {
    kCreateButton = 0,
    kUpdateFromDownloadsButton = 1,
    kScanRomsButton = 2,
    kSelectiveButton = 3,
    kBackButton = 4,
  };
  static constexpr int kUpdateButtons = 5;
  // The path boxes: 0..9 one data-file slot each (slot = box + 1), then the box of
  // the file chosen in the combo, then the rom folder.
  static constexpr int kPathBoxes = 12;
  static constexpr int kChosenFileBox = 10;
  static constexpr int kRomFolderBox = 11;

  class UpdateNotice;
  struct IndexSave;

  void BuildMenuPage();
  void BuildUpdatePage();
  void BuildDownloadPage();
  void BuildPathsPages();
  void BuildSelectivePage();
  void AddPathRow(QWidget* page, int box, int labelIndex, int top);
  QPushButton* Button(QWidget* page, const char* name, const QRect& place);
  QLabel* Text(QWidget* page, const char* name, const QRect& place, bool wrap = false);
  void ConnectMenu();
  void ConnectUpdatePage();
  void ConnectDownloadPage();
  void ConnectPathsPages();
  void ConnectSelectivePage();

  void SetCaptions();
  void FillPaths();
  void FillDownloadRows();
  void FillSelectiveSources();
  void ShowUpdateButtons(bool show);
  void SetCaptionColour(int item, bool highlighted);
  void SetShadowColour(int item);
  // Closes the search window so that it is built anew from the changed records.
  void UnloadSearchWindow();

  // Update page: one handler per button, each refused while an operation runs.
  void GuardUpdateButton(const std::function<void()>& action);
  void OnCompleteCreation();
  void OnUpdateFromDownloads();
  void OnScanRoms();
  void OnOpenSelectiveUpdate();
  void OnBackToMenu();
  // The steps of a complete creation.
  bool ConfirmCreation(bool hasIndexFile);
  bool MameIsSet();
  void WarnNoMame();
  CreationResult RunCreation(RomScanResult& scan, IndexSave& save);
  void ReportCreation(const CreationResult& created, const RomScanResult& scan, const IndexSave& save);
  // The steps of an update from downloaded data.
  bool ConfirmUpdateFromDownloads();
  bool LoadDatabaseForUpdate(bool hasIndexFile);
  DataUpdateResult RunUpdateFromDownloads(IndexSave& save);
  void ReportUpdateFromDownloads(const DataUpdateResult& updated, const IndexSave& save);
  RomScanResult ScanRomsUnderNotice(UpdateNotice& notice);

  // Download page.
  void OnDownload();
  // The files of the MameInfo row's self-extracting program, taken out as from an archive.
  void OfferSelfExtractor(const std::string& program, std::string& report);
  void KeepDownloadAddresses();
  void OnCloseDownloads();
  void OnOpenSite(int row);

  // Paths pages.
  void OnBrowseDataFile(int box);
  void OnBrowseRomFolder();
  void OnChooseDataFile();
  // What was typed in the chosen file's box belongs to the slot chosen in the combo.
  void KeepChosenPath(int box);
  void SavePaths();
  void SavePathsAndShowMenu();

  // Selective page.
  void OnRunSelectiveUpdate();
  void OnLeaveSelectiveUpdate();

  MaintenanceLinks links_;
  int page_ = kMenuPage;
  int menuKeyIndex_ = -1;
  DataFilePathArray dataFilePaths_;

  std::array<QFrame*, kPageCount> pages_{};
  // Menu page: the picture buttons, their captions over their shadows, and the
  // hidden pictures of a yellow and a white button, up and down.
  std::array<ImageControl*, kMenuItems> menuButtons_{};
  std::array<PressableLabel*, kMenuItems> menuCaptions_{};
  std::array<PressableLabel*, kMenuItems> menuShadows_{};
  ImageControl* yellowUp_ = nullptr;
  ImageControl* yellowDown_ = nullptr;
  ImageControl* whiteUp_ = nullptr;
  ImageControl* whiteDown_ = nullptr;
  // Update page.
  std::array<QPushButton*, kUpdateButtons> updateButtons_{};
  QLabel* updateNotice_ = nullptr;
  // Download page.
  QLabel* downloadIntro_ = nullptr;
  QLabel* addressHeading_ = nullptr;
  std::array<ImageControl*, kDownloadRows> downloadTicks_{};
  std::array<PressableLabel*, kDownloadRows> downloadTickCaptions_{};
  std::array<QLineEdit*, kDownloadRows> downloadAddresses_{};
  std::array<QPushButton*, kDownloadRows> siteButtons_{};
  QPushButton* downloadButton_ = nullptr;
  QPushButton* closeDownloadsButton_ = nullptr;
  // Paths pages.
  std::array<QLabel*, kPathBoxes> pathLabels_{};
  std::array<QLineEdit*, kPathBoxes> pathBoxes_{};
  std::array<QPushButton*, kPathBoxes> browseButtons_{};
  QLabel* pathsHint_ = nullptr;
  QPushButton* firstPathsOkButton_ = nullptr;
  QPushButton* nextPathsButton_ = nullptr;
  QLabel* wizsortNote_ = nullptr;
  QLabel* chosenFileLabel_ = nullptr;
  QComboBox* chosenFileCombo_ = nullptr;
  QPushButton* previousPathsButton_ = nullptr;
  QPushButton* secondPathsOkButton_ = nullptr;
  // Selective page.
  QLabel* selectiveHeading_ = nullptr;
  QListWidget* selectiveSources_ = nullptr;
  QLabel* selectiveReport_ = nullptr;
  QPushButton* selectiveUpdateButton_ = nullptr;
  QPushButton* selectiveBackButton_ = nullptr;
};

}  // namespace zentrova
