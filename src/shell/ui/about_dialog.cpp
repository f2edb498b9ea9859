#include "shell/ui/about_dialog.h"

#include "shell/download.h"
#include "shell/site_addresses.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"
#include "shell/version.h"

namespace zentrova {

namespace {

constexpr int kTraceSysInfoClick = 493;
constexpr int kTraceOkClick = 494;
constexpr int kTraceLoad = 495;

QFrame* DecorativeLine(QWidget* parent, const char* name, int y) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(12, y, 396, 2);
  return line;
}

}  // namespace

SystemInfoBox::SystemInfoBox(const std::vector<SystemSummaryLine>& lines, QWidget* owner) : QDialog(owner) {
  setObjectName("SystemInfoBox");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("System");
  QString text;
  for (const auto& line : lines) {
    text += DisplayText(line.label) + ": " + DisplayText(line.value) + "\n";
  }
  txtInfo = new QPlainTextEdit(text.trimmed(), this);
  txtInfo->setObjectName("txtInfo");
  txtInfo->setReadOnly(true);
  txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  cmdClose = new QPushButton("OK", this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setDefault(true);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtInfo);
  layout->addWidget(cmdClose, 0, Qt::AlignRight);
  resize(480, 180);
}

AboutDialog::AboutDialog(ShellState& shell, QWidget* owner) : QDialog(owner), shell_(shell) {
  setObjectName(given_names::kAboutDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFixedSize(420, 200);
  picIcon = new ImageControl(this, "picIcon");
  picIcon->SetPicture(ProgramIcon().pixmap(48, 48));
  picIcon->move(16, 16);
  lblTitle = new QLabel("Zentrova", this);
  lblTitle->setObjectName("lblTitle");
  QFont big = lblTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lblTitle->setFont(big);
  lblTitle->setGeometry(80, 14, 320, 30);
  lblVersion = new QLabel(this);
  lblVersion->setObjectName("lblVersion");
  lblVersion->setGeometry(80, 46, 320, 20);
  Line1 = DecorativeLine(this, "Line1", 76);
  lblDisclaimer = new QLabel(this);
  lblDisclaimer->setObjectName("lblDisclaimer");
  lblDisclaimer->setWordWrap(true);
  lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDisclaimer->setTextFormat(Qt::RichText);
  lblDisclaimer->setOpenExternalLinks(false);
  lblDisclaimer->setGeometry(16, 86, 388, 60);
  Line2 = DecorativeLine(this, "Line2", 152);
  cmdSysInfo = new QPushButton(this);
  cmdSysInfo->setObjectName("cmdSysInfo");
  cmdSysInfo->setGeometry(188, 162, 120, 28);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(316, 162, 90, 28);
  // OK is the default button; Esc rejects the dialog, which closes it as well.
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdSysInfo->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { shell_.errors.GuardVoid(kTraceOkClick, [&] { accept(); }); });
  connect(cmdSysInfo, &QPushButton::clicked, this,
          [this] { shell_.errors.GuardVoid(kTraceSysInfoClick, [&] { StartSysInfo(); }); });
  // The site opens in the browser, through the same opener as every page.
  connect(lblDisclaimer, &QLabel::linkActivated, this, [](const QString& link) { ShellOpen(link.toStdString()); });
  ReadSummary = [this] {
    auto lines = ReadSystemSummary(shell_.folder.AppPath());
    lines.insert(lines.begin() + 2, {"Qt", qVersion()});
    return lines;
  };
}

void AboutDialog::Form_Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    setWindowTitle(DisplayText(shell_.texts(TextId::About)) + "Zentrova");
    setWindowIcon(ProgramIcon());
    lblVersion->setText(QString::fromStdString(VersionLine(kVersionMajor, kVersionMinor, kVersionRevision)));
    // The program's site is the one the site-address file names, and only a web address.
    std::string address = ReadProgramSite(shell_.folder.File("Zentrova.url.inf"));
    if (!IsWebAddress(address)) address.clear();
    const QString site = DisplayText(address).toHtmlEscaped();
    QString notice = DisplayText(AboutDisclaimer(LanguageNumber(shell_.texts.language), address)).toHtmlEscaped();
    notice.replace("\n", "<br>");
    if (!site.isEmpty()) notice.replace(site, "<a href=\"" + site + "\">" + site + "</a>");
    lblDisclaimer->setText(notice);
    cmdSysInfo->setText(DisplayText(shell_.texts(TextId::System)));
  });
}

void AboutDialog::StartSysInfo() {
  // Every failure here ends in the one message, nothing is logged.
  try {
    if (sysInfo_) {
      sysInfo_->raise();
      sysInfo_->activateWindow();
      return;
    }
    sysInfo_ = new SystemInfoBox(ReadSummary(), this);
    sysInfo_->show();
  } catch (...) {
    MsgBox(this, QString::fromStdString(SysInfoUnavailableText(LanguageNumber(shell_.texts.language))), MsgButtons::Ok,
           MsgIcon::None, "Zentrova");
  }
}

}  // namespace zentrova
