/*
 * Implements the picture-drawn controls: the label turns left-button presses and releases into
 * signals, and the image control keeps a check state beside a setting text that SetCheck drops, so
 * SettingText echoes the text read only until the state changes.
 */
#include "shell/ui/image_control.h"

#include <QMouseEvent>

namespace zentrova {

PressableLabel::PressableLabel(QWidget* parent, const QString& name) : QLabel(parent) { setObjectName(name); }

void PressableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit pressed();
  QLabel::mousePressEvent(event);
}

void PressableLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit released();
    // A press inside that is dragged off before release gives released but no clicked.
    if (rect().contains(event->position().toPoint())) emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

ImageControl::ImageControl(QWidget* parent, const QString& name) : PressableLabel(parent, name) {}

void ImageControl::SetCheck(PictureCheck check) {
  check_ = check;
  settingText_.reset();
}

void ImageControl::SetSettingText(std::string text) {
  check_ = text.empty() ? PictureCheck::Unchecked : PictureCheck::Checked;
  settingText_ = std::move(text);
}

std::string ImageControl::SettingText() const {
  if (settingText_) return *settingText_;
  return IsChecked() ? "1" : "";
}

void ImageControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  setPixmap(picture);
  // A null picture keeps the control's size.
  if (!picture.isNull()) resize(picture.size());
}

}  // namespace zentrova
