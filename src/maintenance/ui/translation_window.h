#pragma once
// The translation window: eight data files, each with a box to tick, its path
// and a browse button; a button that opens the dictionary (writing its template
// first when it is missing) and one that translates the ticked files. Paths are
// kept in "Frm8DataFile0".."Frm8DataFile7" when the window closes; ticks are not.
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

  void Form_Load();
  void Chk1_Click(int index);
  void Command1_Click(int index);
  void EditDictionaries();
  void RunTranslation();
  void Command4_Click();

  std::array<TranslationRow, kTranslationRowCount> Rows() const;

  std::array<ImageControl*, kTranslationRowCount> Chk1;
  std::array<PressableLabel*, kTranslationRowCount> Chk1Txt;
  std::array<QLineEdit*, kTranslationRowCount> Text1;
  std::array<QPushButton*, kTranslationRowCount> Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::string Path(int row) const;
  MaintenanceLinks links_;
};

}  // namespace zentrova
