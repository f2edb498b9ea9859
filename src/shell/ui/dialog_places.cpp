/*
 * Keeps the last chosen folder in one process-wide string. Names are converted through the file
 * system's local encoding in both directions.
 */
#include "shell/ui/dialog_places.h"

#include <QDir>
#include <QFile>

#include "shell/dialog_start.h"

namespace zentrova {

namespace {
std::string g_lastFolder;
}

QString DialogStart(std::string_view current) {
  std::string home = QFile::encodeName(QDir::homePath()).toStdString();
  return QFile::decodeName(QByteArray::fromStdString(DialogStartPath(current, g_lastFolder, home)));
}

void RememberDialogAnswer(const QString& chosen) {
  std::string folder = FolderToRemember(QFile::encodeName(chosen).toStdString());
  if (!folder.empty()) g_lastFolder = folder;
}

}  // namespace zentrova
