#include "maintenance/ui/new_version_notice.h"

#include <QLabel>
#include <QPushButton>

#include "shell/shell_state.h"
#include "shell/site_addresses.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceOk = 271;
constexpr int kTraceLoad = 272;
constexpr int kTraceLabel2Click = 274;

}  // namespace

NewVersionNotice::NewVersionNotice(const MaintenanceLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
  setObjectName(given_names::kNewVersionNotice);
  setWindowTitle("New version available");
  setFixedSize(440, 190);
  Image1 = new ImageControl(this, "Image1");
  Image1->SetPicture(ProgramIcon().pixmap(48, 48));
  Image1->move(15, 15);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(78, 12, 350, 80);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2 = new PressableLabel(this, "Label2");
  Label2->setGeometry(78, 100, 350, 24);
  Label2->setCursor(Qt::PointingHandCursor);
  QFont link = Label2->font();
  link.setUnderline(true);
  Label2->setFont(link);
  QPalette blue = Label2->palette();
  blue.setColor(QPalette::WindowText, palette().color(QPalette::Link));
  Label2->setPalette(blue);
  Command1 = new QPushButton("&Ok", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(170, 144, 100, 30);
  connect(Label2, &PressableLabel::clicked, this,
          [this] { links_.shell.errors.GuardVoid(kTraceLabel2Click, [&] { Label2_Click(); }); });
  connect(Command1, &QPushButton::clicked, this,
          [this] { links_.shell.errors.GuardVoid(kTraceOk, [&] { accept(); }); });
}

void NewVersionNotice::Form_Load() {
  links_.shell.errors.GuardVoid(kTraceLoad, [&] {
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    Label1->setText(
        "Your version of Zentrova is " + QString::fromStdString(links_.shell.ProgramVersion) +
        ". It seems that a new version is available. Please visit the link below to download new version :");
    Label2->setText(DisplayText(links_.sites.ProgramSite));
  });
}

void NewVersionNotice::Label2_Click() { ShellOpen(links_.sites.ProgramSite); }

}  // namespace zentrova
