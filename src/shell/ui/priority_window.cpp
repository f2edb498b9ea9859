/*
 * Builds the priority window's three picture radios and captions, and turns a click into a process
 * priority change. Load marks the level held in shell_.priority and writes the captions from the
 * interface texts. Either kind of click goes through its own guarded handler to PickLevel.
 * PickLevel marks the new level first, then asks ApplyPriority through control_, and writes the
 * level back to shell_.priority only on an Applied outcome. Otherwise MarkLevel restores the kept
 * level, and a refusal is told in a warning box.
 */
#include "shell/ui/priority_window.h"

#include <QLabel>

#include "settings/window_names.h"
#include "shell/process_priority.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// Level i's caption is the text kFirstLevelText + i, so the three level texts must follow Idle
// among the text ids in level order.
constexpr TextId kFirstLevelText = TextId::Idle;

}  // namespace

PriorityWindow::PriorityWindow(ShellState& shell, QWidget* owner, PriorityControl* control)
    : QWidget(owner, Qt::Window), shell_(shell), control_(control ? *control : SystemPriority()) {
  setObjectName(given_names::kPriorityWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Priority");
  setWindowIcon(ProgramIcon());
  setFixedSize(330, 186);
  promptLabel_ = new QLabel(this);
  promptLabel_->setObjectName("Label1");
  promptLabel_->setWordWrap(true);
  promptLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  promptLabel_->setGeometry(14, 10, 302, 84);
  for (int i = 0; i < kLevelCount; ++i) {
    levelPictures_[i] = new ImageControl(this, "Radio");
    levelPictures_[i]->setProperty("index", i);
    levelPictures_[i]->move(24, 104 + i * 26);
    levelCaptions_[i] = new PressableLabel(this, "RadioTxt");
    levelCaptions_[i]->setProperty("index", i);
    levelCaptions_[i]->setGeometry(48, 102 + i * 26, 260, 20);
    // i is captured by value, so each picture and each caption reports its own level, and both end
    // in PickLevel.
    connect(levelPictures_[i], &ImageControl::clicked, this, [this, i] { OnLevelPicked(i); });
    connect(levelCaptions_[i], &PressableLabel::clicked, this, [this, i] { OnLevelCaptionPicked(i); });
  }
}

void PriorityWindow::Load() {
  shell_.errors.GuardVoid(kTracePriorityLoad, [&] {
    for (ImageControl* picture : levelPictures_) picture->SetCheck(PictureCheck::Unchecked);
    const int level = static_cast<int>(shell_.priority);
    // A stored priority outside 0..2 leaves all three pictures unchecked.
    if (level >= 0 && level < kLevelCount) levelPictures_[level]->SetCheck(PictureCheck::Checked);
    for (int i = 0; i < kLevelCount; ++i) {
      SetCheckPicture(levelPictures_[i], true);
      levelCaptions_[i]->setText(DisplayText(shell_.texts(kFirstLevelText + i)));
    }
    promptLabel_->setText(DisplayText(shell_.texts(TextId::CanDefineZentrovasPriority)));
  });
}

void PriorityWindow::OnLevelPicked(int index) {
  shell_.errors.GuardVoid(kTracePriorityPicturePicked, [&] { PickLevel(index); });
}

void PriorityWindow::OnLevelCaptionPicked(int index) {
  shell_.errors.GuardVoid(kTracePriorityCaptionPicked, [&] { PickLevel(index); });
}

void PriorityWindow::MarkLevel(int index) {
  shell_.errors.GuardVoid(kTracePriorityMark, [&] {
    for (int i = 0; i < kLevelCount; ++i) {
      levelPictures_[i]->SetCheck(i == index ? PictureCheck::Checked : PictureCheck::Unchecked);
      SetCheckPicture(levelPictures_[i], true);
    }
  });
}

void PriorityWindow::PickLevel(int index) {
  if (index < 0 || index >= kLevelCount) return;
  // The level is read before MarkLevel, so a change that does not apply can put the old mark back.
  const int kept = static_cast<int>(shell_.priority);
  MarkLevel(index);
  const auto level = static_cast<PriorityLevel>(index);
  PriorityOutcome outcome = shell_.errors.Guard(
      kTracePriorityApply, [&] { return ApplyPriority(level, control_, shell_.errors); }, PriorityOutcome{});
  if (outcome.result == PriorityOutcome::Result::Applied) {
    shell_.priority = level;
    return;
  }
  // Refused or failed: the level in force stays, and the window shows it again.
  MarkLevel(kept);
  if (outcome.result == PriorityOutcome::Result::Refused) {
    // A kept level outside the range has no name, so the message gets an empty one.
    const std::string keptName = kept >= 0 && kept < kLevelCount ? shell_.texts(kFirstLevelText + kept) : std::string();
    MsgBox(this, DisplayText(PriorityRefusedMessage(shell_.texts.language, keptName, outcome)), MsgButtons::Ok,
           MsgIcon::Warning, windowTitle());
  }
}

}  // namespace zentrova
