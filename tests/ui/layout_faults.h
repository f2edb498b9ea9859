#pragma once
// What a user sees as a broken window: two visible controls of one parent that
// cover each other, a control that runs past its parent's edge, a caption wider
// or taller than the room its control gives it (measured with the control's own
// font and style), a window larger than the room a 1280x800 desktop leaves.
#include <QSize>
#include <QStringList>

class QWidget;

namespace zentrova::testing {

// The room for a window's client area on a 1280x800 screen once the desktop
// took the main window's title bar and menu bar and the window's own title bar
// and frame.
inline constexpr QSize kWindowRoom{1280 - 2 * 8, 800 - 3 * 32 - 8};

// One line per fault of the shown window `window` (larger than `room`, or with
// controls that overlap or cut), naming the controls by their object names;
// empty when it has none. Hidden controls, stacked pages not shown
// and the inner parts of Qt's compound controls (lists, combo boxes, text boxes)
// are left out.
[[nodiscard]] QStringList LayoutFaults(const QWidget& window, QSize room = kWindowRoom);

}  // namespace zentrova::testing
