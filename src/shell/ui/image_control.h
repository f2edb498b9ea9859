#pragma once
// Controls drawn from pictures: a label that reports presses and clicks, and the
// image control, which shows one picture and, as a check box or radio button,
// keeps whether it is checked.
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <optional>
#include <string>

namespace zentrova {

class PressableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit PressableLabel(QWidget* parent = nullptr, const QString& name = {});

 signals:
  void pressed();
  void released();
  // A press and a release of the left button over the control, as a click.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The state of a picture-drawn check box or radio button.
enum class PictureCheck { Unchecked, Checked };

class ImageControl : public PressableLabel {
  Q_OBJECT

 public:
  explicit ImageControl(QWidget* parent = nullptr, const QString& name = {});

  PictureCheck Check() const { return check_; }
  bool IsChecked() const { return check_ == PictureCheck::Checked; }
  // Sets the state; the text of a setting given to SetSettingText is forgotten.
  void SetCheck(PictureCheck check);
  // A box kept in a setting: checked when `text` is not empty, and SettingText
  // answers `text` as it was read until the state is set again.
  void SetSettingText(std::string text);
  // What the setting gets back: the text read while the box is unchanged, else
  // "1" when checked and "" when not.
  std::string SettingText() const;

  // Shows `picture` at its own size.
  void SetPicture(const QPixmap& picture);
  QPixmap Picture() const { return picture_; }
  // The key of the picture shown, to tell which stock picture it is.
  qint64 PictureKey() const { return picture_.cacheKey(); }

 private:
  QPixmap picture_;
  PictureCheck check_ = PictureCheck::Unchecked;
  std::optional<std::string> settingText_;
};

}  // namespace zentrova
