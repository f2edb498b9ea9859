#pragma once
// The main menu panel: nine picture buttons in a column that open the main tool
// windows, create or open the notes file, or quit. Mouse presses show a pressed
// button; the arrow keys move a highlight, Enter runs the highlighted button and
// Escape takes the highlight away. Opening a tool window closes the panel; the
// notes button leaves it open.
#include <QWidget>
#include <array>
#include <string>

class QLabel;

namespace zentrova {

struct ShellState;
struct WindowHost;
class ImageControl;
class PressableLabel;

class MenuPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonCount = 9;

  // A window of its own over `host`'s parent, the main window.
  MenuPanel(ShellState& shell, WindowHost& host);

  // Pictures, captions and tool tips, place, and the database's version line.
  void Load();

  // An index 9..17 (a caption's shadow) stands for its button, index - 9.
  void PressButton(int index);
  void ReleaseButton(int index);
  // Runs button 0..8; other indexes do nothing.
  void RunMenuItem(int index);
  // "Source database : " and the version line; an empty line leaves the text as it is.
  void ShowDatabaseLine(const std::string& versionLine);
  // Opens the notes file, or creates it from the index first.
  void OpenNotes();

  // The highlighted button, -1 when none.
  int Highlighted() const { return highlighted_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Shows the tool window of that given name and closes the panel.
  void OpenToolWindow(const char* name);
  void SetCaptionColour(int index, bool highlighted);
  ImageControl* UpPicture(int button) const;
  ImageControl* DownPicture(int button) const;

  ShellState& shell_;
  WindowHost& host_;
  int highlighted_ = -1;

  // The buttons' pictures, and the captions: 0..8 over their shadows 9..17.
  std::array<ImageControl*, kButtonCount> buttonPictures_;
  std::array<PressableLabel*, 2 * kButtonCount> captionLabels_;
  // The stock pictures of the buttons, never shown: red for the tool windows,
  // yellow for the options, white for quit; up and pressed.
  ImageControl* redUpPicture_;
  ImageControl* redDownPicture_;
  ImageControl* yellowUpPicture_;
  ImageControl* yellowDownPicture_;
  ImageControl* whiteUpPicture_;
  ImageControl* whiteDownPicture_;
  QLabel* databaseLine_;
  ImageControl* logoPicture_;
};

}  // namespace zentrova
