#pragma once
// The small window that reports how an operation ended, filled and shown by
// ShowDone. It shows the icon its caller asks for and grows with its text: a text
// taller than the screen scrolls instead of being cut. It is never narrower than
// its title needs.
#include <QDialog>
#include <string_view>

#include "shell/ui/message_box.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;

namespace zentrova {

struct ShellState;
class ImageControl;

// The kind of message a caller names by number: 16 an error, 48 a warning,
// anything else information.
[[nodiscard]] MsgIcon DoneKindOf(int icon);

class DoneDialog : public QDialog {
  Q_OBJECT

 public:
  // The loaded window, created when first needed.
  static DoneDialog* LoadedOrNew(ShellState& shell);
  static DoneDialog* Loaded();

  void SetMessage(const QString& text);
  // The title, with room for it: the window is at least as wide as its title needs.
  void SetTitle(const QString& title);
  void SetKind(MsgIcon kind);
  MsgIcon Kind() const { return kind_; }

 private:
  explicit DoneDialog(ShellState& shell);
  ~DoneDialog() override;
  // Sizes the window to its text, as high as the screen allows.
  void FitToText();

  ShellState& shell_;
  QLabel* messageLabel_;
  QScrollArea* messageArea_;
  QSpacerItem* titleRoom_;
  QPushButton* okButton_;
  ImageControl* iconPicture_;
  MsgIcon kind_ = MsgIcon::Information;
};

// Shows "Done." (the text of entry 41 and a dot), or `text`, under the title
// "Zentrova", or `title`; restores a minimised main window first. `icon` chooses
// the picture and the sound: 16 error, 48 warning, anything else information.
// Modeless: shown, then the sound; modal: the sound, then shown until it is closed.
void ShowDone(ShellState& shell, bool modeless, std::string_view text = {}, std::string_view title = {}, int icon = 0);

}  // namespace zentrova
