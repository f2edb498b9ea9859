/*
 * A window of eight rows, each with a tick, a caption, a path box and a browse button, plus three
 * buttons. Load sets the captions, restores the position saved in twips, clears every tick and
 * fills the paths. Those paths come from the window's own saved paths, or else from the data-file
 * slot settings. Editing the dictionary writes the slots from the boxes and creates the template
 * when TRANSLATE.DIC.txt is missing, then opens it. Translating passes the ticked rows to
 * TranslateDataFiles under a long operation and reports failures or the index warning. Closing
 * saves the position and every row's path.
 */
#include "maintenance/ui/translation_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "common/file_utilities.h"
#include "database/index_file.h"
#include "maintenance/data_file_slots.h"
#include "maintenance/data_file_translation.h"
#include "maintenance/dictionary_template.h"
#include "maintenance/maintenance_traces.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/byte_box.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/dialog_places.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// The data-file slot each row starts from; the players slot serves rows 4 and 5,
// row 4 with its other file.
constexpr int kRowSlots[kTranslationRowCount] = {kSlotCatlist, kSlotGenre,   kSlotCatver,  kSlotWizsort,
                                                 kSlotPlayers, kSlotPlayers, kSlotHistory, kSlotMameinfo};
// Row 4 is captioned with the players slot's other file name, while row 5 uses the slot's proposed
// name.
constexpr int kOtherPlayersRow = 4;

// Row 0, for example, shows ProposedDataFileName(kSlotCatlist), and row 4 shows
// OtherDataFileName(kSlotPlayers).
const char* RowCaption(int row) {
  return row == kOtherPlayersRow ? OtherDataFileName(kRowSlots[row]) : ProposedDataFileName(kRowSlots[row]);
}
// Looked up in the program folder through shell.folder.File, both when creating the template and
// when translating.
constexpr const char* kDictionaryName = "TRANSLATE.DIC.txt";

}  // namespace

TranslationWindow::TranslationWindow(const MaintenanceLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kTranslationWindow);
  // The window is deleted when it closes, so closeEvent is the last point at which its position
  // and paths can be saved.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(530, 320);
  ErrorReporter& errors = links_.shell.errors;
  for (int row = 0; row < kTranslationRowCount; ++row) {
    // Rows are 30 pixels apart from a top of 12, so row 7 starts at 222, above the button row at
    // 270.
    const int top = 12 + row * 30;
    rowTicks_[row] = new ImageControl(this, QString("Chk1_%1").arg(row));
    rowTicks_[row]->move(12, top + 4);
    rowCaptions_[row] = new PressableLabel(this, QString("Chk1Txt_%1").arg(row));
    rowCaptions_[row]->setGeometry(34, top, 110, 24);
    rowCaptions_[row]->setText(RowCaption(row));
    pathBoxes_[row] = new QLineEdit(this);
    pathBoxes_[row]->setObjectName(QString("Text1_%1").arg(row));
    pathBoxes_[row]->setGeometry(148, top, 330, 24);
    browseButtons_[row] = new QPushButton("...", this);
    browseButtons_[row]->setObjectName(QString("Command1_%1").arg(row));
    browseButtons_[row]->setGeometry(484, top, 32, 24);
    connect(rowTicks_[row], &ImageControl::clicked, this,
            [this, row, &errors] { errors.GuardVoid(kTraceTranslationTick, [&] { ToggleRow(row); }); });
    connect(rowCaptions_[row], &PressableLabel::clicked, this,
            [this, row, &errors] { errors.GuardVoid(kTraceTranslationTickCaption, [&] { ToggleRow(row); }); });
    // No guard is needed here because OnBrowse wraps its own body in the error guard.
    connect(browseButtons_[row], &QPushButton::clicked, this, [this, row] { OnBrowse(row); });
  }
  editDictionaryButton_ = new QPushButton(this);
  editDictionaryButton_->setObjectName("Command2");
  editDictionaryButton_->setGeometry(12, 270, 160, 30);
  translateButton_ = new QPushButton(this);
  translateButton_->setObjectName("Command3");
  translateButton_->setGeometry(185, 270, 160, 30);
  closeButton_ = new QPushButton(this);
  closeButton_->setObjectName("Command4");
  closeButton_->setGeometry(356, 270, 160, 30);
  connect(editDictionaryButton_, &QPushButton::clicked, this, [this] { OnEditDictionaries(); });
  connect(translateButton_, &QPushButton::clicked, this, [this] { OnTranslate(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { OnClose(); });
}

void TranslationWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceTranslationLoad, [&] {
    FlattenControls(this);
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    const UiText& t = shell.texts;
    setWindowTitle(DisplayText(t(TextId::TranslationWindowTitle)));
    editDictionaryButton_->setText(DisplayText(t(TextId::EditDictionaries)));
    translateButton_->setText(DisplayText(t(TextId::TranslationKey)));
    closeButton_->setText(DisplayText(t(TextId::Close)));
    // The three buttons share their row by the length of their captions.
    SpreadInRow({editDictionaryButton_, translateButton_, closeButton_}, QRect(12, 270, 504, 30), 10);
    // Centring gives the default position. Each saved coordinate then replaces only its own axis,
    // and only when it is above -1.
    CenterForm(this, links_.host.parent);
    int top = shell.settings.ReadInt(settings_keys::kTranslationWindowTop, kTwipsSetting);
    int left = shell.settings.ReadInt(settings_keys::kTranslationWindowLeft, kTwipsSetting);
    if (top > -1) move(x(), top / kTwipsPerPixel);
    if (left > -1) move(left / kTwipsPerPixel, y());
    // Ticks always start cleared, because they are never saved, unlike the paths.
    for (ImageControl* box : rowTicks_) {
      box->SetCheck(PictureCheck::Unchecked);
      SetCheckPicture(box, false);
    }
    FillPaths();
  });
}

