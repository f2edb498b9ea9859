#pragma once
// The settings file "Zentrova.inf": one "key=value" line per setting, kept in
// file order. Keys match whole, ignoring case and blanks around them; "-1" is the
// answer for a missing key. Reads answer from memory; each write rewrites the
// whole file from what is on disk, atomically, so no other line is ever lost.
#include <charconv>
#include <climits>
#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/lasting_fault.h"
#include "platform/platform_result.h"

namespace zentrova {

// The leading number of a text, as callers read numeric settings: blanks skipped,
// an optional sign, digits and one decimal point, the same under every locale;
// "12px" gives 12, "7.6" gives 7.6, "abc" gives 0, a number too large for a
// double gives an infinite one.
double LeadingNumber(std::string_view text);

// What an integer setting may hold, and what stands for it when the stored text
// is no number within that: a setting edited by hand or damaged must neither
// overflow an int nor pass a bound the caller relies on.
struct IntSetting {
  int least;
  int most;
  int fallback;  // for a number outside least..most (too large for an int included)
};
// A window's place or size in twips, far past any screen either way; -1 is "not set".
inline constexpr IntSetting kTwipsSetting{-10'000'000, 10'000'000, -1};
// Any int; a number too large for one reads as a missing setting.
inline constexpr IntSetting kAnyIntSetting{INT_MIN, INT_MAX, -1};

// The leading number of `text` (LeadingNumber) rounded to a whole number, half
// to even, when it lies within the bounds; otherwise the fallback.
[[nodiscard]] int WholeNumberIn(std::string_view text, IntSetting bounds);

class SettingsStore {
 public:
  // `reporter` may be null (tools and tests); errors are then only returned.
  SettingsStore(std::filesystem::path file, ErrorReporter* reporter);

  // Appends the lines of the file to memory; a missing file adds nothing.
  // Lines may end with CR LF, LF or CR.
  void LoadSettings();

  // The text after the first "=" of the first line whose key matches, or "-1".
  std::string ReadSetting(std::string_view key) const;
  // ReadSetting as a number (LeadingNumber), so a missing key reads -1.
  double ReadNumber(std::string_view key) const { return LeadingNumber(ReadSetting(key)); }
  // ReadSetting as a whole number within `bounds` (WholeNumberIn); a missing key
  // reads -1 when -1 is within them, else the fallback.
  [[nodiscard]] int ReadInt(std::string_view key, IntSetting bounds) const {
    return WholeNumberIn(ReadSetting(key), bounds);
  }

  // Sets the first line with that key (a line that is only the key counts) to
  // "key=value", or appends it; true when the file was written. A key holding a
  // CR, LF or "=" is refused (false, nothing written); a CR or LF in the value
  // is written as a blank, so no value ever adds a line of its own. Why a write
  // failed is kept for WriteFailure. A file that cannot be read or written is
  // logged once while the same fault lasts (LastingFault): a full disk is one
  // fault, not one for each window that keeps its place, so it never reaches the
  // sixth-error stop alone; a different fault is logged anew.
  bool WriteSetting(std::string_view key, std::string_view value);
  bool WriteSetting(std::string_view key, const char* value) { return WriteSetting(key, std::string_view(value)); }
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) bool WriteSetting(std::string_view key, T value) {
    char digits[24];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    return WriteSetting(key, std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
  }
  bool WriteSetting(std::string_view key, bool) = delete;

  // Why the latest WriteSetting returned false (the file unread or unwritten,
  // the key refused), for a window to word; empty once a later one succeeded.
  const platform::PlatformFailure& WriteFailure() const { return writeFailure_; }

  const std::vector<std::string>& SettingsLines() const { return lines_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  ErrorReporter* reporter_;
  std::vector<std::string> lines_;
  platform::PlatformFailure writeFailure_;
  LastingFault fault_;  // why the file cannot be written, while that lasts
};

// Splits text into lines at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zentrova
