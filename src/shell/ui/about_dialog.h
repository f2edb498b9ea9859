#pragma once
// The about box: title, version, free-software notice, and a "System..." button
// that shows a summary of this system (its name, kernel, Qt, zlib and libcurl
// versions, the program folder) in place of the Windows system-information tool.
// Modeless; OK, Enter and Esc close it and it is deleted.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "shell/about_info.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
class ImageControl;

// The summary as read-only text the user can select and copy.
class SystemInfoBox : public QDialog {
  Q_OBJECT

 public:
  SystemInfoBox(const std::vector<SystemSummaryLine>& lines, QWidget* owner);
  QPlainTextEdit* txtInfo;
  QPushButton* cmdClose;
};

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(ShellState& shell, QWidget* owner = nullptr);

  void Form_Load();
  // Shows the system summary, or says that it is not available.
  void StartSysInfo();

  // Makes the summary's lines; the real system unless a test puts another here.
  std::function<std::vector<SystemSummaryLine>()> ReadSummary;

  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDisclaimer;
  QPushButton* cmdSysInfo;
  QPushButton* cmdOK;
  QFrame* Line1;
  QFrame* Line2;
  ImageControl* picIcon;

  SystemInfoBox* SysInfo() const { return sysInfo_; }

 private:
  ShellState& shell_;
  QPointer<SystemInfoBox> sysInfo_;
};

}  // namespace zentrova