// The window's own paths first, then those of the data-file slots.
void TranslationWindow::FillPaths() {
  const SettingsStore& settings = links_.shell.settings;
  // A setting that reads "-1" is treated as unset and shows as an empty box.
  auto stored = [&](const std::string& key) {
    std::string value = settings.ReadSetting(key);
    return value == "-1" ? std::string() : value;
  };
  for (int row = 0; row < kTranslationRowCount; ++row) {
    ShowBoxBytes(pathBoxes_[row], stored(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, row)));
  }
  // Rows 4 and 5 are left out because they share the players slot, which is handled below.
  for (int row : {0, 1, 2, 3, 6, 7}) {
    if (pathBoxes_[row]->text().isEmpty()) {
      ShowBoxBytes(pathBoxes_[row], stored(DataFileSettingKey(kRowSlots[row])));
    }
  }
  // The players slot fills only one of the two rows, and only when both are empty. A path
  // containing "multiplayer.ini" goes to row 4; any other path goes to row 5.
  if (pathBoxes_[4]->text().isEmpty() && pathBoxes_[5]->text().isEmpty()) {
    std::string players = stored(DataFileSettingKey(kSlotPlayers));
    ShowBoxBytes(pathBoxes_[players.find("multiplayer.ini") != std::string::npos ? kOtherPlayersRow : 5], players);
  }
}

void TranslationWindow::ToggleRow(int row) { ToggleCheck(rowTicks_[row], false); }

// Reads the box back as bytes, the counterpart of ShowBoxBytes used when filling the boxes.
std::string TranslationWindow::Path(int row) const { return BoxBytes(pathBoxes_[row]); }

std::array<TranslationRow, kTranslationRowCount> TranslationWindow::Rows() const {
  std::array<TranslationRow, kTranslationRowCount> rows;
  // A snapshot of the ticks and paths at the moment of the call; later edits do not change it.
  for (int row = 0; row < kTranslationRowCount; ++row) rows[row] = {rowTicks_[row]->IsChecked(), Path(row)};
  return rows;
}

void TranslationWindow::OnBrowse(int row) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceTranslationBrowse, [&] {
    const UiText& t = shell.texts;
    // Rows 6 and 7 (history and mameinfo) ask for .dat files and the others for .ini. The filter
    // is written as pipe-separated name and pattern pairs and converted by ToQtFilter.
    std::string filter = row >= 6 ? t(TextId::DatFiles) + " (*.dat)|*.dat|" + t(TextId::AllFiles) + "|*.*|"
                                  : t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + "|*.*|";
    // The dialog says which file it asks for: the row's caption is its title.
    QString chosen =
        QFileDialog::getOpenFileName(this, rowCaptions_[row]->text(), DialogStart(Path(row)), ToQtFilter(filter));
    RememberDialogAnswer(chosen);
    // A cancelled dialog returns an empty string, which leaves the box as it was.
    if (!chosen.isEmpty()) ShowBoxBytes(pathBoxes_[row], chosen.toStdString());
  });
}

