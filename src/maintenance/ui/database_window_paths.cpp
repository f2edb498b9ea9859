// The two paths pages of the database window: where MAME, the data files and the
// roms are. Slots 1..10 have a box each; slots 11..17 share Text1(10), chosen in
// Combo1; the rom folder is Text1(11).
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "maintenance/ui/database_window.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceCombo1Click = 328;
constexpr int kTraceBrowse = 329;
constexpr int kTraceSavePaths = 342;
constexpr int kFirstChosenSlot = 11;  // Combo1 position p shows slot p + 11
constexpr int kChosenBox = 10;
constexpr int kRomBox = 11;

QString Shown(const std::string& bytes) { return DisplayText(bytes); }

}  // namespace

void DatabaseWindow::FillPaths() {
  ShellState& shell = links_.shell;
  Combo1->clear();
  for (const char* name :
       {"Alltime.ini", "Catlist.ini", "Catver.ini", "Genre.ini", "Mature.ini", "Resolution.ini", "Version.ini"}) {
    Combo1->addItem(name);
  }
  Combo1->setCurrentIndex(-1);
  Text1[kChosenBox]->clear();
  Text1[kRomBox]->clear();
  Command1[kChosenBox]->setEnabled(false);
  DataFilePaths = LoadDataFilePaths(shell.settings, CurrentDefaultPathPlaces(shell.folder.AppPath()));
  for (int box = 0; box <= 9; ++box) Text1[box]->setText(Shown(DataFilePaths[box + 1]));
  std::string romPath = shell.settings.ReadSetting("RomPath");
  if (romPath != "-1") Text1[kRomBox]->setText(Shown(romPath));
}

void DatabaseWindow::Combo1_Click() {
  links_.shell.errors.GuardVoid(kTraceCombo1Click, [&] {
    int position = Combo1->currentIndex();
    if (position < 0) return;
    Text1[kChosenBox]->setText(Shown(DataFilePaths[position + kFirstChosenSlot]));
    Command1[kChosenBox]->setEnabled(true);
  });
}

void DatabaseWindow::Text1_LostFocus(int index) {
  // With nothing chosen the box belongs to no slot.
  int position = Combo1->currentIndex();
  if (index != kChosenBox || position < 0) return;
  DataFilePaths[position + kFirstChosenSlot] = Text1[kChosenBox]->text().toStdString();
}

void DatabaseWindow::SavePaths() {
  links_.shell.errors.GuardVoid(kTraceSavePaths, [&] {
    for (int box = 0; box <= 9; ++box) DataFilePaths[box + 1] = Text1[box]->text().toStdString();
    zentrova::SavePaths(links_.shell.settings, DataFilePaths, Text1[kRomBox]->text().toStdString());
  });
}

void DatabaseWindow::Command1_Click(int index) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceBrowse, [&] {
    const UiText& t = shell.texts;
    if (index == kRomBox) {
      std::string answer = BrowseFolder(this, Text1[kRomBox]->text().toStdString(), t(TextId::RomsFolder), false);
      if (answer.empty()) return;
      answer = AddPathSeparator(answer);
      shell.settings.WriteSetting("RomPath", answer);
      Text1[kRomBox]->setText(Shown(answer));
      return;
    }
    if (index < 0 || index > kChosenBox) return;
    int slot = index == kChosenBox ? Combo1->currentIndex() + kFirstChosenSlot : index + 1;
    if (slot < 1 || slot > kDataFileSlotCount) return;
    // MAME on this system has no extension; the data files keep theirs.
    std::string filter, title;
    if (index == 0) {
      filter = t(TextId::Executable) + "|mame*;*.exe|" + t(TextId::AllFiles) + "|*|";
      title = t(TextId::ExecutableMAMEMame32);
    } else if (index <= 5) {
      filter = t(TextId::DatFiles) + "|*.dat|" + t(TextId::AllFiles) + "|*|";
      title = t(TextId::PathDatFiles);
    } else {
      filter = t(TextId::IniFiles) + "|*.ini|" + t(TextId::AllFiles) + "|*|";
      title = t(TextId::PathIniFiles);
    }
    std::string answer =
        QFileDialog::getOpenFileName(this, DisplayText(title), Shown(DataFilePaths[slot]), ToQtFilter(filter))
            .toStdString();
    if (answer.empty()) return;
    DataFilePaths[slot] = answer;
    Text1[index]->setText(Shown(answer));
  });
}

}  // namespace zentrova
