#pragma once
// The expert layouts window: the layouts of the list, sorted, narrowed to one
// orientation or to the missing ones, with the details and the 320 x 240
// preview of the row clicked; the selected rows are downloaded, or downloaded
// and installed, with the pack offered for layouts only found there; Save List
// writes the rom names listed. Folders, addresses, the two boxes and the size
// are saved on close.
#include <QWidget>
#include <string>
#include <vector>

#include "frontend/layout_list.h"
#include "frontend/layout_places.h"
#include "frontend/ui/layouts/layout_links.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;

class ExpertLayoutsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ExpertLayoutsWindow(const LayoutLinks& links);

  // Captions, settings, then the list fetched and loaded.
  void Load();
  const LayoutPlaces& places() const { return places_; }
  const std::vector<std::string>& lines() const { return lines_; }

  void OnDownload() { DownloadSelected(false); }
  void OnDownloadAndUnzip() { DownloadSelected(true); }
  void OnSaveList();
  void OnSort();
  void OnOrientation();
  void OnToggleMissingOnly();
  void OnShowDetails();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A folder box that gets the focus is trimmed and all selected.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The width of the two folder captions' column, and the least width of the window.
  int FolderCaptionWidth() const;
  int LeastWidth() const;
  // Places the controls for the window's size and their captions.
  void PlaceControls();
  // The page's address in its link, shortened in its middle to the link's width.
  void ShowPageAddress();
  bool ChargeLayoutTXT();
  void FillLayoutList();
  void ShowLayoutPreview();
  void DrawPreview(const std::string& file);
  void DownloadSelected(bool unzip);
  void TogglePreview();
  void OnBrowseLayouts();
  void OnBrowseDownload();
  void AppendDetails(const std::string& line);

  LayoutLinks links_;
  LayoutPlaces places_;
  std::vector<std::string> lines_;
  LayoutFields fields_;
  QListWidget* layoutList_;             // "List1"
  QLabel* listCaption_;                 // "Label8"
  QLabel* sortCaption_;                 // "Label4"
  QComboBox* sortCombo_;                // "Combo1"
  QComboBox* orientationCombo_;         // "Combo2"
  QPushButton* missingOnlyButton_;      // "Command6"
  QPlainTextEdit* detailsBox_;          // "Text2"
  ImageControl* previewTick_;           // "Chk1"
  PressableLabel* previewCaption_;      // "Label2"
  QLabel* previewBox_;                  // "Picture2"
  ImageControl* previewProgress_;       // "Image2"
  QLabel* layoutsFolderCaption_;        // "Label1"
  QLineEdit* layoutsFolderBox_;         // "Text1"
  QPushButton* layoutsBrowse_;          // "Command1"
  QLabel* downloadFolderCaption_;       // "Label5"
  QLineEdit* downloadFolderBox_;        // "Text3"
  QPushButton* downloadBrowse_;         // "Command5"
  QPushButton* downloadButton_;         // "Command2"
  QPushButton* downloadUnzipButton_;    // "Command3"
  QPushButton* saveListButton_;         // "Command4"
  ImageControl* deleteAfterTick_;       // "Chk2"
  PressableLabel* deleteAfterCaption_;  // "Label7"
  PressableLabel* pageLink_;            // "Label6"
};

}  // namespace zentrova
