#pragma once
// The state of the one long operation that runs at a time: its position, the
// position that means 100 %, and the cancel flag that the progress window sets.
// Engine loops call Tick() after each item; it gives the window a turn at most
// every few tens of milliseconds, so a 45,000-item loop costs a few hundred turns.
#include <chrono>
#include <cstdint>
#include <functional>

namespace zentrova::platform {

class Progress {
 public:
  using YieldHook = std::function<void()>;

  // Position and maximum are 64-bit: byte counts of large files fit.
  int64_t ProgressValue = 0;
  int64_t ProgressMax = 0;  // below 1: no percentage is known
  bool CancelRequested = false;

  // Starts an operation: cancel cleared, position 0, maximum as given.
  void Begin(int64_t maximum = 0);

  // The window code's hook that turns the event loop; none in tests or tools.
  void SetYieldHook(YieldHook hook, std::chrono::milliseconds interval = std::chrono::milliseconds(30));

  // After an item: advances by `items`, yields when the interval has passed, and
  // returns true while the operation may go on (false once cancelled).
  bool Tick(int64_t items = 1);

  // Yields at once (before a long step, or to show a new text).
  void YieldNow();

  // Percentage for the progress picture: 0 when no maximum is known, else the
  // whole part of value * 100 / max, limited to 1..100.
  static int Percent(int64_t value, int64_t maximum);

 private:
  YieldHook hook_;
  std::chrono::milliseconds interval_{30};
  std::chrono::steady_clock::time_point lastYield_{};
};

}  // namespace zentrova::platform

namespace zentrova {
// Every subsystem takes one; the name reads the same everywhere.
using platform::Progress;
}  // namespace zentrova
