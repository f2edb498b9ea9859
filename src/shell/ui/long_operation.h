#pragma once
// One long operation, run inside the handler that started it. For its lifetime:
// the starting window is disabled and refuses to close, the progress object is
// reset (cancel cleared, position 0, the given maximum), the progress window
// shows `text`, and the progress object's yield hook turns the event loop (at
// most every few tens of milliseconds). The destructor undoes all of it. Only one
// runs at a time: callers check Running() before they start one.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "platform/progress.h"

namespace zentrova {

struct ShellState;

class LongOperation {
 public:
  LongOperation(ShellState& shell, QWidget* owner, std::string_view text, int64_t maximum = 0);
  ~LongOperation();
  LongOperation(const LongOperation&) = delete;
  LongOperation& operator=(const LongOperation&) = delete;

  Progress& progress();
  bool Cancelled() const;

  static bool Running();

 private:
  ShellState& shell_;
  QPointer<QWidget> owner_;
  QObject* closeGuard_ = nullptr;
  bool ownerWasEnabled_ = true;
};

}  // namespace zentrova
