#include "shell/ui/shell_open.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "platform/desktop.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {
ShellOpenCapture* g_capture = nullptr;
const UiText* g_texts = nullptr;

bool French() { return g_texts && g_texts->language == UiLanguage::French; }

// Why a target cannot open, in English and in French.
enum class OpenFailure { Refused, OpenerMissing, OpenerFailed };

QString FailureText(OpenFailure failure, const std::string& refusal, int code) {
  const bool french = French();
  switch (failure) {
    case OpenFailure::Refused:
      return french ? QString::fromUtf8(
                          "seuls les fichiers qui existent et les adresses http ou https valides peuvent "
                          "être ouverts.")
                    : DisplayText(refusal);
    case OpenFailure::OpenerMissing:
      return (french ? QString::fromUtf8("l'outil d'ouverture du bureau %1 est absent (paquet xdg-utils).")
                     : QString("the desktop's opener %1 is missing (package xdg-utils)."))
          .arg(kDesktopOpener);
    case OpenFailure::OpenerFailed:
      return (french ? QString::fromUtf8("l'outil d'ouverture du bureau %1 s'est terminé avec l'erreur %2.")
                     : QString("the desktop's opener %1 ended with error %2."))
          .arg(kDesktopOpener)
          .arg(code);
  }
  return {};
}

void SayCannotOpen(std::string_view target, OpenFailure failure, const std::string& refusal = {}, int code = 0) {
  const QString lead = French() ? QString::fromUtf8("Impossible d'ouvrir ") + DisplayText(target) + " :\n"
                                : "Can't open " + DisplayText(target) + ":\n";
  MsgBox(ProgramMainWindow(), lead + FailureText(failure, refusal, code), MsgButtons::Ok, MsgIcon::Warning);
}
}  // namespace

void SetShellOpenTexts(const UiText* texts) { g_texts = texts; }

ShellOpenCapture::ShellOpenCapture() : previous_(g_capture) { g_capture = this; }
ShellOpenCapture::~ShellOpenCapture() { g_capture = previous_; }

void ShellOpen(std::string_view target) {
  if (g_capture) {
    g_capture->opened_.emplace_back(target);
    return;
  }
  std::string opened;
  if (platform::PlatformResult checked = platform::CheckDesktopTarget(target, opened); !checked) {
    SayCannotOpen(target, OpenFailure::Refused, checked.error);
    return;
  }
  // The opener is watched, not waited for: most hand the page on and end at once,
  // and its failures come back as its exit code.
  auto* opener = new QProcess(QCoreApplication::instance());
  const std::string shown(target);
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, shown](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    SayCannotOpen(shown, OpenFailure::OpenerMissing);
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, [opener, shown](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) {
      SayCannotOpen(shown, OpenFailure::OpenerFailed, {}, code);
    }
    opener->deleteLater();
  });
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  opener->start(kDesktopOpener, {QFile::decodeName(QByteArray::fromStdString(opened))});
}

}  // namespace zentrova
