#pragma once
// The copy-tasks window: a rom list and a compare list, each read from a list
// file, the files of a folder or its sub-folders; a source files folder with the
// files' extension, a destination folder and the action (copy, move, delete).
// After the user confirmed the task in words, the files named in both lists are
// worked on and the task's log "Zentrova.CopyTasks.LOG.txt" is opened at the end.
// Its texts are the same in both interface languages; its choices are kept in the
// kCopyTask... settings.
#include <QWidget>
#include <array>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zentrova {

struct ShellState;
struct WindowHost;

class CopyTaskWindow : public QWidget {
  Q_OBJECT

 public:
  CopyTaskWindow(ShellState& shell, WindowHost& host);

  void Load();
  void OnGo();
  void OnCancel();

  // The confirmation text of the choices as they stand; empty when a list file
  // or folder does not exist (the focus then goes to its box, and a message names it).
  std::string ConfirmationText();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnBrowseListFile(int index);
  void OnBrowseListFolder(int index, const char* title);
  void OnBrowseFolder(QLineEdit* box, const char* title);
  // True when `box` names an existing file (`file`) or folder; else the focus goes
  // to it and a warning names it by `what`, its frame's caption.
  [[nodiscard]] bool BoxNamesExisting(QLineEdit* box, const char* what, bool file);
  int RomListChoice() const;
  int CompareListChoice() const;
  int ActionChoice() const;

  ShellState& shell_;
  WindowHost& host_;
  // Indexed as the lists are stored: 0 file, 1 files, 2 sub-folders of the rom
  // list; 5 file, 4 files, 3 sub-folders of the compare list.
  std::array<QRadioButton*, 6> listOptions_;
  std::array<QLineEdit*, 6> listTexts_;
  std::array<QPushButton*, 6> listBrowseCommands_;
  QLineEdit* romExtText_;
  QLineEdit* compareExtText_;
  QLineEdit* sourceText_;
  QLineEdit* sourceExtText_;
  QPushButton* sourceBrowseCommand_;
  QLineEdit* destinationText_;
  QPushButton* destinationBrowseCommand_;
  std::array<QRadioButton*, 3> actionOptions_;
  QPushButton* goCommand_;
  QPushButton* cancelCommand_;
};

}  // namespace zentrova
