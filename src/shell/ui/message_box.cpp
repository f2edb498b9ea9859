#include "shell/ui/message_box.h"

#include <QMessageBox>

namespace zentrova {

namespace {

MessageBoxAnswerer* g_answerer = nullptr;

QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(Answer answer) : answer_(std::move(answer)), previous_(g_answerer) {
  g_answerer = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() { g_answerer = previous_; }

MsgAnswer MsgBox(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
  MessageRequest request{icon, buttons, title.isEmpty() ? QStringLiteral("Zentrova") : title, text};
  if (g_answerer) {
    g_answerer->asked_.push_back(request);
    return g_answerer->answer_(request);
  }
  QMessageBox box(ToQt(icon), request.title, text,
                  buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  int chosen = box.exec();
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  return chosen == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

}  // namespace zentrova
