#include "shell/ui/picture_controls.h"

#include <algorithm>

#include "shell/ui/Form13.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"

namespace zentrova {

int ProgressFrameIndex(int percent) { return std::clamp(percent / 5, 0, kProgressFrameCount - 1); }

void SetProgressPicture(ImageControl* img, int percent) {
  if (!img) return;
  int frame = ProgressFrameIndex(percent);
  if (const Form13* holder = Form13::Loaded()) {
    img->SetPicture(holder->ProgressBar[frame]->Picture());
  } else {
    img->SetPicture(QPixmap::fromImage(DrawProgressFrame(frame)));
  }
  img->setProperty("frame", frame);
}

void SetCheckPicture(ImageControl* img, bool isRadio) {
  if (!img) return;
  bool on = !img->Tag.isEmpty();
  if (const Form13* holder = Form13::Loaded()) {
    ImageControl* source =
        isRadio ? (on ? holder->RadioON : holder->RadioOFF) : (on ? holder->Checked : holder->Unchecked);
    img->SetPicture(source->Picture());
  } else {
    img->SetPicture(QPixmap::fromImage(isRadio ? DrawRadioButton(on) : DrawCheckBox(on)));
  }
}

void ToggleCheck(ImageControl* img, bool isRadio) {
  if (!img) return;
  img->Tag = img->Tag.isEmpty() ? QStringLiteral("1") : QString();
  if (!isRadio) SetCheckPicture(img, false);
}

}  // namespace zentrova
