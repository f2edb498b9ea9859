/*
 * Runs the copy task window, where a rom list and a compare list choose which files of a source
 * folder are copied, moved or deleted. Each list comes from a list file, the files of a folder, or
 * the subfolders of a folder. listOptions_, listTexts_ and listBrowseCommands_ share indexes 0..5:
 * 0..2 are the rom rows, and 3..5 the compare rows in reverse (5 file, 4 files, 3 subfolders).
 * OnGo checks the paths, confirms, builds a CopyTaskRequest and runs it under a LongOperation,
 * then opens its log. Load reads every field from settings, and closeEvent writes them back.
 */
#include "filetasks/ui/copy_task_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/file_utilities.h"
#include "filetasks/copy_task.h"
#include "filetasks/filetasks_traces.h"
#include "filetasks/ui/file_task_feedback.h"
#include "filetasks/ui/file_task_window_parts.h"
#include "platform/path_names.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// The log is written into the shell's folder under this name and opened after each run that gets
// past the list checks.
constexpr const char* kLogName = "Zentrova.CopyTasks.LOG.txt";
// Windows line breaks separate the lines of the confirmation text.
constexpr const char* kLineBreak = "\r\n";

// The last name of a path: a file's name, or a folder's without its trailing separator.
std::string LastName(std::string path) {
  // For example, "C:\roms\sets\" becomes "C:/roms/sets/", loses its trailing slash and gives
  // "sets". A path without a slash comes back whole, and "/" alone stays "/".
  path = platform::ToForwardSlashes(path);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes a titled group box at fixed coordinates; rows placed in it use coordinates relative to the
// frame.
QGroupBox* Frame(QWidget* parent, const char* title, int x, int y, int w, int h) {
  auto* frame = new QGroupBox(title, parent);
  frame->setGeometry(x, y, w, h);
  return frame;
}

}  // namespace

