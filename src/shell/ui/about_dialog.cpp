/*
 * Builds the about box and the system-summary window it opens. The constructor places fixed-size
 * controls by absolute geometry and sends OK and System through the shell's error guard. Load then
 * fills the captions, version and notice in the interface's language; until it runs they stay
 * empty. ShowSystemSummary takes its lines from the replaceable ReadSummary and keeps one summary
 * window at a time, raising the open one rather than making a second.
 */
#include "shell/ui/about_dialog.h"

#include "downloads/download.h"
#include "downloads/site_addresses.h"
#include "shell/shell_traces.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "downloads/web_address.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "shell/version.h"

namespace zentrova {

namespace {

// A sunken rule at height y, from x 12 and 396 pixels wide, so it leaves 12 pixels on each side of
// the 420-pixel dialog.
QFrame* DecorativeLine(QWidget* parent, const char* name, int y) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(12, y, 396, 2);
  return line;
}

// Qt, zlib and libcurl keep their own names in every language; the other labels come from the
// interface texts. The empty string after the switch answers a value outside the listed cases.
std::string SummaryLabel(SystemSummaryItem item, const UiText& t) {
  switch (item) {
    case SystemSummaryItem::System:
      return t(TextId::SystemName);
    case SystemSummaryItem::Kernel:
      return t(TextId::KernelName);
    case SystemSummaryItem::Qt:
      return "Qt";
    case SystemSummaryItem::Zlib:
      return "zlib";
    case SystemSummaryItem::Libcurl:
      return "libcurl";
    case SystemSummaryItem::ProgramFolder:
      return t(TextId::ProgramFolderName);
  }
  return {};
}

}  // namespace

SystemInfoBox::SystemInfoBox(const std::vector<SystemSummaryLine>& lines, const UiText& texts, QWidget* owner)
    : QDialog(owner) {
  setObjectName("SystemInfoBox");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(DisplayText(texts(TextId::SystemName)));
  QString text;
  for (const auto& line : lines) {
    // An empty value shows the language's "version unknown" text rather than nothing after the
    // colon.
    const std::string& value = line.value.empty() ? texts(TextId::VersionUnknown) : line.value;
    text += DisplayText(SummaryLabel(line.item, texts)) + ": " + DisplayText(value) + "\n";
  }
  // The loop leaves a newline after the last line, which trimmed drops.
  summaryText_ = new QPlainTextEdit(text.trimmed(), this);
  summaryText_->setObjectName("txtInfo");
  summaryText_->setReadOnly(true);
  // Without wrapping, a long value such as the program folder stays on its own line and scrolls
  // sideways.
  summaryText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  okButton_ = new QPushButton(DisplayText(texts(TextId::OkButton)), this);
  okButton_->setObjectName("cmdClose");
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summaryText_);
  layout->addWidget(okButton_, 0, Qt::AlignRight);
  resize(480, 180);
}

QString SystemInfoBox::Summary() const { return summaryText_->toPlainText(); }

