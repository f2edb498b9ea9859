#pragma once
// Small pieces that the search window and the game sheet share.
#include <string_view>

class QWidget;

namespace zentrova {

class SettingsStore;

// Counts the handler that is running, so its window refuses to close meanwhile.
class BusyScope {
 public:
  explicit BusyScope(int& counter) : counter_(counter) { ++counter_; }
  ~BusyScope() { --counter_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& counter_;
};

// Moves `form` to the top and left kept (in twips) under `name` + "Top" and
// `name` + "Left"; a value that is not above -1 leaves that side as it is.
void MoveToSavedPlace(QWidget* form, const SettingsStore& settings, std::string_view name);
// Keeps the form's top and left under the same keys.
void SavePlace(const QWidget* form, SettingsStore& settings, std::string_view name);

}  // namespace zentrova
