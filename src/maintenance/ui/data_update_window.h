#pragma once
// The data-update window: a box that makes the start-up check run every time
// without asking, and a button that checks the program's site now. The box's
// setting text is written back as kDataUpdateCheck when the window closes.
#include <QWidget>

#include "maintenance/ui/maintenance_links.h"

class QLabel;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;

class DataUpdateWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DataUpdateWindow(const MaintenanceLinks& links);

  // Centres the window and shows the stored setting in the box.
  void Load();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The tag becomes "1" when it reads as a number below 1, else empty.
  void ToggleAutoCheck();
  void OnCheckNow();

  MaintenanceLinks links_;
  ImageControl* autoCheckBox_ = nullptr;        // "Chk"
  PressableLabel* autoCheckCaption_ = nullptr;  // "Label1"
  QLabel* explanation_ = nullptr;               // "Label2"
  QPushButton* checkNowButton_ = nullptr;       // "Command1"
};

}  // namespace zentrova
