#pragma once
// The priority window: three picture radio buttons (idle, default, high). A
// click applies the level at once; a level the system refuses is reported and
// the window shows the level still in force again. Closing it changes nothing.
#include <QWidget>

class QLabel;

namespace zentrova {

struct ShellState;
class ImageControl;
class PressableLabel;
class PriorityControl;

class PriorityWindow : public QWidget {
  Q_OBJECT

 public:
  // `control` (the running process when null) must outlive the window.
  explicit PriorityWindow(ShellState& shell, QWidget* owner = nullptr, PriorityControl* control = nullptr);

  // Marks the current level and sets the captions.
  void Form_Load();
  void Radio_Click(int index);
  void RadioTxt_Click(int index);
  // Marks Radio(index) selected, the two others not.
  void SelectPriority(int index);

  ImageControl* Radio[3];
  PressableLabel* RadioTxt[3];
  QLabel* Label1;

 private:
  void PickLevel(int index);

  ShellState& shell_;
  PriorityControl& control_;
};

}  // namespace zentrova