AboutDialog::AboutDialog(ShellState& shell, QWidget* owner) : QDialog(owner), shell_(shell) {
  setObjectName(given_names::kAboutDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  // The size is fixed because every control below is placed by absolute pixel geometry within 420
  // x 200.
  setFixedSize(420, 200);
  iconPicture_ = new ImageControl(this, "picIcon");
  iconPicture_->SetPicture(ProgramIcon().pixmap(48, 48));
  iconPicture_->move(16, 16);
  titleLabel_ = new QLabel("Zentrova", this);
  titleLabel_->setObjectName("lblTitle");
  QFont big = titleLabel_->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  titleLabel_->setFont(big);
  titleLabel_->setGeometry(80, 14, 320, 30);
  versionLabel_ = new QLabel(this);
  versionLabel_->setObjectName("lblVersion");
  versionLabel_->setGeometry(80, 46, 320, 20);
  topLine_ = DecorativeLine(this, "Line1", 76);
  noticeLabel_ = new QLabel(this);
  noticeLabel_->setObjectName("lblDisclaimer");
  noticeLabel_->setWordWrap(true);
  noticeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  noticeLabel_->setTextFormat(Qt::RichText);
  // Qt does not open links itself here, so a click reaches the linkActivated handler below and the
  // shell opener.
  noticeLabel_->setOpenExternalLinks(false);
  noticeLabel_->setGeometry(16, 86, 388, 60);
  bottomLine_ = DecorativeLine(this, "Line2", 152);
  systemButton_ = new QPushButton(this);
  systemButton_->setObjectName("cmdSysInfo");
  systemButton_->setGeometry(188, 162, 120, 28);
  okButton_ = new QPushButton("OK", this);
  okButton_->setObjectName("cmdOK");
  okButton_->setGeometry(316, 162, 90, 28);
  // OK is the default button; Esc rejects the dialog, which closes it as well.
  okButton_->setDefault(true);
  okButton_->setAutoDefault(true);
  // The System button never becomes the default while focused, so Enter still presses OK.
  systemButton_->setAutoDefault(false);
  connect(okButton_, &QPushButton::clicked, this,
          [this] { shell_.errors.GuardVoid(kTraceAboutOk, [&] { accept(); }); });
  connect(systemButton_, &QPushButton::clicked, this,
          [this] { shell_.errors.GuardVoid(kTraceAboutSystemSummary, [&] { ShowSystemSummary(); }); });
  // The site opens in the browser, through the same opener as every page.
  connect(noticeLabel_, &QLabel::linkActivated, this, [](const QString& link) { ShellOpen(link.toStdString()); });
  // The default reader adds Qt's runtime version as the third line, after the first two lines read
  // from the program folder.
  ReadSummary = [this] {
    auto lines = ReadSystemSummary(shell_.folder.AppPath());
    lines.insert(lines.begin() + 2, {SystemSummaryItem::Qt, qVersion()});
    return lines;
  };
}

void AboutDialog::Load() {
  shell_.errors.GuardVoid(kTraceAboutLoad, [&] {
    // The About text and the program name are joined with nothing between them.
    setWindowTitle(DisplayText(shell_.texts(TextId::About)) + "Zentrova");
    setWindowIcon(ProgramIcon());
    versionLabel_->setText(QString::fromStdString(VersionLine(kVersionMajor, kVersionMinor, kVersionRevision)));
    // The program's site is the one the site-address file names, and only a web address.
    std::string address = ReadProgramSite(shell_.folder.File("Zentrova.url.inf"));
    // A value that is not a web address is cleared, so the notice is built with an empty address
    // and no link.
    if (!IsWebAddress(address)) address.clear();
    // The site is escaped like the notice, so the same text can be found inside the escaped
    // notice.
    const QString site = DisplayText(address).toHtmlEscaped();
    QString notice = DisplayText(AboutDisclaimer(LanguageNumber(shell_.texts.language), address)).toHtmlEscaped();
    // The label shows rich text, where plain newlines would not break lines.
    notice.replace("\n", "<br>");
    // Every occurrence of the site becomes a link to itself. The guard matters: replacing an empty
    // string would insert the link at every position.
    if (!site.isEmpty()) notice.replace(site, "<a href=\"" + site + "\">" + site + "</a>");
    noticeLabel_->setText(notice);
    systemButton_->setText(DisplayText(shell_.texts(TextId::System)));
  });
}

void AboutDialog::ShowSystemSummary() {
  // Every failure here ends in the one message, nothing is logged.
  try {
    // summaryBox_ is a QPointer, so once the delete-on-close window is gone it reads null and a
    // new window is made.
    if (summaryBox_) {
      summaryBox_->raise();
      summaryBox_->activateWindow();
      return;
    }
    // The summary window is a child of the about box and goes with it when the about box is
    // deleted.
    summaryBox_ = new SystemInfoBox(ReadSummary(), shell_.texts, this);
    summaryBox_->show();
  } catch (...) {
    MsgBox(this, QString::fromStdString(SysInfoUnavailableText(LanguageNumber(shell_.texts.language))), MsgButtons::Ok,
           MsgIcon::None, "Zentrova");
  }
}

}  // namespace zentrova
