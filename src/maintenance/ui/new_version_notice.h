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

  // Fills in the running version and the site's address.
  void Load();

 private:
  void OpenSite();

  MaintenanceLinks links_;
  QLabel* message_ = nullptr;           // "Label1"
  PressableLabel* siteLink_ = nullptr;  // "Label2"
  ImageControl* icon_ = nullptr;        // "Image1"
  QPushButton* okButton_ = nullptr;     // "Command1"
};

}  // namespace zentrova
