#pragma once
// The language window of the first launch. Its own texts are fixed English ones,
// since no interface text is loaded yet. Ok applies the choice and closes it;
// closing it otherwise leaves the language as it was.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace zentrova {

struct ShellState;
class ImageControl;

class LanguageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LanguageDialog(ShellState& shell, QWidget* parent = nullptr);

  // Fills the list and shows "Français" on a French system, else "English".
  void Load(bool frenchSystem);
  // Applies the choice; stays open when the template cannot be written.
  void ApplyChoice();

 private:
  ShellState& shell_;
  QLabel* promptLabel_;
  QComboBox* languageCombo_;
  QPushButton* okButton_;
  ImageControl* iconPicture_;
};

// True when the desktop speaks French.
bool SystemIsFrench();

}  // namespace zentrova
