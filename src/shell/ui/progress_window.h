#pragma once
// The progress window of the one long operation that runs at a time. Every 1.5 s
// its timer turns the operation's position into one of the 21 progress frames
// and turns a spinner in its title; its Cancel button, once confirmed, sets the
// cancel flag that the operation reads after each item. It stays above the main
// window, opens wholly on the screen, and cannot be closed while the operation
// runs: the close box asks as Cancel does.
#include <QWidget>
#include <string_view>

class QLabel;
class QPushButton;
class QTimer;

namespace zentrova {

struct ShellState;
class ImageControl;

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  // The window, loaded when first shown; `text` becomes its message.
  static ProgressWindow* Show(ShellState& shell, std::string_view text);
  // Saves its place and closes it; nothing when it is not loaded.
  static void Unload();
  // The loaded window, or null.
  static ProgressWindow* Loaded();

  // The line that says what the operation does.
  void SetMessage(const QString& text);
  // An operation that cannot stop half-way turns Cancel off.
  void SetCancelEnabled(bool enabled);

  // The handlers, called by the timer and the button.
  void OnTick();
  void OnCancel();
  int TickCount() const { return tick_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  explicit ProgressWindow(ShellState& shell);
  ~ProgressWindow() override;
  void Load();
  void StopAndSavePlace();

  ShellState& shell_;
  QLabel* messageLabel_;
  ImageControl* progressPicture_;
  QPushButton* cancelButton_;
  QTimer* tickTimer_;
  ImageControl* iconPicture_;
  int tick_ = 0;
  // The place the settings asked for, and where the window opened to be in view.
  QPoint askedPlace_;
  QPoint placedPlace_;
  bool unloading_ = false;
};

}  // namespace zentrova
