#include "shell/ui/unzip_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kMargin = 8;
constexpr int kBarWidth = 320;
constexpr int kBarHeight = 14;
constexpr auto kPaintInterval = std::chrono::milliseconds(30);

}  // namespace

UnzipWindow::UnzipWindow(QWidget* parent) : QWidget(parent, Qt::Dialog), fullWidth_(kBarWidth) {
  setObjectName(given_names::kUnzipWindow);
  setWindowTitle("Unzip with zLib");
  setFixedSize(kBarWidth + 2 * kMargin, kBarHeight + 3 * kMargin + 18);

  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  Shape1->setAutoFillBackground(true);
  QPalette fill = Shape1->palette();
  fill.setColor(QPalette::Window, QColor(0, 0, 160));
  Shape1->setPalette(fill);
  Shape1->setGeometry(kMargin, kMargin, 0, kBarHeight);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kMargin, 2 * kMargin + kBarHeight, kBarWidth, 18);
}

void UnzipWindow::ShowStatus(std::string_view text) {
  Label1->setText(DisplayText(text));
  Refresh();
}

void UnzipWindow::ShowProgress(int percent) {
  percent = std::clamp(percent, 0, 100);
  Shape1->resize(fullWidth_ * percent / 100, kBarHeight);
  Refresh();
}

void UnzipWindow::Refresh() {
  if (!isVisible()) return;
  auto now = std::chrono::steady_clock::now();
  if (now - lastPaint_ < kPaintInterval) return;
  lastPaint_ = now;
  repaint();
}

void UnzipWindow::closeEvent(QCloseEvent* event) {
  // The extraction under way owns the window; it goes when the call ends.
  event->ignore();
}

void UseUnzipWindow(UnzipService& service, QWidget* owner) {
  service.SetViewFactory([owner]() -> std::unique_ptr<UnzipView> {
    auto window = std::make_unique<UnzipWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    CenterForm(window.get(), owner);
    window->show();
    QApplication::processEvents();
    return window;
  });
}

}  // namespace zentrova
