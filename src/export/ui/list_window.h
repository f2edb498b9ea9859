#pragma once
// The list window: the user's entry to the three exports of the database. A
// start page with three buttons; the text-list page (fields, separator, quotes,
// an optional INI file of roms, the TXT and DAT buttons); the HTML page (skin,
// destination, filters, artwork options, the two site buttons). The user's
// choices are kept in the settings from one run to the next (kListWindow... keys).
// While an export runs the window is hidden and the progress window shows.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class ImageControl;
class PressableLabel;
class SiteAddresses;

struct ListWindowLinks {
  ShellState& shell;
  WindowHost& host;
  GameDatabase& database;
  SiteAddresses& sites;
};

class ListWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ListWindow(const ListWindowLinks& links);

  // What the window asks through the desktop's dialogs and opens with the
  // desktop; tests put their own here. An empty answer means cancelled.
  struct Dialogs {
    std::function<std::string(std::string_view fileName, bool save, std::string_view filter, std::string_view title)>
        fileDialog;
    std::function<std::string(std::string_view start, std::string_view title)> browseFolder;
    std::function<void(const std::string& target)> openPage;
  };
  Dialogs dialogs;

  void Load();
  void ShowListPage(int index);
  void SelectSeparator(int index);
  void UpdateImageOptions();
  void ToggleImagesOnline();
  void BrowseIniFilter();
  void BrowseHtmlDestination();
  void BuildTxtList();
  void BuildDatList();
  void ShowScanDir();
  void BuildFullHtmlList();
  void BuildHtmlListFromIni();

  // The page shown: 0 start, 1 text list, 2 HTML.
  int CurrentPage() const;
  // The separator the radio buttons and the "Other" box give now.
  std::string Separator() const;

  std::array<QWidget*, 3> pages{};
  // start page
  QPushButton* txtPageButton;
  QPushButton* htmlPageButton;
  QPushButton* closeButton;
  // text-list page
  QLabel* fieldsLabel;
  QListWidget* fieldList;
  QLabel* separatorLabel;
  std::array<ImageControl*, 5> separatorRadios{};
  std::array<PressableLabel*, 5> separatorLabels{};
  QLineEdit* otherSeparatorEdit;
  ImageControl* quoteBox;
  PressableLabel* quoteLabel;
  QLabel* iniLabel;
  QLineEdit* iniEdit;
  QPushButton* iniBrowseButton;
  QPushButton* buildTxtButton;
  QPushButton* buildDatButton;
  QPushButton* scanDirButton;
  QPushButton* backButton;
  // HTML page
  QLabel* skinLabel;
  QComboBox* skinCombo;
  QLabel* destinationLabel;
  QLineEdit* destinationEdit;
  QPushButton* destinationBrowseButton;
  ImageControl* skipClonesBox;
  PressableLabel* skipClonesLabel;
  ImageControl* availableOnlyBox;
  PressableLabel* availableOnlyLabel;
  ImageControl* copyImagesBox;
  PressableLabel* copyImagesLabel;
  std::array<ImageControl*, 6> kindBoxes{};  // titles, snap, marquees, cabinets, cpanel, flyers
  std::array<PressableLabel*, 6> kindLabels{};
  ImageControl* imagesOnlineBox;
  PressableLabel* imagesOnlineLabel;
  QPushButton* buildSiteButton;
  QPushButton* buildFromIniButton;
  QPushButton* htmlCloseButton;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void SaveSettings();
  void RunSite(bool fromList, std::vector<std::string> roms, const std::vector<std::string>& notInDatabase);
  std::string Setting(std::string_view key) const;
  std::string FileDialog(std::string_view fileName, bool save, std::string_view filter, std::string_view title);
  bool EnsureDatabase();
  template <typename Request, typename Build>
  void RunListExport(Request& request, const std::string& output, std::string_view kind, Build build);

  ListWindowLinks links_;
};

}  // namespace zentrova