void TranslationWindow::OnEditDictionaries() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceTranslationEditDictionary, [&] {
    // Does nothing while another long operation is running.
    if (LongOperation::Running()) return;
    const std::filesystem::path dictionary = shell.folder.File(kDictionaryName);
    // The template is written only when the dictionary is missing. An existing dictionary is
    // opened as it stands, and no settings are written.
    if (!FileExists(dictionary.string())) {
      // The template lists the words of the files shown here.
      // An empty box names no file: the slot keeps what it names.
      for (int row : {0, 1, 2, 3, 4, 6, 7}) {
        if (!Path(row).empty()) shell.settings.WriteSetting(DataFileSettingKey(kRowSlots[row]), Path(row));
      }
      // Row 5 is written after row 4 to the same players slot, so when both boxes hold a path, row
      // 5's path is the one kept.
      if (!Path(5).empty()) shell.settings.WriteSetting(DataFileSettingKey(kSlotPlayers), Path(5));
      std::string error;
      {
        LongOperation operation(shell, this, shell.texts(TextId::CreateTranslateDICTxt));
        error = WriteTranslateDictionary(dictionary, shell.settings, shell.ProgramVersion);
        operation.progress().YieldNow();
      }
      // A write error is only logged. The existence check below decides what the user is shown.
      if (!error.empty()) shell.errors.WriteLog(error);
    }
    // Checked again so that a failed or empty template write ends with the "can't find" message
    // instead of opening nothing.
    if (!FileExists(dictionary.string())) {
      ShowDone(shell, false, shell.texts(TextId::CantFindDicionary));
      return;
    }
    // Opened through ShellOpen, in the same way the new-version notice opens the program site.
    ShellOpen(dictionary.string());
  });
}

void TranslationWindow::OnTranslate() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceTranslationRun, [&] {
    const auto rows = Rows();
    bool any = false;
    // With nothing ticked, the button returns silently without starting an operation.
    for (const TranslationRow& row : rows) any = any || row.ticked;
    if (!any || LongOperation::Running()) return;
    TranslationReport report;
    {
      LongOperation operation(shell, this, shell.texts(TextId::Translating));
      report = TranslateDataFiles(shell.folder.File(kDictionaryName), rows, operation.progress());
    }
    // Both buttons are enabled again only after the operation's scope has ended.
    editDictionaryButton_->setEnabled(true);
    translateButton_->setEnabled(true);
    // A file that could not be translated is named, never reported as done.
    std::string failures;
    for (const auto& file : report.files) {
      // Only failed files are reported. Each one is logged, and their texts are joined one per
      // line into a single window.
      if (file.result.outcome != TranslateOutcome::Failed) continue;
      shell.errors.WriteLog("Translation: " + file.result.error);
      failures += (failures.empty() ? "" : "\n") + TranslateFailureText(shell.texts.language, file.result);
    }
    // Failures replace the done message. A cancelled run without failures shows no window at all.
    if (!failures.empty()) {
      ShowDone(shell, false, failures, {}, 16);
    } else if (!report.cancelled) {
      // History and mameinfo texts are found by their place in the file: once
      // translated, the index points beside them until the database is updated.
      bool moved = false;
      for (const auto& file : report.files) {
        moved =
            moved || (file.result.outcome == TranslateOutcome::Translated && TranslationMovesIndexedTexts(file.row));
      }
      // The warning about a stale index is added only when an index file exists and a translated
      // row moves indexed texts. Otherwise the done window gets an empty text.
      bool indexed = FileExists(IndexFilePath(shell.folder).string());
      ShowDone(shell, false,
               moved && indexed ? shell.texts(TextId::Done) + ".\n" + shell.texts(TextId::UpdateAfterTranslation) : "");
    }
  });
}

void TranslationWindow::OnClose() {
  links_.shell.errors.GuardVoid(kTraceTranslationCloseButton, [&] {
    // The menu panel is shown again before this window closes.
    links_.host.windows.Show(given_names::kMenuPanel);
    close();
  });
}

void TranslationWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceTranslationClose, [&] {
    // The position is stored in twips, the pixel coordinate times kTwipsPerPixel, and Load divides
    // by the same factor.
    shell.settings.WriteSetting(settings_keys::kTranslationWindowTop, y() * kTwipsPerPixel);
    shell.settings.WriteSetting(settings_keys::kTranslationWindowLeft, x() * kTwipsPerPixel);
    for (int row = 0; row < kTranslationRowCount; ++row) {
      // Every row's path is saved, empty ones included. An emptied box is saved empty, and on the
      // next load it falls back to its slot's setting.
      shell.settings.WriteSetting(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, row), Path(row));
    }
  });
  // The event is accepted after the guard, so the window closes whatever the saving did.
  event->accept();
}

}  // namespace zentrova