CopyTaskWindow::CopyTaskWindow(ShellState& shell, WindowHost& host)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host) {
  setObjectName(given_names::kCopyTaskWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(560, 520);
  QGroupBox* romFrame = Frame(this, "List of roms", 8, 8, 544, 130);
  QGroupBox* compareFrame = Frame(this, "Compare list", 8, 144, 544, 130);
  // Each row gives an index into the three row arrays, its frame, its top within the frame and its
  // caption. The compare frame lists indexes 5, 4, 3 from top to bottom.
  struct Row {
    int index;
    QGroupBox* frame;
    int top;
    const char* caption;
  } rows[] = {
      {0, romFrame, 22, "List in a file :"},       {1, romFrame, 56, "Files in a folder"},
      {2, romFrame, 90, "Subfolders in a folder"}, {5, compareFrame, 22, "List in a file :"},
      {4, compareFrame, 56, "Files in a folder"},  {3, compareFrame, 90, "Subfolders in a folder"},
  };
  // The groups make each list's rows exclusive: indexes below 3 join the rom group and the rest
  // the compare group, each button's id being its index.
  auto* romGroup = new QButtonGroup(this);
  auto* compareGroup = new QButtonGroup(this);
  for (const Row& row : rows) {
    listOptions_[row.index] = new QRadioButton(row.caption, row.frame);
    listOptions_[row.index]->setObjectName(QString("listOption%1").arg(row.index));
    listOptions_[row.index]->setGeometry(8, row.top, 170, 24);
    (row.index < 3 ? romGroup : compareGroup)->addButton(listOptions_[row.index], row.index);
    listTexts_[row.index] = new QLineEdit(row.frame);
    listTexts_[row.index]->setObjectName(QString("listText%1").arg(row.index));
    // The files rows (1 and 4) get a shorter box and an earlier browse button, leaving room for
    // the extension box at x 460 to 538.
    const bool files = row.index == 1 || row.index == 4;
    listTexts_[row.index]->setGeometry(180, row.top, files ? 236 : 310, 24);
    listBrowseCommands_[row.index] = new QPushButton("...", row.frame);
    listBrowseCommands_[row.index]->setObjectName(QString("listBrowseCommand%1").arg(row.index));
    listBrowseCommands_[row.index]->setGeometry(files ? 420 : 496, row.top, 36, 24);
  }
  // The extension of the "Files in a folder" row, in each list frame.
  auto extensionBox = [](QGroupBox* frame, const char* name) {
    auto* label = new QLabel("Ext :", frame);
    label->setGeometry(460, 56, 40, 24);
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setGeometry(504, 56, 34, 24);
    return box;
  };
  romExtText_ = extensionBox(romFrame, "romExtText");
  compareExtText_ = extensionBox(compareFrame, "compareExtText");

  QGroupBox* sourceFrame = Frame(this, "Source files folder", 8, 280, 544, 60);
  sourceText_ = new QLineEdit(sourceFrame);
  sourceText_->setObjectName("sourceText");
  sourceText_->setGeometry(8, 24, 320, 24);
  sourceBrowseCommand_ = new QPushButton("...", sourceFrame);
  sourceBrowseCommand_->setObjectName("sourceBrowseCommand");
  sourceBrowseCommand_->setGeometry(332, 24, 36, 24);
  auto* sourceExtLabel = new QLabel("Extension :", sourceFrame);
  sourceExtLabel->setGeometry(374, 24, 96, 24);
  sourceExtText_ = new QLineEdit(sourceFrame);
  sourceExtText_->setObjectName("sourceExtText");
  sourceExtText_->setGeometry(474, 24, 60, 24);

  QGroupBox* destinationFrame = Frame(this, "Destination folder", 8, 346, 544, 60);
  destinationText_ = new QLineEdit(destinationFrame);
  destinationText_->setObjectName("destinationText");
  destinationText_->setGeometry(8, 24, 480, 24);
  destinationBrowseCommand_ = new QPushButton("...", destinationFrame);
  destinationBrowseCommand_->setObjectName("destinationBrowseCommand");
  destinationBrowseCommand_->setGeometry(496, 24, 36, 24);

  QGroupBox* actionFrame = Frame(this, "Action", 8, 412, 544, 56);
  auto* actionGroup = new QButtonGroup(this);
  // Action ids 0, 1 and 2 are what ActionChoice returns and what OnGo casts to CopyAction.
  const char* actions[] = {"Copy", "Move", "Delete"};
  for (int i = 0; i < 3; ++i) {
    actionOptions_[i] = new QRadioButton(actions[i], actionFrame);
    actionOptions_[i]->setObjectName(QString("actionOption%1").arg(i));
    actionOptions_[i]->setGeometry(16 + i * 120, 22, 110, 24);
    actionGroup->addButton(actionOptions_[i], i);
  }
  goCommand_ = new QPushButton("Go", this);
  goCommand_->setObjectName("goCommand");
  goCommand_->setGeometry(300, 478, 120, 32);
  cancelCommand_ = new QPushButton("&Cancel", this);
  cancelCommand_->setObjectName("cancelCommand");
  cancelCommand_->setGeometry(432, 478, 120, 32);

  // File rows 0 and 5 browse for a list file; the other four rows browse for a folder.
  connect(listBrowseCommands_[0], &QPushButton::clicked, this, [this] { OnBrowseListFile(0); });
  connect(listBrowseCommands_[5], &QPushButton::clicked, this, [this] { OnBrowseListFile(5); });
  connect(listBrowseCommands_[1], &QPushButton::clicked, this,
          [this] { OnBrowseListFolder(1, "Folder of the files"); });
  connect(listBrowseCommands_[4], &QPushButton::clicked, this,
          [this] { OnBrowseListFolder(4, "Folder of the files"); });
  connect(listBrowseCommands_[2], &QPushButton::clicked, this,
          [this] { OnBrowseListFolder(2, "Subfolders in a folder"); });
  connect(listBrowseCommands_[3], &QPushButton::clicked, this,
          [this] { OnBrowseListFolder(3, "Subfolders in a folder"); });
  connect(sourceBrowseCommand_, &QPushButton::clicked, this, [this] { OnBrowseFolder(sourceText_, "Source files"); });
  connect(destinationBrowseCommand_, &QPushButton::clicked, this,
          [this] { OnBrowseFolder(destinationText_, "Destination path"); });
  for (int i = 0; i < 6; ++i) {
    // Typing in a row's box selects that row's option, so the list the user typed is the one used.
    connect(listTexts_[i], &QLineEdit::textEdited, this, [this, i] { listOptions_[i]->setChecked(true); });
  }
  connect(goCommand_, &QPushButton::clicked, this, [this] { OnGo(); });
  connect(cancelCommand_, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CopyTaskWindow::Load() {
  shell_.errors.GuardVoid(kTraceCopyTaskLoad, [&] {
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    setWindowTitle("Copy tasks");
    CenterForm(this, host_.parent);
    FlattenControls(this);
    // A stored "-1" stands for a value never written and gives the default passed here, such as
    // "zip" for the two list extensions.
    auto stored = [&](std::string_view key, const char* missing) {
      std::string value = shell_.settings.ReadSetting(key);
      return value == "-1" ? std::string(missing) : value;
    };
    romExtText_->setText(DisplayText(stored(settings_keys::kCopyTaskRomExtension, "zip")));
    compareExtText_->setText(DisplayText(stored(settings_keys::kCopyTaskCompareExtension, "zip")));
    sourceExtText_->setText(DisplayText(stored(settings_keys::kCopyTaskSourceExtension, "")));
    // A choice never written, or out of its group, falls back to the group's default.
    const SettingsStore& settings = shell_.settings;
    // The rom choice is read within 0..2 (default 0), and the compare choice within 3..5 (default
    // 5, the list file).
    listOptions_[settings.ReadInt(settings_keys::kCopyTaskRomList, {0, 2, 0})]->setChecked(true);
    listOptions_[settings.ReadInt(settings_keys::kCopyTaskCompareList, {3, 5, 5})]->setChecked(true);
    // Each box has its own key; compare indexes 5, 4 and 3 hold file, folder and subfolders, as
    // rom indexes 0, 1 and 2 do.
    listTexts_[0]->setText(DisplayText(stored(settings_keys::kCopyTaskRomListFile, "")));
    listTexts_[1]->setText(DisplayText(stored(settings_keys::kCopyTaskRomListFolder, "")));
    listTexts_[2]->setText(DisplayText(stored(settings_keys::kCopyTaskRomListSubfolders, "")));
    listTexts_[5]->setText(DisplayText(stored(settings_keys::kCopyTaskCompareFile, "")));
    listTexts_[4]->setText(DisplayText(stored(settings_keys::kCopyTaskCompareFolder, "")));
    listTexts_[3]->setText(DisplayText(stored(settings_keys::kCopyTaskCompareSubfolders, "")));
    sourceText_->setText(DisplayText(stored(settings_keys::kCopyTaskSource, "")));
    destinationText_->setText(DisplayText(stored(settings_keys::kCopyTaskDestination, "")));
    actionOptions_[settings.ReadInt(settings_keys::kCopyTaskAction, {0, 2, 0})]->setChecked(true);
  });
}

// Each choice getter returns the checked button's index, or its group's default when none is
// checked (rom 0, compare 5, action 0), the same defaults Load uses.
int CopyTaskWindow::RomListChoice() const {
  for (int i = 0; i < 3; ++i) {
    if (listOptions_[i]->isChecked()) return i;
  }
  return 0;
}

int CopyTaskWindow::CompareListChoice() const {
  for (int i = 3; i < 6; ++i) {
    if (listOptions_[i]->isChecked()) return i;
  }
  return 5;
}

int CopyTaskWindow::ActionChoice() const {
  for (int i = 0; i < 3; ++i) {
    if (actionOptions_[i]->isChecked()) return i;
  }
  return 0;
}

void CopyTaskWindow::OnBrowseListFile(int index) {
  shell_.errors.GuardVoid(kTraceCopyTaskBrowse, [&] {
    const UiText& t = shell_.texts;
    // The filter is a list of caption|pattern pairs: .ini files first, then all files.
    std::string filter = t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + " |*.*|";
    std::string chosen = ShowFileDialog(this, listTexts_[index]->text().toStdString(), false, filter);
    // A dismissed dialog gives an empty answer and changes nothing; a chosen file replaces the
    // row's text and selects the row.
    if (chosen.empty()) return;
    listTexts_[index]->setText(DisplayText(chosen));
    listOptions_[index]->setChecked(true);
  });
}

void CopyTaskWindow::OnBrowseListFolder(int index, const char* title) {
  shell_.errors.GuardVoid(kTraceCopyTaskBrowse, [&] {
    std::string chosen = BrowseFolder(this, listTexts_[index]->text().toStdString(), title, true);
    // A chosen folder replaces the row's text and selects the row; an empty answer changes
    // nothing.
    if (chosen.empty()) return;
    listTexts_[index]->setText(DisplayText(chosen));
    listOptions_[index]->setChecked(true);
  });
}

void CopyTaskWindow::OnBrowseFolder(QLineEdit* box, const char* title) {
  shell_.errors.GuardVoid(kTraceCopyTaskBrowse, [&] {
    std::string chosen = BrowseFolder(this, box->text().toStdString(), title, true);
    // Only a non-empty answer replaces the box's text; no option is involved here.
    if (!chosen.empty()) box->setText(DisplayText(chosen));
  });
}

// Builds the question shown before a run, or returns "" after a warning when the chosen rom or
// compare path does not exist. kCompareOpenings is indexed by the compare choice itself (3..5).
std::string CopyTaskWindow::ConfirmationText() {
  static const char* const kRomOpenings[3] = {"If the roms listed in the file ", "If the files listed in the folder ",
                                              "If the subfolders listed in the folder "};
  static const char* const kCompareOpenings[6] = {
      "", "", "", "subfolders in the folder", "files listed in the folder", "roms listed in the file"};
  static const char* const kEndings[3] = {"will be copied into destination path.",
                                          "will be moved into destination path.", "will be deleted from SOURCE path."};
  const int rom = RomListChoice();
  const int compare = CompareListChoice();
  // Rows 0 and 5 must name an existing file; the other rows must name an existing folder.
  if (!BoxNamesExisting(listTexts_[rom], "List of roms", rom == 0)) return {};
  if (!BoxNamesExisting(listTexts_[compare], "Compare list", compare == 5)) return {};
  // Example: rom row 0 with "C:\lists\set.ini", compare row 4 with "D:\roms\" and action 1 give
  // these lines: "If the roms listed in the file ", "set.ini", "match with the files listed in the
  // folder", "roms", "then the files from source path", "will be moved into destination path.".
  return std::string(kRomOpenings[rom]) + kLineBreak + LastName(TrimmedText(listTexts_[rom])) + kLineBreak +
         "match with the " + kCompareOpenings[compare] + kLineBreak + LastName(TrimmedText(listTexts_[compare])) +
         kLineBreak + "then the files from source path" + kLineBreak + kEndings[ActionChoice()];
}

// Returns true when the trimmed path names an existing file (`file`) or folder. Otherwise it
// focuses the box and warns with `what` and the reason; an empty compare file box, for example,
// gives "Compare list: no file is given.".
bool CopyTaskWindow::BoxNamesExisting(QLineEdit* box, const char* what, bool file) {
  const std::string path = TrimmedText(box);
  if (file ? FileExists(path) : FolderExists(path)) return true;
  box->setFocus();
  const std::string kind = file ? "file" : "folder";
  const std::string why = path.empty() ? "no " + kind + " is given." : "the " + kind + " " + path + " does not exist.";
  MsgBox(this, DisplayText(std::string(what) + ": " + why), MsgButtons::Ok, MsgIcon::Warning);
  return false;
}

void CopyTaskWindow::OnGo() {
  shell_.errors.GuardVoid(kTraceCopyTaskGo, [&] {
    if (LongOperation::Running()) return;
    std::string confirmation = ConfirmationText();
    // An empty confirmation means a list path was refused and the user was already warned.
    if (confirmation.empty()) return;
    const auto action = static_cast<CopyAction>(ActionChoice());
    // The destination folder must exist for every action; the source folder check is skipped when
    // the action is Delete.
    if (!BoxNamesExisting(destinationText_, "Destination folder", false)) return;
    if (action != CopyAction::Delete && !BoxNamesExisting(sourceText_, "Source files folder", false)) return;
    // Nothing runs unless the user answers Yes to the confirmation text.
    if (MsgBox(this, DisplayText(confirmation), MsgButtons::YesNo, MsgIcon::Question, "Start processing ?") !=
        MsgAnswer::Yes) {
      return;
    }
    auto listSource = [this](int index, const QLineEdit* ext) {
      NameListSource source;
      // Rom rows keep their index and compare rows map by 5 - index (5→0, 4→1, 3→2), so file,
      // files and subfolders rows share a kind across both groups.
      source.kind = static_cast<NameListKind>(index < 3 ? index : 5 - index);
      source.path = UserFolder(TrimmedText(listTexts_[index]));
      // A list file keeps its trimmed path with forward slashes instead of UserFolder's form.
      if (source.kind == NameListKind::File) source.path = platform::ToForwardSlashes(TrimmedText(listTexts_[index]));
      source.extension = TrimmedText(ext);
      return source;
    };
    CopyTaskRequest request;
    request.romList = listSource(RomListChoice(), romExtText_);
    request.compareList = listSource(CompareListChoice(), compareExtText_);
    request.source = UserFolder(TrimmedText(sourceText_));
    request.destination = UserFolder(TrimmedText(destinationText_));
    request.extension = TrimmedText(sourceExtText_);
    request.action = action;
    request.confirmation = confirmation;
    const std::filesystem::path logPath = shell_.folder.File(kLogName);
    CopyTaskReport report;
    {
      LongOperation operation(shell_, this, "Searching...");
      // Each log line goes, with its newFile flag, to the error reporter's log at logPath; step
      // labels go to the progress window.
      report = RunCopyTask(
          request,
          [this, &logPath](std::string_view line, bool newFile) { shell_.errors.WriteLog(line, newFile, logPath); },
          operation.progress(), [](const std::string& text) { ShowStepText(text); });
    }
    // Refusals and empty lists end the run with a message, without opening the log.
    switch (report.outcome) {
      case CopyTaskReport::Outcome::Refused:
        MsgBox(this, DisplayText(report.refused), MsgButtons::Ok, MsgIcon::Warning);
        return;
      case CopyTaskReport::Outcome::EmptyRomList:
        MsgBox(this, "Found no rom.");
        return;
      case CopyTaskReport::Outcome::EmptyCompareList:
        MsgBox(this, "Found no rom to compare with.");
        return;
      default:
        break;
    }
    // Done and cancelled runs alike: the log tells how far it went.
    ShellOpen(logPath.string());
    // Done is shown only when ReportFailures returns false.
    if (!ReportFailures(shell_, "Copy tasks", report.failures)) MsgBox(this, "Done");
  });
}

void CopyTaskWindow::OnCancel() {
  shell_.errors.GuardVoid(kTraceCopyTaskCancel, [&] { close(); });
}

void CopyTaskWindow::closeEvent(QCloseEvent* event) {
  // Closing is ignored while a long operation runs. Otherwise every choice and box is stored under
  // the keys Load reads, with texts as shown rather than trimmed.
  if (LongOperation::Running()) {
    event->ignore();
    return;
  }
  shell_.errors.GuardVoid(kTraceCopyTaskUnload, [&] {
    SettingsStore& settings = shell_.settings;
    settings.WriteSetting(settings_keys::kCopyTaskRomList, RomListChoice());
    settings.WriteSetting(settings_keys::kCopyTaskRomListFile, listTexts_[0]->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskRomListFolder, listTexts_[1]->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskRomListSubfolders, listTexts_[2]->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskCompareList, CompareListChoice());
    settings.WriteSetting(settings_keys::kCopyTaskCompareFile, listTexts_[5]->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskCompareFolder, listTexts_[4]->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskCompareSubfolders, listTexts_[3]->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskSource, sourceText_->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskDestination, destinationText_->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskAction, ActionChoice());
    settings.WriteSetting(settings_keys::kCopyTaskRomExtension, romExtText_->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskCompareExtension, compareExtText_->text().toStdString());
    settings.WriteSetting(settings_keys::kCopyTaskSourceExtension, sourceExtText_->text().toStdString());
  });
  event->accept();
}

}  // namespace zentrova
