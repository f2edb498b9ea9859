/*
 * Opens a page or file with the desktop opener, or only records it while a ShellOpenCapture lives.
 * A warning built by SayCannotOpen, in the texts given to SetShellOpenTexts, follows in three
 * cases: a target that CheckDesktopTarget refuses, an opener that cannot start, and one that ends
 * abnormally or with a nonzero code.
 */
#include "shell/ui/shell_open.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "platform/desktop.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {
ShellOpenCapture* g_capture = nullptr;
const UiText* g_texts = nullptr;

// The interface's text of `id`; English before the texts are set.
std::string Text(TextId id) { return g_texts ? (*g_texts)(id) : std::string(EnglishText(id)); }

// Why a target cannot open.
enum class OpenFailure { Refused, OpenerMissing, OpenerFailed };

std::string WhyNot(OpenFailure failure, int code) {
  switch (failure) {
    case OpenFailure::Refused:
      return Text(TextId::OpenRefused);
    case OpenFailure::OpenerMissing:
      return Text(TextId::OpenerMissing) + " " + kDesktopOpener;
    case OpenFailure::OpenerFailed:
      return Text(TextId::OpenerFailed) + " " + std::to_string(code) + " (" + kDesktopOpener + ").";
  }
  return {};
}

void SayCannotOpen(std::string_view target, OpenFailure failure, int code = 0) {
  MsgBox(ProgramMainWindow(), DisplayText(FailureText(Text(TextId::CantOpen), target, WhyNot(failure, code))),
         MsgButtons::Ok, MsgIcon::Warning);
}
}  // namespace

void SetShellOpenTexts(const UiText* texts) { g_texts = texts; }

// Each capture saves the one before it and restores it on destruction, so nested captures must end
// in reverse order.
ShellOpenCapture::ShellOpenCapture() : previous_(g_capture) { g_capture = this; }
ShellOpenCapture::~ShellOpenCapture() { g_capture = previous_; }

void ShellOpen(std::string_view target) {
  // Captured targets are stored as given, without the check.
  if (g_capture) {
    g_capture->opened_.emplace_back(target);
    return;
  }
  std::string opened;
  if (platform::PlatformResult checked = platform::CheckDesktopTarget(target, opened); !checked) {
    SayCannotOpen(target, OpenFailure::Refused);
    return;
  }
  // The opener is watched, not waited for: most hand the page on and end at once,
  // and its failures come back as its exit code.
  auto* opener = new QProcess(QCoreApplication::instance());
  // A copy, since the string_view may be gone by the time the handlers run.
  const std::string shown(target);
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, shown](QProcess::ProcessError error) {
    // Other errors are left to finished, which reports a nonzero code or an abnormal exit.
    if (error != QProcess::FailedToStart) return;
    SayCannotOpen(shown, OpenFailure::OpenerMissing);
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, [opener, shown](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) {
      SayCannotOpen(shown, OpenFailure::OpenerFailed, code);
    }
    opener->deleteLater();
  });
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  // The opener gets the checked form held in opened, decoded from local 8-bit names, not the raw
  // target.
  opener->start(kDesktopOpener, {QFile::decodeName(QByteArray::fromStdString(opened))});
}

}  // namespace zentrova
