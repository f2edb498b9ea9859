#pragma once
// The about box: title, version, free-software notice, and a "System..." button
// that shows a summary of this system (its name, kernel, Qt, zlib and libcurl
// versions, the program folder) in place of the Windows system-information tool.
// Modeless; OK, Enter and Esc close it and it is deleted.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "downloads/about_info.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
class ImageControl;
class UiText;

// The summary as read-only text the user can select and copy.
class SystemInfoBox : public QDialog {
  Q_OBJECT

 public:
  // Each line's label is worded in the interface's language.
  SystemInfoBox(const std::vector<SystemSummaryLine>& lines, const UiText& texts, QWidget* owner);

  QString Summary() const;

 private:
  QPlainTextEdit* summaryText_;
  QPushButton* okButton_;
};

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(ShellState& shell, QWidget* owner = nullptr);

  // The captions of the language, the version and the notice with the program's site.
  void Load();
  // Shows the system summary, or says that it is not available.
  void ShowSystemSummary();

  // Makes the summary's lines; the real system unless a test puts another here.
  std::function<std::vector<SystemSummaryLine>()> ReadSummary;

  // The summary window while it is open, else null.
  SystemInfoBox* SummaryBox() const { return summaryBox_; }

 private:
  ShellState& shell_;
  QLabel* titleLabel_;
  QLabel* versionLabel_;
  QLabel* noticeLabel_;
  QPushButton* systemButton_;
  QPushButton* okButton_;
  QFrame* topLine_;
  QFrame* bottomLine_;
  ImageControl* iconPicture_;
  QPointer<SystemInfoBox> summaryBox_;
};

}  // namespace zentrova
