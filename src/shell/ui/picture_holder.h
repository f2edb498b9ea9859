#pragma once
// The picture holder: a window never shown that keeps the stock pictures of the
// picture-drawn controls. One holder is loaded for the whole run; the user's
// "checked.gif", "unchecked.gif", "radioon.gif" and "radiooff.gif" in the
// "datafiles" folder replace the built-in check and radio pictures.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <filesystem>

#include "shell/ui/drawn_pictures.h"

namespace zentrova {

class ErrorReporter;
class ImageControl;

class PictureHolder : public QWidget {
  Q_OBJECT

 public:
  // Holds the built-in pictures; the newest holder alive is the loaded one.
  explicit PictureHolder(QWidget* parent = nullptr);
  ~PictureHolder() override;

  // Takes the user's pictures, in the order checked, unchecked, radio on, radio
  // off. A file that exists but is no readable picture is noted in the log and
  // ends the loading there: it and the ones after it keep the built-in pictures.
  void Load(const std::filesystem::path& programFolder, ErrorReporter& reporter);

  // The pictures held: a radio button on or off, a check box checked or not, and
  // the progress frame 0..kProgressFrameCount - 1.
  QPixmap RadioPicture(bool on) const;
  QPixmap CheckPicture(bool checked) const;
  QPixmap ProgressPicture(int frame) const;

  // The holder in use, or null when none is loaded.
  static const PictureHolder* Loaded();

 private:
  ImageControl* radioOffPicture_;
  ImageControl* radioOnPicture_;
  ImageControl* checkedPicture_;
  ImageControl* uncheckedPicture_;
  std::array<ImageControl*, kProgressFrameCount> progressPictures_;
  PictureHolder* previous_;
};

}  // namespace zentrova
