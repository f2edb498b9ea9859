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

  // The captions, and the opening page.
  void Load();
  // Stores the path shown and goes to the next step.
  void OnContinue();
  // Leaves the wizard, storing nothing more.
  void OnClose();
  // Asks for the path of the step with a file or folder dialog.
  void OnBrowse();
  // Goes back one step.
  void OnPrevious();

  const PathWizard& wizard() const { return wizard_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowStep(const std::string& proposal);

  ShellState& shell_;
  PathWizard wizard_;
  PathDialogs dialogs_;
  QLabel* stepLabel_;
  QLineEdit* pathBox_;
  QPushButton* continueButton_;
  QPushButton* closeButton_;
  QPushButton* browseButton_;
  QPushButton* previousButton_;
  ImageControl* logoPicture_;
  ImageControl* stepPicture_;
};

}  // namespace zentrova
