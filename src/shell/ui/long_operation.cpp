/*
 * Implements the long-operation guard: the constructor counts it as running, disables its owner
 * and filters away its close, begins the shared progress with an event-turning yield hook, and
 * shows the progress window. The destructor undoes these steps in reverse.
 */
#include "shell/ui/long_operation.h"

#include <QCoreApplication>
#include <QEvent>

#include "shell/shell_state.h"
#include "shell/ui/progress_window.h"

namespace zentrova {

namespace {

int g_running = 0;

// Refuses the close of the window whose operation runs.
class CloseRefuser : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      // Ignored and consumed, so the window neither closes nor sees the close.
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

LongOperation::LongOperation(ShellState& shell, QWidget* owner, std::string_view text, int64_t maximum)
    : shell_(shell), owner_(owner) {
  ++g_running;
  if (owner) {
    ownerWasEnabled_ = owner->isEnabled();
    owner->setEnabled(false);
    closeGuard_ = new CloseRefuser(owner);
    owner->installEventFilter(closeGuard_);
  }
  shell_.progress.Begin(maximum);
  shell_.progress.SetYieldHook([] { QCoreApplication::processEvents(); });
  ProgressWindow::Show(shell_, text);
  shell_.progress.YieldNow();
}

LongOperation::~LongOperation() {
  ProgressWindow::Unload();
  shell_.progress.SetYieldHook({});
  // owner_ is a QPointer: if the owner was destroyed during the run, nothing is restored, and the
  // close guard, its child, went with it.
  if (owner_) {
    owner_->removeEventFilter(closeGuard_);
    delete closeGuard_;
    owner_->setEnabled(ownerWasEnabled_);
  }
  --g_running;
}

Progress& LongOperation::progress() { return shell_.progress; }

bool LongOperation::Cancelled() const { return shell_.progress.CancelRequested; }

bool LongOperation::Running() { return g_running > 0; }

}  // namespace zentrova
