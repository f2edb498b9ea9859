/*
 * Helpers shared by every form: centring a form on its owner, its screen or the frame's workspace,
 * trimming and selecting a line edit's text, beeping, flattening control borders by object name,
 * and running folder and file dialogs whose answers go to RememberDialogAnswer. Dialog filters
 * written "Name|*.a;*.b" are turned into Qt's form by ToQtFilter. Text from files goes through
 * DisplayText first, then LabelText or MessageText rewrite its "&" and "|" markers.
 */
#include "shell/ui/window_utilities.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "common/file_utilities.h"
#include "platform/display_text.h"
#include "shell/shell_state.h"
#include "shell/ui/dialog_places.h"
#include "shell/ui/hosted_window.h"

namespace zentrova {

namespace {

// Where `size` goes to sit centred in `area`, in pixels from the area's corner.
QPoint CenteredOffset(QSize area, QSize size) {
  // The sizes go through CenterPlace in twips and come back as pixels: an area of 800x600 and a
  // size of 200x100 become 12000x9000 and 3000x1500 twips, and the integer division by 15
  // truncates the result back to whole pixels.
  WindowPlace place = CenterPlace(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel,
                                  size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel);
  return {place.left / kTwipsPerPixel, place.top / kTwipsPerPixel};
}

}  // namespace

void CenterForm(QWidget* form, QWidget* owner) {
  // A tool window of the frame centres in the workspace it lives in.
  if (QMdiArea* space = WorkspaceFor(form); space && (!owner || owner == space->window())) {
    const QPoint offset = CenteredOffset(WorkspaceSize(space), HostedSize(form));
    // The hosted form's frame is moved, not the form itself, and negative offsets clamp to 0, so a
    // form larger than the workspace keeps its top-left corner at the workspace's corner.
    WindowFrame(form)->move(std::max(0, offset.x()), std::max(0, offset.y()));
    return;
  }
  QRect area = owner ? owner->geometry() : form->screen()->availableGeometry();
  // A child owner's geometry is relative to its parent, so its corner is mapped to screen
  // coordinates; a top-level owner's geometry and the screen's free area are already in screen
  // coordinates.
  QPoint origin = owner && !owner->isWindow() ? owner->mapToGlobal(QPoint(0, 0)) : area.topLeft();
  // The frame size is used so the title bar and borders count in the centring.
  form->move(origin + CenteredOffset(area.size(), form->frameGeometry().size()));
}

void SelectAllText(QLineEdit* box) {
  // Trimming first keeps leading and trailing blanks out of the selection.
  box->setText(box->text().trimmed());
  box->selectAll();
}

// The kind is not used: every call gives the same QApplication::beep.
void PlayBeep(int) { QApplication::beep(); }

void FlattenControls(QWidget* form) {
  for (QWidget* child : form->findChildren<QWidget*>()) {
    const QString name = child->objectName();
    // The match is a case-sensitive substring, so "TextName" and "CommandOk" match but "txtName"
    // does not; a name holding both words takes the "Text" style.
    if (name.contains("Text")) {
      // The native frame is dropped so the one-pixel style-sheet border is the only one shown.
      if (auto* edit = qobject_cast<QLineEdit*>(child)) edit->setFrame(false);
      child->setStyleSheet("border: 1px solid palette(mid);");
    } else if (name.contains("Command")) {
      child->setStyleSheet("QPushButton { border: 1px solid palette(mid); padding: 1px 2px; }");
    }
  }
}

std::string BrowseFolder(QWidget* owner, std::string_view currentPath, std::string_view title, bool emptyOnCancel) {
  // An empty title gives the built-in French caption.
  QString caption = title.empty() ? QString::fromUtf8("Sélectionner le dossier de votre choix.")
                                  : QString::fromUtf8(title.data(), static_cast<int>(title.size()));
  QString chosen = QFileDialog::getExistingDirectory(owner, caption, DialogStart(BrowseStartFor(currentPath)));
  RememberDialogAnswer(chosen);
  return BrowseResult(chosen.toStdString(), currentPath, emptyOnCancel);
}

QString ToQtFilter(std::string_view filter) {
  QString text = QString::fromUtf8(filter.data(), static_cast<int>(filter.size())).trimmed();
  if (text.isEmpty()) text = QString::fromUtf8("Fichier TXT|*.txt|");
  QStringList parts = text.split('|');
  QStringList filters;
  // Parts are read in name/pattern pairs: "Images|*.png;*.jpg|All|*.*" gives "Images (*.png
  // *.jpg);;All (*.*)". The trailing "|" of "Fichier TXT|*.txt|" leaves a lone empty part that has
  // no pair and is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // An empty pair, as "||" gives, adds no entry.
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << QString("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(";;");
}

std::string ShowFileDialog(QWidget* owner, std::string_view fileName, bool saveDialog, std::string_view filter) {
  QString qtFilter = ToQtFilter(filter);
  QString start = DialogStart(fileName);
  // A save dialog keeps the proposed name in whatever folder it starts in.
  size_t cut = fileName.find_last_of("/\\");
  std::string_view name = cut == std::string_view::npos ? fileName : fileName.substr(cut + 1);
  // Only when the start is a folder is the proposed name joined to it: "x\list.ini" with a start
  // folder "/d" starts the save dialog at "/d/list.ini".
  if (saveDialog && !name.empty() && QFileInfo(start).isDir()) {
    start = QDir(start).filePath(QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size()))));
  }
  QString chosen = saveDialog ? QFileDialog::getSaveFileName(owner, QString(), start, qtFilter)
                              : QFileDialog::getOpenFileName(owner, QString(), start, qtFilter);
  RememberDialogAnswer(chosen);
  // Cancel leaves `chosen` empty, so the caller gets "".
  return chosen.toStdString();
}

QString DisplayText(std::string_view bytes) { return QString::fromStdString(platform::DecodeForDisplay(bytes)); }

QString LabelText(std::string_view text) {
  QString shown = DisplayText(text);
  QString out;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // "&&Save" gives "&Save", "&Open" gives "Open", and a trailing single "&" is dropped.
    if (shown[i] == '&') {
      if (i + 1 < shown.size() && shown[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += shown[i];
  }
  return out;
}

QString MessageText(std::string_view text) {
  QString shown = DisplayText(text);
  shown.replace('|', '\n');
  return shown;
}

}  // namespace zentrova
