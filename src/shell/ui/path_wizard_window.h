#pragma once
// The first launch's path wizard, shown modal: an opening page, then one page per
// path (MAME executable, rom folder, six artwork folders), each stored in the
// settings when the user continues past it. Close leaves at any page, storing
// nothing more.
#include <QDialog>

#include "shell/path_wizard.h"
#include "shell/ui/path_dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
class ImageControl;

class PathWizardWindow : public QDialog {
  Q_OBJECT

 public:
  PathWizardWindow(ShellState& shell, WizardPlaces places, PathDialogs dialogs = PathDialogs::System(),
                   QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();  // Continue
  void Command2_Click();  // Close
  void Command3_Click();  // browse
  void Command4_Click();  // Previous

  const PathWizard& wizard() const { return wizard_; }

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  ImageControl* Image1;
  ImageControl* Image2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowStep(const std::string& proposal);

  ShellState& shell_;
  PathWizard wizard_;
  PathDialogs dialogs_;
};

}  // namespace zentrova
