#pragma once
// The small window that says an operation ended well, filled and shown by ShowDone.
#include <QDialog>
#include <string_view>

class QLabel;
class QPushButton;
class QScrollArea;

namespace zentrova {

struct ShellState;
class ImageControl;

class DoneDialog : public QDialog {
  Q_OBJECT

 public:
  // The loaded window, created when first needed.
  static DoneDialog* LoadedOrNew(ShellState& shell);
  static DoneDialog* Loaded();

  void SetMessage(const QString& text);

 private:
  explicit DoneDialog(ShellState& shell);
  ~DoneDialog() override;
  void FitMessage();

  ShellState& shell_;
  QScrollArea* messageArea_;
  QLabel* messageLabel_;
  QPushButton* okButton_;
  ImageControl* iconPicture_;
};

// Shows "Done." (the text of entry 41 and a dot), or `text`, under the title
// "Zentrova", or `title`; restores a minimised main window first. `icon` chooses
// the sound: 16 error, 48 warning, anything else information. Modeless: shown,
// then the sound; modal: the sound, then shown until it is closed.
void ShowDone(ShellState& shell, bool modeless, std::string_view text = {}, std::string_view title = {}, int icon = 0);

}  // namespace zentrova
