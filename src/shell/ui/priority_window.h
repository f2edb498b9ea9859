#pragma once
// The priority window: three picture radio buttons (idle, default, high). A
// click applies the level at once; a level the system refuses is reported and
// the window shows the level still in force again. Closing it changes nothing.
#include <QWidget>
#include <array>

#include "shell/process_priority.h"

class QLabel;

namespace zentrova {

struct ShellState;
class ImageControl;
class PressableLabel;

class PriorityWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLevelCount = 3;

  // `control` (the running process when null) must outlive the window.
  explicit PriorityWindow(ShellState& shell, QWidget* owner = nullptr, PriorityControl* control = nullptr);

  // Marks the current level and sets the captions.
  void Load();
  // A click on the radio picture, or on the caption, of level `index` (0 idle, 1 normal, 2 high).
  void OnLevelPicked(int index);
  void OnLevelCaptionPicked(int index);
  // Marks level `index` selected, the two others not.
  void MarkLevel(int index);

 private:
  void PickLevel(int index);

  ShellState& shell_;
  PriorityControl& control_;
  std::array<ImageControl*, kLevelCount> levelPictures_;
  std::array<PressableLabel*, kLevelCount> levelCaptions_;
  QLabel* promptLabel_;
};

}  // namespace zentrova
