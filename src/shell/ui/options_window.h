#pragma once
// The options window: the language, the MAME executable, the rom folder, the data
// files and artwork folders (written to the settings only by Save), the online
// artwork templates and the search sites (edited in the shared site lists and
// written to the site-address file whenever the window closes). Save and Cancel
// show the menu panel again; the close box shows nothing.
#include <QWidget>
#include <array>

#include "shell/options_settings.h"
#include "shell/ui/path_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
struct WindowHost;
class SiteAddresses;
class ImageControl;

class OptionsWindow : public QWidget {
  Q_OBJECT

 public:
  // `main` and `sites` outlive the window; `dialogs` answer its dialogs.
  OptionsWindow(ShellState& shell, WindowHost& host, SiteAddresses& sites, PathDialogs dialogs = PathDialogs::System());

  // The captions, the language list, the paths from the settings and the site lists.
  void Load();

  // Picking in a list shows the entry's path, template or address.
  void OnDataFilePicked();
  void OnArtworkKindPicked();
  void OnOnlineKindPicked();
  void OnSearchSitePicked();
  // Typing changes the picked entry's path as it goes.
  void OnDataFileEdited();
  void OnArtworkFolderEdited();
  // Leaving the box keeps the picked online template or search-site address.
  void KeepOnlineTemplate();
  void KeepSearchSiteAddress();

  // The "..." buttons: a file or folder dialog for the path beside them.
  void BrowseMame();
  void BrowseRomFolder();
  void BrowseDataFile();
  void BrowseArtworkFolder();

  void SaveOptions();
  void Cancel();
  void AddSearchSite();

  const OptionsPaths& Edits() const { return edits_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Closes the window and shows the menu panel.
  void CloseToPanel();

  ShellState& shell_;
  WindowHost& host_;
  SiteAddresses& sites_;
  PathDialogs dialogs_;
  OptionsPaths edits_;

  QLabel* languageLabel_;
  QComboBox* languageCombo_;
  std::array<QLabel*, 6> captionLabels_;
  QLineEdit* mameBox_;
  QPushButton* browseMameButton_;
  QLineEdit* romFolderBox_;
  QPushButton* browseRomFolderButton_;
  QComboBox* dataFileCombo_;
  QLineEdit* dataFileBox_;
  QPushButton* browseDataFileButton_;
  QComboBox* artworkKindCombo_;
  QLineEdit* artworkFolderBox_;
  QPushButton* browseArtworkFolderButton_;
  QComboBox* onlineKindCombo_;
  QLineEdit* onlineTemplateBox_;
  QComboBox* searchSiteCombo_;
  QLineEdit* searchSiteBox_;
  QPushButton* newSiteButton_;
  QPushButton* saveButton_;
  QPushButton* cancelButton_;
  ImageControl* iconPicture_;
};

}  // namespace zentrova
