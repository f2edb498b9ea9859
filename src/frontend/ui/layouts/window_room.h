#pragma once
// The room a tool window has on its screen, so a size kept from a larger
// screen never opens a window past the screen's edges.
#include <QSize>

class QWidget;

namespace zentrova {

// The screen's free area (without the desktop's panels) less what the program
// takes around a tool window: the main window's title bar and menu bar, and the
// tool window's own title bar and frame. On a 1280x800 screen, 1264x696.
[[nodiscard]] QSize ToolWindowRoom(const QWidget& window);

}  // namespace zentrova
