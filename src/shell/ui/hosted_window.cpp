#include "shell/ui/hosted_window.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <vector>

#include "shell/ui/window_placement.h"

namespace zentrova {

namespace {

// Keeps a hosted window and its sub-window together: hidden, shown and closed as
// one, the window's own place read as the sub-window's while it closes.
class HostedWindow : public QObject {
 public:
  HostedWindow(QMdiSubWindow* frame, QPoint asked, QPoint placed)
      : QObject(frame), frame_(frame), asked_(asked), placed_(placed) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    // Null also while the sub-window is being destroyed with its window.
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(frame_.data());
    if (!window || !frame) return false;
    switch (event->type()) {
      case QEvent::HideToParent:
        frame->hide();
        return false;
      case QEvent::ShowToParent:
        if (!frame->isVisible()) frame->show();
        return false;
      case QEvent::Close:
        return CloseWithFramePlace(window, frame, event);
      case QEvent::EnabledChange:
        KeepInFrontWhileBusy(window, frame);
        return false;
      default:
        return false;
    }
  }

 private:
  // The window saves x() and y() as it closes: for that moment they are the
  // sub-window's place in the workspace (or the place asked for, when the user
  // left the window where the host put it).
  bool CloseWithFramePlace(QWidget* window, QMdiSubWindow* frame, QEvent* event) {
    const QPoint inside = window->pos();
    window->move(frame->pos() == placed_ ? asked_ : frame->pos());
    static_cast<QObject*>(window)->event(event);
    if (!event->isAccepted()) window->move(inside);
    return true;
  }

  // A long operation disables its window, which takes the keyboard focus out of
  // it; the frame, activated again (after a question closed just before the run,
  // or a window the run opened), would hand the focus to the next window of the
  // workspace and bring that one up over the window at work. The sub-window
  // keeps the focus while its window is busy. When the operation ends, the
  // window in front before it is put back in front, its focus with it, unless
  // the operation opened a window of its own (a game sheet): that one stays in front.
  void KeepInFrontWhileBusy(QWidget* window, QMdiSubWindow* frame) {
    QMdiArea* area = frame->mdiArea();
    if (!area) return;
    if (!window->isEnabled()) {
      frontWhenDisabled_ = area->activeSubWindow() == frame;
      openWhenDisabled_.clear();
      for (QMdiSubWindow* open : area->subWindowList())
        if (open->isVisible()) openWhenDisabled_.emplace_back(open);
      if (frontWhenDisabled_) {
        // Only a focus that was the window's, or none, moves to the sub-window.
        QWidget* focus = area->window()->focusWidget();
        if (!focus || frame->isAncestorOf(focus)) frame->setFocus();
      }
      return;
    }
    if (!frontWhenDisabled_ || !frame->isVisible()) return;
    frontWhenDisabled_ = false;
    if (OpenedSinceDisabled(area->activeSubWindow())) return;
    area->setActiveSubWindow(frame);
    QWidget* focus = window->focusWidget();
    (focus && focus->isEnabled() ? focus : window)->setFocus();
  }

  bool OpenedSinceDisabled(QMdiSubWindow* active) const {
    if (!active || !active->isVisible()) return false;
    for (const QPointer<QMdiSubWindow>& open : openWhenDisabled_)
      if (open == active) return false;
    return true;
  }

  QPointer<QObject> frame_;
  QPoint asked_;
  QPoint placed_;
  bool frontWhenDisabled_ = false;
  std::vector<QPointer<QMdiSubWindow>> openWhenDisabled_;
};

// What a sub-window adds around its window: borders and the title bar.
QSize FrameExtra(QWidget* frameOrWorkspace) {
  QStyle* style = frameOrWorkspace->style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frameOrWorkspace);
  QStyleOptionTitleBar title;
  title.initFrom(frameOrWorkspace);
  return QSize(2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, &title, frameOrWorkspace) + border);
}

QMdiSubWindow* SubWindowAround(const QWidget* window) {
  return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

}  // namespace

QSize WorkspaceSize(QMdiArea* workspace) {
  QWidget* top = workspace->window();
  if (top->isVisible()) return workspace->contentsRect().size();
  if (top->layout()) top->layout()->activate();
  QSize inside = workspace->contentsRect().size();
  // A frame about to open maximised: its workspace will take the screen, less
  // the frame's menu bar and the window manager's title bar.
  if (top->isMaximized() && top->screen()) {
    const QSize chrome = top->size() - inside + QSize(0, kUnframedTitleBar);
    inside = top->screen()->availableGeometry().size() - chrome;
  }
  return inside;
}

QMdiArea* WorkspaceFor(const QWidget* form) {
  if (!form) return nullptr;
  if (QMdiSubWindow* frame = SubWindowAround(form)) return frame->mdiArea();
  if (!form->isWindow() || form->windowType() != Qt::Window) return nullptr;
  auto* owner = qobject_cast<QMainWindow*>(form->parentWidget());
  return owner ? qobject_cast<QMdiArea*>(owner->centralWidget()) : nullptr;
}

QMdiSubWindow* HostInWorkspace(QMdiArea* workspace, QWidget* window) {
  const QPoint asked = window->pos();
  const QSize content = window->size();
  const bool fixedSize = window->minimumSize() == window->maximumSize();
  Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  if (!fixedSize) flags |= Qt::WindowMaximizeButtonHint;
  QMdiSubWindow* frame = workspace->addSubWindow(window, flags);
  frame->setObjectName(window->objectName() + "Frame");
  frame->setAttribute(Qt::WA_DeleteOnClose);
  const QRect inside(QPoint(0, 0), WorkspaceSize(workspace));
  const QSize extra = FrameExtra(frame);
  const QRect placed = PlaceInView(QRect(asked, content + extra), inside);
  frame->resize(placed.size().expandedTo(window->minimumSize() + extra));
  // A window that cannot shrink that far keeps its title bar in view.
  frame->move(PlaceInView(QRect(placed.topLeft(), frame->size()), inside).topLeft());
  window->installEventFilter(new HostedWindow(frame, asked, frame->pos()));
  // A window that closes for good takes its sub-window with it.
  QObject::connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
  return frame;
}

QSize HostedSize(QWidget* form) {
  if (QMdiSubWindow* frame = SubWindowAround(form)) return frame->size();
  QMdiArea* space = WorkspaceFor(form);
  return space ? form->size() + FrameExtra(space) : form->frameGeometry().size();
}

QWidget* WindowFrame(QWidget* window) {
  QMdiSubWindow* frame = SubWindowAround(window);
  return frame ? frame : window;
}

void BringToFront(QWidget* window) {
  if (!window) return;
  QMdiSubWindow* frame = SubWindowAround(window);
  QWidget* shown = frame ? static_cast<QWidget*>(frame) : window;
  if (shown->isMinimized()) shown->showNormal();
  window->show();
  shown->show();
  shown->raise();
  if (frame && frame->mdiArea()) {
    // The workspace may have shrunk since the window was last shown.
    QMdiArea* area = frame->mdiArea();
    const QRect inView = PlaceInView(frame->geometry(), QRect(QPoint(0, 0), WorkspaceSize(area)));
    if (inView.topLeft() != frame->pos()) frame->move(inView.topLeft());
    area->setActiveSubWindow(frame);
  }
  window->activateWindow();
}

}  // namespace zentrova
