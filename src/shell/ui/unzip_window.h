#pragma once
// The unzip window: a progress bar (a filled rectangle whose width is the share
// done) and a status line while a shown unzip runs. It only shows
// what the unzip service tells it; the work is the engine's. It lives for one
// call and refuses to be closed by the user while it is there.
#include <QWidget>

#include <chrono>
#include <string_view>

#include "unzip/unzip_service.h"

class QFrame;
class QLabel;

namespace zentrova {

class UnzipWindow : public QWidget, public UnzipView {
  Q_OBJECT

 public:
  explicit UnzipWindow(QWidget* parent = nullptr);

  void ShowStatus(std::string_view text) override;
  void ShowProgress(int percent) override;

  // The width of the full bar, in pixels.
  int FullWidth() const { return fullWidth_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Repaints now and then, so the window shows while the extraction holds the thread.
  void Refresh();

  QFrame* progressBar_;
  QLabel* statusLabel_;
  int fullWidth_;
  std::chrono::steady_clock::time_point lastPaint_{};
};

// Makes every shown unzip of `service` open an UnzipWindow, centred on `owner` (the
// screen when null), or beside the progress window when one is shown. `owner`
// must outlive the service's calls.
void UseUnzipWindow(UnzipService& service, QWidget* owner = nullptr);

}  // namespace zentrova
