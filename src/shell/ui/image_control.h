#pragma once
// Controls drawn from pictures: a label that reports presses and clicks, and the
// image control, which shows one picture and keeps a state text in its tag
// ("1" checked or selected, empty not).
#include <QLabel>
#include <QPixmap>
#include <QString>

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

class ImageControl : public PressableLabel {
  Q_OBJECT

 public:
  explicit ImageControl(QWidget* parent = nullptr, const QString& name = {});

  QString Tag;

  // Shows `picture` at its own size.
  void SetPicture(const QPixmap& picture);
  QPixmap Picture() const { return picture_; }
  // The key of the picture shown, to tell which stock picture it is.
  qint64 PictureKey() const { return picture_.cacheKey(); }

 private:
  QPixmap picture_;
};

}  // namespace zentrova
