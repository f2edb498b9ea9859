#include "shell/ui/unzip_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include "settings/window_names.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_placement.h"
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

  progressBar_ = new QFrame(this);
  progressBar_->setObjectName("Shape1");
  progressBar_->setAutoFillBackground(true);
  QPalette fill = progressBar_->palette();
  fill.setColor(QPalette::Window, QColor(0, 0, 160));
  progressBar_->setPalette(fill);
  progressBar_->setGeometry(kMargin, kMargin, 0, kBarHeight);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName("Label1");
  statusLabel_->setGeometry(kMargin, 2 * kMargin + kBarHeight, kBarWidth, 18);
}

void UnzipWindow::ShowStatus(std::string_view text) {
  // A long archive path is shortened to the window, whole in its tooltip.
  statusLabel_->setText(FitToLabel(*statusLabel_, DisplayText(text)));
  statusLabel_->setToolTip(DisplayText(text));
  Refresh();
}

void UnzipWindow::ShowProgress(int percent) {
  percent = std::clamp(percent, 0, 100);
  progressBar_->resize(fullWidth_ * percent / 100, kBarHeight);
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
    // The operation that unzips shows its progress window centred too: the unzip
    // window opens beside it, so that neither hides the other's text.
    if (ProgressWindow* progress = ProgressWindow::Loaded(); progress && progress->isVisible()) {
      OpenBeside(window.get(), *progress);
    }
    window->show();
    QApplication::processEvents();
    return window;
  });
}

}  // namespace zentrova
