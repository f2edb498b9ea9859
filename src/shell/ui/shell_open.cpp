#include "shell/ui/shell_open.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "platform/desktop.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {
ShellOpenCapture* g_capture = nullptr;

void SayCannotOpen(std::string_view target, const QString& why) {
  MsgBox(ProgramMainWindow(), "Can't open " + DisplayText(target) + ":\n" + why, MsgButtons::Ok, MsgIcon::Warning);
}
}  // namespace

ShellOpenCapture::ShellOpenCapture() : previous_(g_capture) { g_capture = this; }
ShellOpenCapture::~ShellOpenCapture() { g_capture = previous_; }

void ShellOpen(std::string_view target) {
  if (g_capture) {
    g_capture->opened_.emplace_back(target);
    return;
  }
  std::string opened;
  if (platform::PlatformResult checked = platform::CheckDesktopTarget(target, opened); !checked) {
    SayCannotOpen(target, DisplayText(checked.error));
    return;
  }
  // The opener is watched, not waited for: most hand the page on and end at once,
  // and its failures come back as its exit code.
  auto* opener = new QProcess(QCoreApplication::instance());
  const std::string shown(target);
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, shown](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    SayCannotOpen(shown, QString("the desktop's opener %1 is missing (package xdg-utils).").arg(kDesktopOpener));
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, [opener, shown](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) {
      SayCannotOpen(shown, QString("the desktop's opener %1 ended with error %2.").arg(kDesktopOpener).arg(code));
    }
    opener->deleteLater();
  });
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  opener->start(kDesktopOpener, {QFile::decodeName(QByteArray::fromStdString(opened))});
}

}  // namespace zentrova
