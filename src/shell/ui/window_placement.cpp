#include "shell/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zentrova {

namespace {

int ClampStart(int start, int length, int areaStart, int areaLength) {
  // When the window is longer than the area its start stays in view: the title bar
  // and the top-left controls are what the user needs to reach.
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QRect PlaceInView(const QRect& wanted, const QRect& available) {
  if (available.isEmpty()) return wanted;
  const int width = std::clamp(wanted.width(), 0, available.width());
  const int height = std::clamp(wanted.height(), 0, available.height());
  return QRect(ClampStart(wanted.x(), width, available.x(), available.width()),
               ClampStart(wanted.y(), height, available.y(), available.height()), width, height);
}

QRect PlaceBeside(QSize frame, const QRect& keepClear, const QRect& available, int gap) {
  const QPoint centred = keepClear.center() - QPoint(frame.width() / 2, frame.height() / 2);
  const QRect sides[] = {
      {QPoint(centred.x(), keepClear.bottom() + 1 + gap), frame},
      {QPoint(centred.x(), keepClear.top() - gap - frame.height()), frame},
      {QPoint(keepClear.right() + 1 + gap, centred.y()), frame},
      {QPoint(keepClear.left() - gap - frame.width(), centred.y()), frame},
  };
  for (const QRect& side : sides) {
    const QRect placed = PlaceInView(side, available);
    if (placed.size() == frame && !placed.intersects(keepClear)) return placed;
  }
  return PlaceInView(sides[0], available);
}

void OpenBeside(QWidget* window, const QWidget& other) {
  if (!window || !window->isWindow() || !other.isVisible() || !other.screen()) return;
  QRect clear = other.frameGeometry();
  QSize decoration = clear.size() - other.size();
  if (decoration.height() <= 0) {
    // Not framed yet: its title bar will sit above it, or push it down from the
    // place it asked for. Room is kept for both.
    decoration = QSize(0, kUnframedTitleBar);
    clear.adjust(0, -kUnframedTitleBar, 0, kUnframedTitleBar);
  }
  constexpr int kGap = 6;
  const QRect placed =
      PlaceBeside(window->size() + decoration, clear, other.screen()->availableGeometry(), kGap);
  window->move(placed.topLeft());
}

void KeepOnScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
  if (!screen) screen = window->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // Before the window manager has framed it the frame is the bare window: leave
  // room for a title bar all the same.
  const QRect frame = window->frameGeometry();
  const QSize decoration = window->isVisible() ? frame.size() - window->size() : QSize(0, kUnframedTitleBar);
  QRect wanted(frame.topLeft(), window->size() + decoration);
  QRect placed = PlaceInView(wanted, available);
  QSize inner = (placed.size() - decoration).expandedTo(window->minimumSize());
  if (inner != window->size()) window->resize(inner);
  // A window larger than the screen even at its minimum keeps its top-left in view.
  placed = PlaceInView(QRect(placed.topLeft(), inner + decoration), available);
  // A window never placed is left to Qt and the window manager (dialogs centre
  // on their parent); only a place given by the program is corrected.
  if (window->testAttribute(Qt::WA_Moved) && placed.topLeft() != frame.topLeft()) window->move(placed.topLeft());
}

}  // namespace zentrova
