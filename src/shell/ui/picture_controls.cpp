/*
 * Sets the pictures of check boxes, radio buttons and progress bars from the loaded PictureHolder,
 * or from freshly drawn images when no holder is loaded.
 */
#include "shell/ui/picture_controls.h"

#include <algorithm>

#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/picture_holder.h"

namespace zentrova {

// Integer division rounds toward zero and the clamp bounds the result: 57 gives 11, -3 gives 0,
// and 130 gives 26, which is cut to the last frame.
int ProgressFrameIndex(int percent) { return std::clamp(percent / 5, 0, kProgressFrameCount - 1); }

void SetProgressPicture(ImageControl* img, int percent) {
  if (!img) return;
  int frame = ProgressFrameIndex(percent);
  if (const PictureHolder* holder = PictureHolder::Loaded()) {
    img->SetPicture(holder->ProgressPicture(frame));
  } else {
    img->SetPicture(QPixmap::fromImage(DrawProgressFrame(frame)));
  }
  // The frame shown is kept on the control as its "frame" property.
  img->setProperty("frame", frame);
}

void SetCheckPicture(ImageControl* img, bool isRadio) {
  if (!img) return;
  const bool on = img->IsChecked();
  if (const PictureHolder* holder = PictureHolder::Loaded()) {
    img->SetPicture(isRadio ? holder->RadioPicture(on) : holder->CheckPicture(on));
  } else {
    img->SetPicture(QPixmap::fromImage(isRadio ? DrawRadioButton(on) : DrawCheckBox(on)));
  }
}

void ToggleCheck(ImageControl* img, bool isRadio) {
  if (!img) return;
  // The state lives in the control, and SetCheckPicture chooses the picture from that state
  // afterwards.
  img->SetCheck(img->IsChecked() ? PictureCheck::Unchecked : PictureCheck::Checked);
  if (!isRadio) SetCheckPicture(img, false);
}

}  // namespace zentrova
