/*
 * Runs the first-launch path wizard as a dialog driven by a PathWizard. Load shows the opening
 * page with the path box, the browse button and Previous hidden. Each Continue hands the box's
 * text to NextStep, which stores it and returns the proposal for the following step. ShowStep then
 * shows that step's text and proposal, or accepts the dialog once the wizard is finished.
 * Previous, Browse and the path box's focus handling all work from wizard_.WizardStep, and every
 * handler runs inside shell_.errors.GuardVoid under its own trace number.
 */
#include "shell/ui/path_wizard_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

PathWizardWindow::PathWizardWindow(ShellState& shell, WizardPlaces places, PathDialogs dialogs, QWidget* parent)
    : QDialog(parent), shell_(shell), wizard_(std::move(places)), dialogs_(std::move(dialogs)) {
  setObjectName(given_names::kPathWizardWindow);
  setWindowTitle("Premier lancement");
  setFixedSize(520, 200);
  // Both pictures are set once; between steps, only the label text, the path box and which buttons
  // are visible change.
  logoPicture_ = new ImageControl(this, "Image1");
  logoPicture_->SetPicture(QPixmap::fromImage(DrawPanelLogo()).scaledToWidth(96, Qt::SmoothTransformation));
  logoPicture_->move(14, 14);
  stepPicture_ = new ImageControl(this, "Image2");
  stepPicture_->SetPicture(QPixmap::fromImage(DrawDoneIcon(48)));
  stepPicture_->move(38, 100);
  stepLabel_ = new QLabel(this);
  stepLabel_->setObjectName("Label1");
  stepLabel_->setWordWrap(true);
  stepLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  stepLabel_->setGeometry(124, 14, 382, 80);
  pathBox_ = new QLineEdit(this);
  pathBox_->setObjectName("Text1");
  pathBox_->setGeometry(124, 100, 344, 24);
  // The filter lets eventFilter select the whole path when the box gains focus.
  pathBox_->installEventFilter(this);
  browseButton_ = new QPushButton("...", this);
  browseButton_->setObjectName("Command3");
  browseButton_->setGeometry(474, 100, 32, 24);
  previousButton_ = new QPushButton(this);
  previousButton_->setObjectName("Command4");
  previousButton_->setGeometry(124, 160, 120, 26);
  continueButton_ = new QPushButton(this);
  continueButton_->setObjectName("Command1");
  continueButton_->setGeometry(260, 160, 120, 26);
  continueButton_->setDefault(true);
  closeButton_ = new QPushButton(this);
  closeButton_->setObjectName("Command2");
  closeButton_->setGeometry(386, 160, 120, 26);
  connect(continueButton_, &QPushButton::clicked, this, &PathWizardWindow::OnContinue);
  connect(closeButton_, &QPushButton::clicked, this, &PathWizardWindow::OnClose);
  connect(browseButton_, &QPushButton::clicked, this, &PathWizardWindow::OnBrowse);
  connect(previousButton_, &QPushButton::clicked, this, &PathWizardWindow::OnPrevious);
  // Escape and the close box leave like Close (QDialog's reject).
}

void PathWizardWindow::Load() {
  shell_.errors.GuardVoid(kTraceWizardLoad, [&] {
    const UiText& t = shell_.texts;
    stepLabel_->setText(MessageText(t(kWizardSteps[0].label)));
    closeButton_->setText(DisplayText(t(TextId::Close)));
    previousButton_->setText(DisplayText(t(TextId::Previous)));
    continueButton_->setText(DisplayText(t(TextId::Continue)));
    FlattenControls(this);
    // The opening page has no path to enter, and Previous appears only after the user continues
    // past the first path step.
    pathBox_->hide();
    browseButton_->hide();
    previousButton_->hide();
  });
}

void PathWizardWindow::ShowStep(const std::string& proposal) {
  shell_.errors.GuardVoid(kTraceWizardShowStep, [&] {
    // Once NextStep has moved past the last step, the dialog closes as accepted.
    if (wizard_.Finished()) {
      accept();
      return;
    }
    stepLabel_->setText(MessageText(shell_.texts(kWizardSteps[static_cast<size_t>(wizard_.WizardStep)].label)));
    pathBox_->setText(DisplayText(proposal));
    // Step 0 is the opening page and every later step asks for a path, so the box and the browse
    // button show from step 1 on.
    bool pathStep = wizard_.WizardStep >= 1;
    pathBox_->setVisible(pathStep);
    browseButton_->setVisible(pathStep);
  });
}

void PathWizardWindow::OnContinue() {
  shell_.errors.GuardVoid(kTraceWizardContinue, [&] {
    // This is tested before NextStep changes the step: continuing from step 1 is what brings
    // Previous into view, so the first path page has none.
    if (wizard_.WizardStep == 1) previousButton_->show();
    // The box text goes in as UTF-8 bytes, and the returned proposal fills the box of the next
    // step.
    std::string proposal = wizard_.NextStep(shell_.settings, pathBox_->text().toStdString());
    ShowStep(proposal);
  });
}

void PathWizardWindow::OnClose() {
  // reject() ends the modal dialog without calling NextStep, so the path shown is not stored.
  shell_.errors.GuardVoid(kTraceWizardClose, [&] { reject(); });
}

void PathWizardWindow::OnPrevious() {
  // PreviousStep returns the proposal of the step it goes back to, which is shown through the same
  // ShowStep.
  shell_.errors.GuardVoid(kTraceWizardPrevious, [&] { ShowStep(wizard_.PreviousStep()); });
}

void PathWizardWindow::OnBrowse() {
  shell_.errors.GuardVoid(kTraceWizardBrowse, [&] {
    const int step = wizard_.WizardStep;
    // The opening page and any step past kWizardLastStep have nothing to browse.
    if (step < 1 || step > kWizardLastStep) return;
    const std::string& title = shell_.texts(kWizardSteps[static_cast<size_t>(step)].browseTitle);
    std::string answer =
        step == 1 ? dialogs_.OpenFile(this, pathBox_->text().toStdString(), title, ExecutableDialogFilter(shell_.texts))
                  : dialogs_.Folder(this, wizard_.BrowseStart(), title, false);
    // An empty answer leaves the box as it was.
    if (!answer.empty()) pathBox_->setText(DisplayText(answer));
  });
}

bool PathWizardWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the path box's focus-in is handled; every event then goes on to QDialog.
  if (watched == pathBox_ && event->type() == QEvent::FocusIn) {
    shell_.errors.GuardVoid(kTraceWizardPathBoxFocus, [&] { SelectAllText(pathBox_); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zentrova
