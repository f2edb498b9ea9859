#pragma once
// The program's stock pictures, drawn at run time so no picture file has to ship:
// check boxes, radio buttons, progress frames, the menu panel's buttons and logo,
// and the icons of the small windows.
#include <QIcon>
#include <QImage>

namespace zentrova {

inline constexpr int kProgressFrameCount = 21;
inline constexpr int kProgressFrameWidth = 241;
inline constexpr int kProgressFrameHeight = 17;

// 13 x 13.
QImage DrawCheckBox(bool checked);
// 12 x 12.
QImage DrawRadioButton(bool selected);
// Frame 0..20: a one-pixel grey border round a light grey trough whose first
// `frame` twentieths are green. Frames outside 0..20 are limited to it.
QImage DrawProgressFrame(int frame);

enum class ButtonColour { Red, Yellow, White };
// The menu panel's round buttons, 39 x 36, released or pressed.
QImage DrawPanelButton(ButtonColour colour, bool pressed);
// The menu panel's title picture, 200 x 38.
QImage DrawPanelLogo();

// Square icons of the given size.
QImage DrawWorkingIcon(int size);
QImage DrawDoneIcon(int size);
QImage DrawLanguageIcon(int size);
// The windows' icon.
QIcon ProgramIcon();

}  // namespace zentrova
