/*
 * Keeps the raw bytes on the box as a dynamic property beside their decoded text.
 */
#include "shell/ui/byte_box.h"

#include <QLineEdit>
#include <QVariant>

#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {
constexpr const char* kShownBytes = "shownBytes";
}

void ShowBoxBytes(QLineEdit* box, std::string_view bytes) {
  box->setProperty(kShownBytes, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  box->setText(DisplayText(bytes));
}

std::string BoxBytes(const QLineEdit* box) {
  QVariant shown = box->property(kShownBytes);
  if (shown.isValid()) {
    std::string bytes = shown.toByteArray().toStdString();
    // Any edit makes the text differ from the decoded bytes, so the typed text is returned as
    // UTF-8.
    if (DisplayText(bytes) == box->text()) return bytes;
  }
  return box->text().toStdString();
}

}  // namespace zentrova
