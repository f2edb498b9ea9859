#pragma once
// The game sheet's two stock pictures, drawn at run time.
#include <QImage>

namespace zentrova {

// The program's name in blue letters edged with gold, 200 x 38: what the
// artwork page shows until a picture is drawn.
QImage DrawSheetLogo();
// A line drawing of an arcade cabinet, 153 x 298.
QImage DrawCabinet();

}  // namespace zentrova
