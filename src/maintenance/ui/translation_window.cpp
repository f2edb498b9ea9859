#include "maintenance/ui/translation_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "maintenance/data_file_slots.h"
#include "maintenance/dictionary_template.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceChkClick = 473;
constexpr int kTraceChkTxtClick = 474;
constexpr int kTraceBrowse = 475;
constexpr int kTraceEdit = 476;
constexpr int kTraceRun = 477;
constexpr int kTraceClose = 481;
constexpr int kTraceLoad = 482;
constexpr int kTraceUnload = 483;

constexpr const char* kCaptions[kTranslationRowCount] = {"Catlist.ini", "Genre.ini",       "Catver.ini",
                                                         "Wizsort.ini", "Multiplayer.ini", "Nplayers.ini",
                                                         "History.dat", "Mameinfo.dat"};
// The data-file slot each row starts from; the players slot serves rows 4 and 5.
constexpr int kRowSlots[kTranslationRowCount] = {kSlotCatlist, kSlotGenre,   kSlotCatver,  kSlotWizsort,
                                                 kSlotPlayers, kSlotPlayers, kSlotHistory, kSlotMameinfo};
constexpr const char* kDictionaryName = "TRANSLATE.DIC.txt";

}  // namespace

TranslationWindow::TranslationWindow(const MaintenanceLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kTranslationWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(530, 320);
  ErrorReporter& errors = links_.shell.errors;
  for (int row = 0; row < kTranslationRowCount; ++row) {
    const int top = 12 + row * 30;
    Chk1[row] = new ImageControl(this, QString("Chk1_%1").arg(row));
    Chk1[row]->move(12, top + 4);
    Chk1Txt[row] = new PressableLabel(this, QString("Chk1Txt_%1").arg(row));
    Chk1Txt[row]->setGeometry(34, top, 110, 24);
    Chk1Txt[row]->setText(kCaptions[row]);
    Text1[row] = new QLineEdit(this);
    Text1[row]->setObjectName(QString("Text1_%1").arg(row));
    Text1[row]->setGeometry(148, top, 330, 24);
    Command1[row] = new QPushButton("...", this);
    Command1[row]->setObjectName(QString("Command1_%1").arg(row));
    Command1[row]->setGeometry(484, top, 32, 24);
    connect(Chk1[row], &ImageControl::clicked, this,
            [this, row, &errors] { errors.GuardVoid(kTraceChkClick, [&] { Chk1_Click(row); }); });
    connect(Chk1Txt[row], &PressableLabel::clicked, this,
            [this, row, &errors] { errors.GuardVoid(kTraceChkTxtClick, [&] { Chk1_Click(row); }); });
    connect(Command1[row], &QPushButton::clicked, this, [this, row] { Command1_Click(row); });
  }
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(12, 270, 160, 30);
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  Command3->setGeometry(185, 270, 160, 30);
  Command4 = new QPushButton(this);
  Command4->setObjectName("Command4");
  Command4->setGeometry(356, 270, 160, 30);
  connect(Command2, &QPushButton::clicked, this, [this] { EditDictionaries(); });
  connect(Command3, &QPushButton::clicked, this, [this] { RunTranslation(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void TranslationWindow::Form_Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceLoad, [&] {
    FlattenControls(this);
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    const UiText& t = shell.texts;
    setWindowTitle(DisplayText(t(TextId::TranslationAt269)));
    Command2->setText(DisplayText(t(TextId::EditDictionaries)));
    Command3->setText(DisplayText(t(TextId::TranslationKey)));
    Command4->setText(DisplayText(t(TextId::Close)));
    CenterForm(this, links_.host.parent);
    int top = static_cast<int>(shell.settings.ReadNumber("Frm8Top"));
    int left = static_cast<int>(shell.settings.ReadNumber("Frm8Left"));
    if (top > -1) move(x(), top / kTwipsPerPixel);
    if (left > -1) move(left / kTwipsPerPixel, y());
    for (ImageControl* box : Chk1) {
      box->SetCheck(PictureCheck::Unchecked);
      SetCheckPicture(box, false);
    }

    auto stored = [&](const std::string& key) {
      std::string value = shell.settings.ReadSetting(key);
      return value == "-1" ? std::string() : value;
    };
    for (int row = 0; row < kTranslationRowCount; ++row) {
      Text1[row]->setText(DisplayText(stored("Frm8DataFile" + std::to_string(row))));
    }
    for (int row : {0, 1, 2, 3, 6, 7}) {
      if (Text1[row]->text().isEmpty()) {
        Text1[row]->setText(DisplayText(stored("DataFile" + std::to_string(kRowSlots[row]))));
      }
    }
    if (Text1[4]->text().isEmpty() && Text1[5]->text().isEmpty()) {
      std::string players = stored("DataFile" + std::to_string(kSlotPlayers));
      Text1[players.find("multiplayer.ini") != std::string::npos ? 4 : 5]->setText(DisplayText(players));
    }
  });
}

void TranslationWindow::Chk1_Click(int index) { ToggleCheck(Chk1[index], false); }

std::string TranslationWindow::Path(int row) const { return Text1[row]->text().toStdString(); }

std::array<TranslationRow, kTranslationRowCount> TranslationWindow::Rows() const {
  std::array<TranslationRow, kTranslationRowCount> rows;
  for (int row = 0; row < kTranslationRowCount; ++row) rows[row] = {Chk1[row]->IsChecked(), Path(row)};
  return rows;
}

void TranslationWindow::Command1_Click(int index) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceBrowse, [&] {
    const UiText& t = shell.texts;
    std::string filter = index >= 6 ? t(TextId::DatFiles) + " (*.dat)|*.dat|" + t(TextId::AllFiles) + "|*.*|"
                                    : t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + "|*.*|";
    std::string chosen = ShowFileDialog(this, Path(index), false, filter);
    if (!chosen.empty()) Text1[index]->setText(DisplayText(chosen));
  });
}

