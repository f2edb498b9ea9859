/*
 * Builds the new-version dialog with a fixed layout: the program icon, a word-wrapped message, a
 * pressable label styled as a link, and an Ok button. Each click runs inside the shell's error
 * guard, tagged with its own trace id. The constructor only lays the controls out. The message and
 * the address stay empty until Load fills them with the running version and the program site.
 * Clicking the address hands that same site to ShellOpen, and Ok accepts the dialog.
 */
#include "maintenance/ui/new_version_notice.h"

#include <QLabel>
#include <QPushButton>

#include "downloads/site_addresses.h"
#include "maintenance/maintenance_traces.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

NewVersionNotice::NewVersionNotice(const MaintenanceLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
  setObjectName(given_names::kNewVersionNotice);
  setWindowTitle("New version available");
  setFixedSize(440, 190);
  icon_ = new ImageControl(this, "Image1");
  icon_->SetPicture(ProgramIcon().pixmap(48, 48));
  icon_->move(15, 15);
  message_ = new QLabel(this);
  message_->setObjectName("Label1");
  message_->setGeometry(78, 12, 350, 80);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  siteLink_ = new PressableLabel(this, "Label2");
  siteLink_->setGeometry(78, 100, 350, 24);
  siteLink_->setCursor(Qt::PointingHandCursor);
  QFont link = siteLink_->font();
  link.setUnderline(true);
  siteLink_->setFont(link);
  QPalette blue = siteLink_->palette();
  // The label's text takes the palette's Link colour, so together with the underline it reads as a
  // hyperlink.
  blue.setColor(QPalette::WindowText, palette().color(QPalette::Link));
  siteLink_->setPalette(blue);
  okButton_ = new QPushButton("&Ok", this);
  okButton_->setObjectName("Command1");
  okButton_->setGeometry(170, 144, 100, 30);
  // Both handlers run inside the shell's error guard, each under its own trace id, so a failure is
  // reported under the control that caused it.
  connect(siteLink_, &PressableLabel::clicked, this,
          [this] { links_.shell.errors.GuardVoid(kTraceNewVersionLink, [&] { OpenSite(); }); });
  connect(okButton_, &QPushButton::clicked, this,
          [this] { links_.shell.errors.GuardVoid(kTraceNewVersionOk, [&] { accept(); }); });
}

void NewVersionNotice::Load() {
  links_.shell.errors.GuardVoid(kTraceNewVersionLoad, [&] {
    // The icon is copied only when the host has a parent window; otherwise the dialog keeps its
    // default icon.
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    message_->setText(
        "Your version of Zentrova is " + QString::fromStdString(links_.shell.ProgramVersion) +
        ". It seems that a new version is available. Please visit the link below to download new version :");
    // The label shows the same address that OpenSite opens, so what the user reads is what a click
    // visits.
    siteLink_->setText(DisplayText(links_.sites.ProgramSite));
  });
}

void NewVersionNotice::OpenSite() { ShellOpen(links_.sites.ProgramSite); }

}  // namespace zentrova
