#pragma once
// Where a window may open: wholly on the screen (or inside the frame's workspace),
// its title bar never out of reach. A stored place that would hide part of a
// window is moved into view when it opens; the settings keep the stored place.
#include <QRect>

class QWidget;

namespace zentrova {

// The height taken for the window manager's title bar around a window it has
// not framed yet (its real height is known only once the window is shown).
inline constexpr int kUnframedTitleBar = 30;

// The rectangle `wanted` moved (and, when larger, shrunk) so it lies inside
// `available`. A window that cannot shrink further keeps its top-left corner in view.
[[nodiscard]] QRect PlaceInView(const QRect& wanted, const QRect& available);

// Moves a top-level window so its frame lies on the screen it opens on, and limits
// its size to that screen's free area (never below its minimum size).
void KeepOnScreen(QWidget* window);

}  // namespace zentrova
