#include "shell/ui/priority_window.h"

#include <QLabel>

#include "shell/process_priority.h"
#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceApplyPriority = 122;
constexpr int kTraceLoad = 216;
constexpr int kTraceRadioClick = 218;
constexpr int kTraceRadioTxtClick = 219;
constexpr int kTraceSelectPriority = 220;
constexpr TextId kFirstLevelText = TextId::Idle;

}  // namespace

PriorityWindow::PriorityWindow(ShellState& shell, QWidget* owner, PriorityControl* control)
    : QWidget(owner, Qt::Window), shell_(shell), control_(control ? *control : SystemPriority()) {
  setObjectName(given_names::kPriorityWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Priority");
  setWindowIcon(ProgramIcon());
  setFixedSize(330, 170);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry(14, 10, 302, 64);
  for (int i = 0; i < 3; ++i) {
    Radio[i] = new ImageControl(this, "Radio");
    Radio[i]->setProperty("index", i);
    Radio[i]->move(24, 84 + i * 26);
    RadioTxt[i] = new PressableLabel(this, "RadioTxt");
    RadioTxt[i]->setProperty("index", i);
    RadioTxt[i]->setGeometry(48, 82 + i * 26, 260, 20);
    connect(Radio[i], &ImageControl::clicked, this, [this, i] { Radio_Click(i); });
    connect(RadioTxt[i], &PressableLabel::clicked, this, [this, i] { RadioTxt_Click(i); });
  }
}

void PriorityWindow::Form_Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    for (ImageControl* radio : Radio) radio->SetCheck(PictureCheck::Unchecked);
    const int level = static_cast<int>(shell_.priority);
    if (level >= 0 && level < 3) Radio[level]->SetCheck(PictureCheck::Checked);
    for (int i = 0; i < 3; ++i) {
      SetCheckPicture(Radio[i], true);
      RadioTxt[i]->setText(DisplayText(shell_.texts(kFirstLevelText + i)));
    }
    Label1->setText(DisplayText(shell_.texts(TextId::CanDefineZentrovasPriority)));
  });
}

void PriorityWindow::Radio_Click(int index) {
  shell_.errors.GuardVoid(kTraceRadioClick, [&] { PickLevel(index); });
}

void PriorityWindow::RadioTxt_Click(int index) {
  shell_.errors.GuardVoid(kTraceRadioTxtClick, [&] { PickLevel(index); });
}

void PriorityWindow::SelectPriority(int index) {
  shell_.errors.GuardVoid(kTraceSelectPriority, [&] {
    for (int i = 0; i < 3; ++i) {
      Radio[i]->SetCheck(i == index ? PictureCheck::Checked : PictureCheck::Unchecked);
      SetCheckPicture(Radio[i], true);
    }
  });
}

void PriorityWindow::PickLevel(int index) {
  if (index < 0 || index > 2) return;
  const int kept = static_cast<int>(shell_.priority);
  SelectPriority(index);
  PriorityOutcome outcome = shell_.errors.Guard(
      kTraceApplyPriority, [&] { return ApplyPriority(static_cast<PriorityLevel>(index), control_, shell_.errors); },
      PriorityOutcome{});
  if (outcome.result == PriorityOutcome::Result::Applied) {
    shell_.priority = static_cast<PriorityLevel>(index);
    return;
  }
  // Refused or failed: the level in force stays, and the window shows it again.
  SelectPriority(kept);
  if (outcome.result == PriorityOutcome::Result::Refused) {
    const std::string keptName = kept >= 0 && kept < 3 ? shell_.texts(kFirstLevelText + kept) : std::string();
    MsgBox(this, DisplayText(PriorityRefusedMessage(shell_.texts.language, keptName, outcome.reason)), MsgButtons::Ok,
           MsgIcon::Warning, windowTitle());
  }
}

}  // namespace zentrova
