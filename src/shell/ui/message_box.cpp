#include "shell/ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "shell/ui/caption_fit.h"
#include "shell/ui/window_host.h"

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

QPixmap MessagePicture(MsgIcon icon) {
  // The picture a message box of this kind shows, at the size and style it shows it.
  QMessageBox box;
  box.setIcon(ToQt(icon));
  return box.iconPixmap();
}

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
  // A box always has an owner, so the window manager keeps it above the program's
  // windows: the caller's, else the window in use, else the main window.
  if (!parent) parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  if (!parent) parent = ProgramMainWindow();
  QMessageBox box(ToQt(icon), request.title, text,
                  buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  // A short text makes a narrow box, whose title the window manager would cut to
  // a dot: the box is made wide enough for its title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(WindowTitleWidth(request.title) - margins.left() - margins.right(), 0),
                  grid->rowCount() - 1, 0, 1, grid->columnCount());
  }
  int chosen = box.exec();
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  return chosen == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

}  // namespace zentrova
