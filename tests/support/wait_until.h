#pragma once
// How a test waits for another process or a window: until a sign of the state
// it needs holds (a file, a line, a window), within a generous limit, never for
// a fixed time. A loaded machine only makes the wait longer.
#include <chrono>
#include <thread>

namespace zentrova::testing {

// The limit that no sign of a healthy run comes near, even on a loaded machine.
inline constexpr std::chrono::milliseconds kSignLimit = std::chrono::seconds(60);

// Checks `holds` until it is true (true) or `limit` is up (false), resting
// between checks.
template <class Sign>
bool WaitUntil(Sign holds, std::chrono::milliseconds limit = kSignLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= end) return holds();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace zentrova::testing
