#pragma once
// The notice that a newer program version exists, with the address of the
// program's site (a click opens it). Shown modally by the update check.
#include <QDialog>

#include "maintenance/ui/maintenance_links.h"

class QLabel;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;

class NewVersionNotice : public QDialog {
  Q_OBJECT

 public:
  NewVersionNotice(const MaintenanceLinks& links, QWidget* parent);

  void Form_Load();
  void Label2_Click();

  QLabel* Label1;
  PressableLabel* Label2;
  ImageControl* Image1;
  QPushButton* Command1;

 private:
  MaintenanceLinks links_;
};

}  // namespace zentrova
