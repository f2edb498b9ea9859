#include "settings/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include "common/error_reporter.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/settings_traces.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// The key of a line: the text before its first "=", or the whole line.
std::string_view LineKey(std::string_view line) {
  size_t eq = line.find('=');
  return platform::TrimBlanks(eq == std::string_view::npos ? line : line.substr(0, eq));
}

bool KeyMatches(std::string_view line, std::string_view key) {
  return platform::EqualsIgnoreCase(LineKey(line), platform::TrimBlanks(key));
}

// A key holding a line break or "=" would read back as another key: never written.
bool IsWritableKey(std::string_view key) { return key.find_first_of("\r\n=") == std::string_view::npos; }

// A line break in a value would start a line of its own: each becomes a blank.
std::string OneLineValue(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const size_t start = i;
  size_t point = std::string_view::npos;
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && point == std::string_view::npos) {
      point = i;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  // from_chars reads "." whatever the process locale says (Qt takes it from the
  // environment, and a French one would stop strtod at the point).
  double value = 0;
  auto read = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  if (read.ec == std::errc::result_out_of_range) {
    // Too large for a double: infinite, which every caller's bounds refuse; too small: 0.
    std::string_view whole = text.substr(start, std::min(point, i) - start);
    value = whole.find_first_not_of('0') != std::string_view::npos ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

int WholeNumberIn(std::string_view text, IntSetting bounds) {
  double value = std::nearbyint(LeadingNumber(text));
  // Written so that a NaN falls back too.
  if (!(value >= bounds.least && value <= bounds.most)) return bounds.fallback;
  return static_cast<int>(value);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  // Line ends are searched for (memchr), not tested byte by byte; the next LF is
  // looked for again only once it is passed, so lone CRs cost no second scan.
  size_t start = 0;
  size_t lf = std::min(text.find('\n'), text.size());
  while (start < text.size()) {
    if (lf < start) lf = std::min(text.find('\n', start), text.size());
    const size_t cr = text.substr(0, lf).find('\r', start);
    const size_t stop = std::min(cr, lf);
    lines.emplace_back(text.substr(start, stop - start));
    if (stop == text.size()) break;
    start = stop + 1;
    if (stop == cr && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

SettingsStore::SettingsStore(fs::path file, ErrorReporter* reporter) : file_(std::move(file)), reporter_(reporter) {}

void SettingsStore::LoadSettings() {
  if (reporter_) reporter_->ProcTraceNumber = kTraceLoadSettings;
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  platform::BoundedRead read = platform::ReadBoundedFile(file_, platform::FileKind::kSettings);
  if (!read) {
    if (reporter_) reporter_->LogError({EACCES, read.error});
    return;
  }
  for (auto& line : SplitLines(*read.bytes)) lines_.push_back(std::move(line));
}

std::string SettingsStore::ReadSetting(std::string_view key) const {
  if (reporter_) reporter_->ProcTraceNumber = kTraceReadSetting;
  for (const auto& line : lines_) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (KeyMatches(line, key)) return line.substr(eq + 1);
  }
  return "-1";
}

bool SettingsStore::WriteSetting(std::string_view key, std::string_view value) {
  if (reporter_) reporter_->ProcTraceNumber = kTraceWriteSetting;
  writeFailure_ = {};
  if (!IsWritableKey(key)) {
    writeFailure_ = platform::KindFailure(platform::FailureKind::Write, file_.string(), EINVAL).failure;
    return false;
  }
  std::string newLine = std::string(key) + "=" + OneLineValue(value);
  std::vector<std::string> lines;
  std::error_code ec;
  if (fs::exists(file_, ec)) {
    // The file, not memory, is the base: changes made by others are kept.
    platform::BoundedRead read = platform::ReadBoundedFile(file_, platform::FileKind::kSettings);
    if (!read) {
      fault_.Log(reporter_, {EACCES, read.error}, read.failure);
      writeFailure_ = std::move(read.failure);
      return false;
    }
    lines = SplitLines(*read.bytes);
  }
  bool replaced = false;
  for (auto& line : lines) {
    if (KeyMatches(line, key)) {
      line = newLine;
      replaced = true;
      break;
    }
  }
  if (!replaced) lines.push_back(newLine);
  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += "\r\n";
  }
  platform::PlatformResult written = platform::WriteFileAtomically(file_, content);
  if (!written) {
    fault_.Log(reporter_, {EIO, written.error}, written.failure);
    writeFailure_ = std::move(written.failure);
    return false;
  }
  fault_.Clear();
  lines_ = std::move(lines);
  return true;
}

}  // namespace zentrova
