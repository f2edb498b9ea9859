// The two paths pages of the database window: where MAME, the data files and the
// roms are. Slots 1..10 have a box each; slots 11..17 share the chosen file's box,
// chosen in the combo; the rom folder has the last box.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "common/file_utilities.h"
#include "maintenance/maintenance_traces.h"
#include "maintenance/ui/database_window.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "shell/shell_state.h"
#include "shell/ui/byte_box.h"
#include "shell/ui/dialog_places.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kFirstChosenSlot = 11;  // combo position p shows slot p + 11

QString Shown(const std::string& bytes) { return DisplayText(bytes); }

}  // namespace

void DatabaseWindow::FillPaths() {
  ShellState& shell = links_.shell;
  chosenFileCombo_->clear();
  for (int slot = kFirstChosenSlot; slot <= kDataFileSlotCount; ++slot)
    chosenFileCombo_->addItem(PathsPageDataFileName(slot));
  chosenFileCombo_->setCurrentIndex(-1);
  pathBoxes_[kChosenFileBox]->clear();
  pathBoxes_[kRomFolderBox]->clear();
  browseButtons_[kChosenFileBox]->setEnabled(false);
  // MAME runs for its configuration only when some path still needs a default.
  dataFilePaths_ = LoadDataFilePaths(
      shell.settings, CurrentDefaultPathPlaces(shell.folder.AppPath(), !AllDataFilePathsStored(shell.settings)));
  for (int box = 0; box <= 9; ++box) ShowBoxBytes(pathBoxes_[box], dataFilePaths_[box + 1]);
  std::string romPath = shell.settings.ReadSetting(settings_keys::kRomPath);
  if (romPath != "-1") ShowBoxBytes(pathBoxes_[kRomFolderBox], romPath);
}

void DatabaseWindow::OnChooseDataFile() {
  links_.shell.errors.GuardVoid(kTraceDatabaseChooseDataFile, [&] {
    int position = chosenFileCombo_->currentIndex();
    if (position < 0) return;
    ShowBoxBytes(pathBoxes_[kChosenFileBox], dataFilePaths_[position + kFirstChosenSlot]);
    browseButtons_[kChosenFileBox]->setEnabled(true);
  });
}

void DatabaseWindow::KeepChosenPath(int box) {
  // With nothing chosen the box belongs to no slot.
  int position = chosenFileCombo_->currentIndex();
  if (box != kChosenFileBox || position < 0) return;
  dataFilePaths_[position + kFirstChosenSlot] = BoxBytes(pathBoxes_[kChosenFileBox]);
}

void DatabaseWindow::SavePaths() {
  links_.shell.errors.GuardVoid(kTraceDatabaseSavePaths, [&] {
    for (int box = 0; box <= 9; ++box) dataFilePaths_[box + 1] = BoxBytes(pathBoxes_[box]);
    zentrova::SavePaths(links_.shell.settings, dataFilePaths_, BoxBytes(pathBoxes_[kRomFolderBox]));
  });
}

void DatabaseWindow::SavePathsAndShowMenu() {
  SavePaths();
  ShowPage(kMenuPage);
}

void DatabaseWindow::OnBrowseRomFolder() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceDatabaseBrowsePath, [&] {
    std::string answer =
        BrowseFolder(this, BoxBytes(pathBoxes_[kRomFolderBox]), shell.texts(TextId::RomsFolder), false);
    if (answer.empty()) return;
    answer = AddPathSeparator(answer);
    shell.settings.WriteSetting(settings_keys::kRomPath, answer);
    pathBoxes_[kRomFolderBox]->setText(Shown(answer));
  });
}

void DatabaseWindow::OnBrowseDataFile(int box) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceDatabaseBrowsePath, [&] {
    const UiText& t = shell.texts;
    if (box < 0 || box > kChosenFileBox) return;
    int slot = box == kChosenFileBox ? chosenFileCombo_->currentIndex() + kFirstChosenSlot : box + 1;
    if (slot < 1 || slot > kDataFileSlotCount) return;
    // MAME on this system has no extension; the data files keep theirs.
    std::string filter, title;
    if (box == 0) {
      filter = t(TextId::Executable) + "|mame*;*.exe|" + t(TextId::AllFiles) + "|*|";
      title = t(TextId::ExecutableMAMEMame32);
    } else if (box <= 5) {
      filter = t(TextId::DatFiles) + "|*.dat|" + t(TextId::AllFiles) + "|*|";
      title = t(TextId::PathDatFiles);
    } else {
      filter = t(TextId::IniFiles) + "|*.ini|" + t(TextId::AllFiles) + "|*|";
      title = t(TextId::PathIniFiles);
    }
    QString chosen =
        QFileDialog::getOpenFileName(this, DisplayText(title), DialogStart(dataFilePaths_[slot]), ToQtFilter(filter));
    RememberDialogAnswer(chosen);
    std::string answer = chosen.toStdString();
    if (answer.empty()) return;
    dataFilePaths_[slot] = answer;
    pathBoxes_[box]->setText(Shown(answer));
  });
}

}  // namespace zentrova
