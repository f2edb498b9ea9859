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

// Where a frame of size `frame` goes inside `available` so that it covers no part
// of `keepClear`, `gap` pixels from it: below it, else above it, else to its right,
// else to its left, centred on it along the other way and moved into view. When no
// side has the room, below it moved into view: the bottom of `keepClear` is then
// covered, never its title bar or its top.
[[nodiscard]] QRect PlaceBeside(QSize frame, const QRect& keepClear, const QRect& available, int gap);

// Moves the top-level `window`, not yet shown, beside the shown window `other` on
// other's screen (PlaceBeside), so that neither hides the other. The window
// manager's frame of `window` is taken as the one it gave `other`.
void OpenBeside(QWidget* window, const QWidget& other);

// Moves a top-level window so its frame lies on the screen it opens on, and limits
// its size to that screen's free area (never below its minimum size).
void KeepOnScreen(QWidget* window);

}  // namespace zentrova
