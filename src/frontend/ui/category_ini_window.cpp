/*
 * A window in which the user picks which category INI files to write, where each one goes and the
 * rom order, and then writes them. Each file row has a check picture, a pressable label, a path
 * box and a browse button. One more box and button, at index kCategoryIniCount, hold the single
 * shared destination folder. Load fills the controls from the settings after construction, and
 * closeEvent writes them back. The destination radios switch between the shared folder and one
 * path per file, enabling only the matching boxes. Generate checks the choices, builds the
 * targets, runs WriteCategoryInis under a LongOperation and reports the outcome.
 */
#include "frontend/ui/category_ini_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/file_utilities.h"
#include "frontend/frontend_traces.h"
#include "frontend/ini_entry_name.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace {

// The shared folder's box and button sit in the same arrays as the per-file ones, just past the
// last file, so those arrays hold kCategoryIniCount + 1 entries.
constexpr int kFolderBox = kCategoryIniCount;

}  // namespace

CategoryIniWindow::CategoryIniWindow(const FrontEndLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kCategoryIniWindow);
  // Qt deletes the window once it is closed, after closeEvent has saved its state.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(620, 600);
  ErrorReporter& errors = links_.shell.errors;
  for (int i = 0; i < kCategoryIniCount; ++i) {
    // Rows are 30 pixels apart, starting at 12; row 2, for example, starts at 72, and its check
    // picture sits 4 pixels lower.
    const int top = 12 + i * 30;
    fileBoxes_[i] = new ImageControl(this, QString("fileBox_%1").arg(i));
    fileBoxes_[i]->move(12, top + 4);
    fileLabels_[i] = new PressableLabel(this, QString("fileLabel_%1").arg(i));
    fileLabels_[i]->setGeometry(34, top, 120, 24);
    fileLabels_[i]->setText(QString::fromUtf8(kCategoryIniNames[i].data(), kCategoryIniNames[i].size()));
    // The box and the label both toggle the same file, each through GuardVoid with the same trace.
    connect(fileBoxes_[i], &ImageControl::clicked, this,
            [this, i, &errors] { errors.GuardVoid(kTraceCategoryIniFileClick, [&] { OnFileClick(i); }); });
    connect(fileLabels_[i], &PressableLabel::clicked, this,
            [this, i, &errors] { errors.GuardVoid(kTraceCategoryIniFileClick, [&] { OnFileClick(i); }); });
  }
  // The loop runs through kCategoryIniCount inclusive; the extra row is the shared folder's,
  // placed at 466 below the file rows.
  for (int i = 0; i <= kCategoryIniCount; ++i) {
    const int top = i < kCategoryIniCount ? 12 + i * 30 : 466;
    pathEdits_[i] = new QLineEdit(this);
    pathEdits_[i]->setObjectName(QString("TextPath_%1").arg(i));
    pathEdits_[i]->setGeometry(160, top, 400, 24);
    browseButtons_[i] = new QPushButton("...", this);
    browseButtons_[i]->setObjectName(QString("CommandBrowse_%1").arg(i));
    browseButtons_[i]->setGeometry(566, top, 40, 24);
    // The browse handler is not wrapped here because OnBrowse guards itself.
    connect(browseButtons_[i], &QPushButton::clicked, this, [this, i] { OnBrowse(i); });
  }
  // Mode 0 means one shared folder; mode 1 means a path for each file.
  for (int mode = 0; mode < 2; ++mode) {
    destinationRadios_[mode] = new ImageControl(this, QString("destinationRadio_%1").arg(mode));
    destinationLabels_[mode] = new PressableLabel(this, QString("destinationLabel_%1").arg(mode));
    destinationLabels_[mode]->setGeometry(34, 500 + mode * 30, 270, 24);
    destinationRadios_[mode]->move(12, 504 + mode * 30);
    auto select = [this, mode, &errors] {
      errors.GuardVoid(kTraceCategoryIniDestination, [&] { SelectDestinationMode(mode); });
    };
    connect(destinationRadios_[mode], &ImageControl::clicked, this, select);
    connect(destinationLabels_[mode], &PressableLabel::clicked, this, select);
  }
  // The index of each order radio is cast to RomOrder in SortMode.
  for (int order = 0; order < 3; ++order) {
    orderRadios_[order] = new ImageControl(this, QString("orderRadio_%1").arg(order));
    orderRadios_[order]->move(310, 504 + order * 26);
    orderLabels_[order] = new PressableLabel(this, QString("orderLabel_%1").arg(order));
    orderLabels_[order]->setGeometry(332, 500 + order * 26, 150, 24);
    auto select = [this, order, &errors] { errors.GuardVoid(kTraceCategoryIniSort, [&] { SelectSortMode(order); }); };
    connect(orderRadios_[order], &ImageControl::clicked, this, select);
    connect(orderLabels_[order], &PressableLabel::clicked, this, select);
  }
  generateButton_ = new QPushButton(this);
  generateButton_->setObjectName("CommandGenerate");
  generateButton_->setGeometry(490, 500, 116, 30);
  layoutsButton_ = new QPushButton(this);
  layoutsButton_->setObjectName("CommandLayouts");
  layoutsButton_->setGeometry(490, 540, 116, 30);
  connect(generateButton_, &QPushButton::clicked, this, [this] { OnGenerate(); });
  connect(layoutsButton_, &QPushButton::clicked, this, [this] { OnLayouts(); });
}

void CategoryIniWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceCategoryIniLoad, [&] {
    const UiText& t = shell.texts;
    setWindowTitle("AToMic Options");
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    destinationLabels_[0]->setText(LabelText(t(TextId::UseUniqueDestinationFolder)));
    destinationLabels_[1]->setText(LabelText(t(TextId::UseDifferentFolders)));
    orderLabels_[0]->setText(LabelText(t(TextId::NoSort)));
    orderLabels_[1]->setText(LabelText(t(TextId::SortROM)));
    orderLabels_[2]->setText(LabelText(t(TextId::SortName)));
    generateButton_->setText(DisplayText(t(TextId::Generate)));
    layoutsButton_->setText("&Layouts");
    CenterForm(this, links_.host.parent);
    // A stored "1" means the shared folder (mode 0); any other value, including none, gives
    // per-file paths. Selecting the mode also enables the matching boxes.
    SelectDestinationMode(shell.settings.ReadSetting(settings_keys::kCategoryIniWindowMode) == "1" ? 0 : 1);
    for (int i = 0; i < kCategoryIniCount; ++i) {
      fileBoxes_[i]->SetCheck(
          shell.settings.ReadSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFileChosen, i)) == "1"
              ? PictureCheck::Checked
              : PictureCheck::Unchecked);
      SetCheckPicture(fileBoxes_[i], false);
    }
    for (int i = 0; i <= kCategoryIniCount; ++i) {
      std::string stored = shell.settings.ReadSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, i));
      // A stored "-1" leaves the box empty.
      if (stored != "-1") pathEdits_[i]->setText(DisplayText(stored));
    }
    // The sort order is not saved, so each load starts with no sort.
    SelectSortMode(0);
    FlattenControls(this);
  });
}

// Only the first radio is consulted; anything other than it checked means per-file paths.
int CategoryIniWindow::DestinationMode() const { return destinationRadios_[0]->IsChecked() ? 0 : 1; }

// The first checked radio among orders 1 and 2 wins. When neither is checked the order is None, so
// radio 0 never needs testing.
RomOrder CategoryIniWindow::SortMode() const {
  for (int order = 1; order < 3; ++order) {
    if (orderRadios_[order]->IsChecked()) return static_cast<RomOrder>(order);
  }
  return RomOrder::None;
}

bool CategoryIniWindow::FileChosen(int index) const { return fileBoxes_[index]->IsChecked(); }

std::string CategoryIniWindow::BoxText(int index) const { return pathEdits_[index]->text().toStdString(); }

void CategoryIniWindow::OnFileClick(int index) { ToggleCheck(fileBoxes_[index], false); }

void CategoryIniWindow::SelectDestinationMode(int mode) {
  for (int m = 0; m < 2; ++m) {
    destinationRadios_[m]->SetCheck(m == mode ? PictureCheck::Checked : PictureCheck::Unchecked);
    SetCheckPicture(destinationRadios_[m], true);
  }
  UpdateDestinationControls();
}

void CategoryIniWindow::SelectSortMode(int order) {
  for (int o = 0; o < 3; ++o) {
    orderRadios_[o]->SetCheck(o == order ? PictureCheck::Checked : PictureCheck::Unchecked);
    SetCheckPicture(orderRadios_[o], true);
  }
}

void CategoryIniWindow::UpdateDestinationControls() {
  const bool oneFolder = DestinationMode() == 0;
  for (int i = 0; i < kCategoryIniCount; ++i) {
    pathEdits_[i]->setEnabled(!oneFolder);
    browseButtons_[i]->setEnabled(!oneFolder);
  }
  pathEdits_[kFolderBox]->setEnabled(oneFolder);
  browseButtons_[kFolderBox]->setEnabled(oneFolder);
}

