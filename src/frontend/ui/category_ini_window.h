#pragma once
// The front end's options window: which of the fifteen category INI files to
// write, where (one folder for all, or a path per file) and in which order of rom
// names. Its choices of files and places are kept in the settings (kCategoryIniWindow...)
// when it closes; the order starts at "no sort" each time. While the files are
// written the window is disabled and cannot close.
#include <QWidget>
#include <array>
#include <string>

#include "frontend/category_ini_files.h"
#include "frontend/ui/front_end_links.h"

class QLineEdit;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;

class CategoryIniWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CategoryIniWindow(const FrontEndLinks& links);

  void Load();
  void OnGenerate();
  // 0..14 a file's path, 15 the one folder.
  void OnBrowse(int index);
  void OnFileClick(int index);
  // 0 one folder for all files, 1 a path per file.
  void SelectDestinationMode(int mode);
  void SelectSortMode(int order);
  void OnLayouts();

  int DestinationMode() const;
  RomOrder SortMode() const;
  bool FileChosen(int index) const;

  FrontEndDialogs& dialogs() { return links_.dialogs; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateDestinationControls();
  std::string BoxText(int index) const;

  FrontEndLinks links_;
  std::array<ImageControl*, kCategoryIniCount> fileBoxes_{};
  std::array<PressableLabel*, kCategoryIniCount> fileLabels_{};
  std::array<QLineEdit*, kCategoryIniCount + 1> pathEdits_{};
  std::array<QPushButton*, kCategoryIniCount + 1> browseButtons_{};
  std::array<ImageControl*, 2> destinationRadios_{};
  std::array<PressableLabel*, 2> destinationLabels_{};
  std::array<ImageControl*, 3> orderRadios_{};
  std::array<PressableLabel*, 3> orderLabels_{};
  QPushButton* generateButton_ = nullptr;
  QPushButton* layoutsButton_ = nullptr;
};

}  // namespace zentrova
