#pragma once
// The message boxes a window shows while one of these lives: each one's text,
// icon and parent are kept, and it is answered OK, as the user closes it.
#include <QApplication>
#include <QMessageBox>
#include <string>
#include <vector>

#include "shell/ui/done_closer.h"

namespace zentrova::testing {

class ShownBoxes {
 public:
  struct Box {
    std::string text;
    QMessageBox::Icon icon;
    QWidget* parent;
  };

  std::vector<Box> boxes;

 private:
  DoneCloser closer_{[this](std::vector<std::string>&) {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.push_back({box->text().toStdString(), box->icon(), box->parentWidget()});
      box->done(QMessageBox::Ok);
    }
  }};
};

}  // namespace zentrova::testing
