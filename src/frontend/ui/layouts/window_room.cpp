/*
 * Measures the free area of the window's screen, else the primary screen, else 1024x768 when
 * neither exists.
 */
#include "frontend/ui/layouts/window_room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zentrova {

namespace {

constexpr int kTitleBar = 32;
constexpr int kFrame = 8;

}  // namespace

QSize ToolWindowRoom(const QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  const QSize free = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  // For example, 1024x768 free gives 1008x664: 1024 less 16, and 768 less 96 and 8.
  return {free.width() - 2 * kFrame, free.height() - 3 * kTitleBar - kFrame};
}

}  // namespace zentrova
