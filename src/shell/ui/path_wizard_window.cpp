#include "shell/ui/path_wizard_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceContinue = 362;
constexpr int kTraceNextStep = 363;
constexpr int kTraceClose = 364;
constexpr int kTraceBrowse = 365;
constexpr int kTracePrevious = 366;
constexpr int kTraceLoad = 367;
constexpr int kTraceFocus = 369;

}  // namespace

PathWizardWindow::PathWizardWindow(ShellState& shell, WizardPlaces places, PathDialogs dialogs, QWidget* parent)
    : QDialog(parent), shell_(shell), wizard_(std::move(places)), dialogs_(std::move(dialogs)) {
  setObjectName(given_names::kPathWizardWindow);
  setWindowTitle("Premier lancement");
  setFixedSize(520, 200);
  Image1 = new ImageControl(this, "Image1");
  Image1->SetPicture(QPixmap::fromImage(DrawPanelLogo()).scaledToWidth(96, Qt::SmoothTransformation));
  Image1->move(14, 14);
  Image2 = new ImageControl(this, "Image2");
  Image2->SetPicture(QPixmap::fromImage(DrawDoneIcon(48)));
  Image2->move(38, 100);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry(124, 14, 382, 80);
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(124, 100, 344, 24);
  Text1->installEventFilter(this);
  Command3 = new QPushButton("...", this);
  Command3->setObjectName("Command3");
  Command3->setGeometry(474, 100, 32, 24);
  Command4 = new QPushButton(this);
  Command4->setObjectName("Command4");
  Command4->setGeometry(124, 160, 120, 26);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(260, 160, 120, 26);
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(386, 160, 120, 26);
  connect(Command1, &QPushButton::clicked, this, &PathWizardWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PathWizardWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &PathWizardWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &PathWizardWindow::Command4_Click);
  // Escape and the close box leave like Close (QDialog's reject).
}

void PathWizardWindow::Form_Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    const UiText& t = shell_.texts;
    Label1->setText(MessageText(t(kWizardSteps[0].label)));
    Command2->setText(DisplayText(t(TextId::Close)));
    Command4->setText(DisplayText(t(TextId::Previous)));
    Command1->setText(DisplayText(t(TextId::Continue)));
    FlattenControls(this);
    Text1->hide();
    Command3->hide();
    Command4->hide();
  });
}

void PathWizardWindow::ShowStep(const std::string& proposal) {
  shell_.errors.GuardVoid(kTraceNextStep, [&] {
    if (wizard_.Finished()) {
      accept();
      return;
    }
    Label1->setText(MessageText(shell_.texts(kWizardSteps[static_cast<size_t>(wizard_.WizardStep)].label)));
    Text1->setText(DisplayText(proposal));
    bool pathStep = wizard_.WizardStep >= 1;
    Text1->setVisible(pathStep);
    Command3->setVisible(pathStep);
  });
}

void PathWizardWindow::Command1_Click() {
  shell_.errors.GuardVoid(kTraceContinue, [&] {
    if (wizard_.WizardStep == 1) Command4->show();
    std::string proposal = wizard_.NextStep(shell_.settings, Text1->text().toStdString());
    ShowStep(proposal);
  });
}

void PathWizardWindow::Command2_Click() {
  shell_.errors.GuardVoid(kTraceClose, [&] { reject(); });
}

void PathWizardWindow::Command4_Click() {
  shell_.errors.GuardVoid(kTracePrevious, [&] { ShowStep(wizard_.PreviousStep()); });
}

void PathWizardWindow::Command3_Click() {
  shell_.errors.GuardVoid(kTraceBrowse, [&] {
    const int step = wizard_.WizardStep;
    if (step < 1 || step > kWizardLastStep) return;
    const std::string& title = shell_.texts(kWizardSteps[static_cast<size_t>(step)].browseTitle);
    std::string answer =
        step == 1 ? dialogs_.OpenFile(this, Text1->text().toStdString(), title, ExecutableDialogFilter(shell_.texts))
                  : dialogs_.Folder(this, wizard_.BrowseStart(), title, false);
    if (!answer.empty()) Text1->setText(DisplayText(answer));
  });
}

bool PathWizardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::FocusIn) {
    shell_.errors.GuardVoid(kTraceFocus, [&] { SelectAllText(Text1); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zentrova
