/*
 * Keeps one operation's position, maximum and cancel flag; Tick advances the position and calls
 * the yield hook only once the interval has passed since the last call, a timer that YieldNow also
 * resets.
 */
#include "platform/progress.h"

namespace zentrova::platform {

void Progress::Begin(int64_t maximum) {
  CancelRequested = false;
  ProgressValue = 0;
  ProgressMax = maximum;
}

void Progress::SetYieldHook(YieldHook hook, std::chrono::milliseconds interval) {
  hook_ = std::move(hook);
  interval_ = interval;
}

bool Progress::Tick(int64_t items) {
  ProgressValue += items;
  if (hook_) {
    auto now = std::chrono::steady_clock::now();
    if (now - lastYield_ >= interval_) {
      lastYield_ = now;
      hook_();
    }
  }
  return !CancelRequested;
}

void Progress::YieldNow() {
  if (!hook_) return;
  lastYield_ = std::chrono::steady_clock::now();
  hook_();
}

int Progress::Percent(int64_t value, int64_t maximum) {
  if (maximum < 1) return 0;
  if (value <= 0) return 1;
  if (value >= maximum) return 100;
  // Multiplied in 128 bits so byte counts near the 64-bit limit cannot overflow; 5 of 1000 gives 0
  // here and is raised to 1.
  int64_t p = static_cast<int64_t>(static_cast<__int128>(value) * 100 / maximum);
  if (p < 1) return 1;
  return p > 100 ? 100 : static_cast<int>(p);
}

}  // namespace zentrova::platform
