#include "shell/ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "shell/ui/caption_fit.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

MessageBoxAnswerer* g_answerer = nullptr;
const UiText* g_texts = nullptr;

// The interface text of a standard button; empty when none is set, so the
// toolkit's word stays.
QString ButtonText(TextId id) {
  if (!g_texts) return {};
  return DisplayText((*g_texts)(id));
}

void SetButtonText(QAbstractButton* button, TextId id) {
  QString text = ButtonText(id);
  if (button && !text.isEmpty()) button->setText(text);
}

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

// Without an owner from the caller a box is owned by the window in use, else the
// main window, so the window manager keeps it above the program's windows.
QWidget* OwnerOr(QWidget* parent) {
  if (!parent) parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  if (!parent) parent = ProgramMainWindow();
  return parent;
}

}  // namespace

void SetMessageBoxTexts(const UiText* texts) { g_texts = texts; }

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
  QMessageBox box(ToQt(icon), request.title, text,
                  buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, OwnerOr(parent));
  SetButtonText(box.button(QMessageBox::Yes), TextId::Yes);
  SetButtonText(box.button(QMessageBox::No), TextId::No);
  SetButtonText(box.button(QMessageBox::Ok), TextId::OkButton);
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

std::optional<QString> InputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& answer) {
  QInputDialog box(OwnerOr(owner));
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(answer);
  if (QString ok = ButtonText(TextId::OkButton); !ok.isEmpty()) box.setOkButtonText(ok);
  if (QString cancel = ButtonText(TextId::CancelButton); !cancel.isEmpty()) box.setCancelButtonText(cancel);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

}  // namespace zentrova
