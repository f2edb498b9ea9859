#pragma once
// The data-update window: a box that makes the start-up check run every time
// without asking, and a button that checks the program's site now. The box's
// setting text is written back as "ChckDataUpdate" when the window closes.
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

  void Form_Load();
  // Flips the box: "1" when it was unticked, else empty.
  void ToggleAutoCheck();
  void Command1_Click();

  ImageControl* Chk;
  PressableLabel* Label1;
  QLabel* Label2;
  QPushButton* Command1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MaintenanceLinks links_;
};

}  // namespace zentrova