void TranslationWindow::EditDictionaries() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceEdit, [&] {
    if (LongOperation::Running()) return;
    const std::filesystem::path dictionary = shell.folder.File(kDictionaryName);
    if (!FileExists(dictionary.string())) {
      // The template lists the words of the files shown here.
      for (int row : {0, 1, 2, 3, 4, 6, 7}) {
        shell.settings.WriteSetting("DataFile" + std::to_string(kRowSlots[row]), Path(row));
      }
      if (!Path(5).empty()) shell.settings.WriteSetting("DataFile" + std::to_string(kSlotPlayers), Path(5));
      std::string error;
      {
        LongOperation operation(shell, this, shell.texts(TextId::CreateTranslateDICTxt));
        error = WriteTranslateDictionary(dictionary, shell.settings, shell.ProgramVersion);
        operation.progress().YieldNow();
      }
      if (!error.empty()) shell.errors.WriteLog(error);
    }
    if (!FileExists(dictionary.string())) {
      ShowDone(shell, false, shell.texts(TextId::CantFindDicionary));
      return;
    }
    ShellOpen(dictionary.string());
  });
}

void TranslationWindow::RunTranslation() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceRun, [&] {
    const auto rows = Rows();
    bool any = false;
    for (const TranslationRow& row : rows) any = any || row.ticked;
    if (!any || LongOperation::Running()) return;
    TranslationReport report;
    {
      LongOperation operation(shell, this, shell.texts(TextId::Translating));
      report = TranslateDataFiles(shell.folder.File(kDictionaryName), rows, operation.progress());
    }
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    // A file that could not be translated is named, never reported as done.
    std::string failures;
    for (const auto& file : report.files) {
      if (file.result.outcome != TranslateOutcome::Failed) continue;
      shell.errors.WriteLog("Translation: " + file.result.error);
      failures += (failures.empty() ? "" : "\n") + file.result.error;
    }
    if (!failures.empty()) {
      ShowDone(shell, false, failures, {}, 16);
    } else if (!report.cancelled) {
      ShowDone(shell, false);
    }
  });
}

void TranslationWindow::Command4_Click() {
  links_.shell.errors.GuardVoid(kTraceClose, [&] {
    links_.host.windows.Show(given_names::kMenuPanel);
    close();
  });
}

void TranslationWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceUnload, [&] {
    shell.settings.WriteSetting("Frm8Top", y() * kTwipsPerPixel);
    shell.settings.WriteSetting("Frm8Left", x() * kTwipsPerPixel);
    for (int row = 0; row < kTranslationRowCount; ++row) {
      shell.settings.WriteSetting("Frm8DataFile" + std::to_string(row), Path(row));
    }
  });
  event->accept();
}

}  // namespace zentrova
