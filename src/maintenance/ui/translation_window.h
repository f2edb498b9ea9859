#pragma once
// The translation window: eight data files, each with a box to tick, its path
// and a browse button; a button that opens the dictionary (writing its template
// first when it is missing) and one that translates the ticked files. Paths are
// kept by row (kTranslationWindowDataFile and the row's number) when the window
// closes; ticks are not.
#include <QWidget>
#include <array>
#include <string>

#include "maintenance/data_file_translation.h"
#include "maintenance/ui/maintenance_links.h"

class QLineEdit;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;

class TranslationWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TranslationWindow(const MaintenanceLinks& links);

  // Restores the place, sets the captions and fills the paths.
  void Load();
  // The rows as the window holds them: ticked or not, and the path typed.
  std::array<TranslationRow, kTranslationRowCount> Rows() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillPaths();
  std::string Path(int row) const;

  void ToggleRow(int row);
  void OnBrowse(int row);
  void OnEditDictionaries();
  void OnTranslate();
  void OnClose();

  MaintenanceLinks links_;
  // Per row ("Chk1_<row>", "Chk1Txt_<row>", "Text1_<row>", "Command1_<row>").
  std::array<ImageControl*, kTranslationRowCount> rowTicks_{};
  std::array<PressableLabel*, kTranslationRowCount> rowCaptions_{};
  std::array<QLineEdit*, kTranslationRowCount> pathBoxes_{};
  std::array<QPushButton*, kTranslationRowCount> browseButtons_{};
  QPushButton* editDictionaryButton_ = nullptr;  // "Command2"
  QPushButton* translateButton_ = nullptr;       // "Command3"
  QPushButton* closeButton_ = nullptr;           // "Command4"
};

}  // namespace zentrova
