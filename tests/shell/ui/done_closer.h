#pragma once
// Closes the "Done." window of the window tests as soon as it is shown, also a
// modal one, keeping its texts for the test to check.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/ui/done_dialog.h"

namespace zentrova::testing {

class DoneCloser {
 public:
  // `also` runs on every tick after the "Done." window's turn, for another modal
  // window a test wants closed; it keeps that window's text in `shown` too.
  explicit DoneCloser(std::function<void(std::vector<std::string>& shown)> also = {}) : also_(std::move(also)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (DoneDialog* done = DoneDialog::Loaded(); done && done->isVisible()) {
        shown.push_back(done->findChild<QLabel*>("Label1")->text().toStdString());
        // Its OK button, as the user closes it.
        done->findChild<QPushButton*>("Command1")->click();
      }
      if (also_) also_(shown);
    });
    timer_.start();
  }
  DoneCloser(const DoneCloser&) = delete;
  DoneCloser& operator=(const DoneCloser&) = delete;

  std::vector<std::string> shown;

 private:
  std::function<void(std::vector<std::string>&)> also_;
  QTimer timer_;
};

}  // namespace zentrova::testing
