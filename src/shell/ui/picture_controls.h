#pragma once
// Check boxes, radio buttons and progress bars drawn as image controls with the
// pictures of the loaded holder (the built-in ones when none is loaded). A check
// box or radio button keeps its state in the image control (ImageControl::Check).
namespace zentrova {

class ImageControl;

// The progress frame of a percentage: percent / 5, toward zero, limited to 0..20.
int ProgressFrameIndex(int percent);

// `img` shows the progress frame of `percent`.
void SetProgressPicture(ImageControl* img, int percent);
// `img` shows the picture of its state: radio on/off, or checked/unchecked.
void SetCheckPicture(ImageControl* img, bool isRadio);
// Flips the state; a check box is redrawn, a radio button is not (its window
// redraws the whole group).
void ToggleCheck(ImageControl* img, bool isRadio);

}  // namespace zentrova