void CategoryIniWindow::OnBrowse(int index) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceCategoryIniBrowse, [&] {
    // The shared folder's box takes a folder chooser, and an empty answer leaves the box as it
    // was.
    if (index == kFolderBox) {
      std::string folder = links_.dialogs.browseFolder(this, BoxText(kFolderBox), "Destination");
      if (!folder.empty()) pathEdits_[kFolderBox]->setText(DisplayText(folder));
      return;
    }
    const std::string name(kCategoryIniNames[index]);
    std::string start = BoxText(index);
    // The dialog starts at the file's own name when the box is empty, or at the box's folder plus
    // that name when the box ends with a separator. For example, "C:\ini\" becomes "C:\ini\"
    // followed by the file's name.
    if (start.empty()) {
      start = name;
    } else if (start.back() == '/' || start.back() == '\\') {
      start += name;
    }
    const UiText& t = shell.texts;
    std::string filter = t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + "|*.*|";
    std::string chosen = links_.dialogs.fileDialog(this, start, true, filter, name);
    // An empty answer or "-1" leaves the box as it was.
    if (!chosen.empty() && chosen != "-1") pathEdits_[index]->setText(DisplayText(chosen));
  });
}

void CategoryIniWindow::OnGenerate() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceCategoryIniGenerate, [&] {
    // No new run starts while any long operation is under way.
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    bool any = false;
    for (int i = 0; i < kCategoryIniCount; ++i) any = any || FileChosen(i);
    if (!any) {
      MsgBox(this, MessageText(t(TextId::SelectLeastOneFile)), MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    const std::string folder = BoxText(kFolderBox);
    // Only the shared-folder mode needs an existing folder; per-file paths are checked by the
    // write itself.
    if (DestinationMode() == 0 && (folder.empty() || !FolderExists(folder))) {
      MsgBox(this, MessageText(t(TextId::DestinationFolderInvalid)), MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    std::vector<CategoryIniTarget> targets;
    for (int i = 0; i < kCategoryIniCount; ++i) {
      if (!FileChosen(i)) continue;
      const std::string name(kCategoryIniNames[i]);
      if (DestinationMode() == 0) {
        targets.push_back({i, AddPathSeparator(folder) + name});
      } else {
        // The box shows the full path the file goes to.
        std::string path = CategoryIniPathFromBox(BoxText(i), name, shell.folder.AppPath());
        pathEdits_[i]->setText(DisplayText(path));
        targets.push_back({i, path});
      }
    }
    CategoryIniRun run;
    {
      LongOperation operation(shell, this, t(TextId::Searching));
      run = WriteCategoryInis(links_.database, targets, SortMode(), operation.progress());
    }
    const std::string leftOut = IniLeftOutNote(t.language, run.leftOut);
    // The user sees the left-out note in the interface language, while the log always gets it in
    // English.
    if (!leftOut.empty()) shell.errors.WriteLog(IniLeftOutNote(UiLanguage::English, run.leftOut));
    // A mistyped destination is the user's to mend, not a fault of the program.
    if (!run.failed.empty()) {
      // The table's "|" breaks lines; a path's own "|" stays.
      std::string text = t.Multiline(TextId::DestinationFolderInvalid);
      for (const CategoryIniFailure& failure : run.failed) {
        text += "\n" + failure.path.string() + (t.language == UiLanguage::French ? " : " : ": ") +
                PlatformFailureText(t.language, failure.failure);
      }
      MsgBox(this, DisplayText(text), MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    // The left-out note is shown only when the run was not cancelled; a cancelled run goes to
    // ShowDone with the cancel text instead.
    if (!run.cancelled && !leftOut.empty()) {
      MsgBox(this, DisplayText(t(TextId::Done) + ".\n" + leftOut), MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    ShowDone(shell, false, run.cancelled ? t(TextId::OperationCanceled) : std::string());
  });
}

void CategoryIniWindow::OnLayouts() {
  links_.shell.errors.GuardVoid(kTraceCategoryIniLayouts,
                                [&] { links_.host.windows.Show(given_names::kLayoutsWindow); });
}

void CategoryIniWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceCategoryIniUnload, [&] {
    // The mode is stored as "1" or as an empty value, which is exactly what Load tests for.
    shell.settings.WriteSetting(settings_keys::kCategoryIniWindowMode, DestinationMode() == 0 ? "1" : "");
    for (int i = 0; i < kCategoryIniCount; ++i) {
      shell.settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFileChosen, i),
                                  FileChosen(i) ? "1" : "");
    }
    // Every box is saved, including the shared folder's box and any empty boxes.
    for (int i = 0; i <= kCategoryIniCount; ++i) {
      shell.settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, i), BoxText(i));
    }
  });
  // The close is accepted whatever GuardVoid made of the saving.
  event->accept();
}

}  // namespace zentrova
