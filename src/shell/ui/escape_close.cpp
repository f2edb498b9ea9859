#include "shell/ui/escape_close.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zentrova {

namespace {

// Sees the key after the control with the focus has passed it on, so a control
// that uses Escape (an open list, an edit that undoes) keeps it.
class EscapeCloser : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* window = qobject_cast<QWidget*>(watched);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !window) return false;
    if (window->property(kOwnEscape).toBool()) return false;
    window->close();
    return true;
  }
};

}  // namespace

void CloseOnEscape(QWidget* window) {
  if (!window || qobject_cast<QDialog*>(window) || window->property("escapeCloser").toBool()) return;
  window->setProperty("escapeCloser", true);
  window->installEventFilter(new EscapeCloser(window));
}

}  // namespace zentrova
