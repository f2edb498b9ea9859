/*
 * Turns the exception being handled into a number and a description, and appends each error to the
 * log as a block of CR LF lines. LogError counts the blocks. The sixth block marks the reporter
 * stopped and calls the stop handler, whose default opens the log with the desktop and ends the
 * process. WriteLog reports its own failure through LogError only for a log other than the
 * program's, after storing its trace number.
 */
#include "common/error_reporter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <system_error>

#include "common/common_traces.h"
#include "platform/desktop.h"
#include "platform/path_names.h"

namespace zentrova {

namespace fs = std::filesystem;

ErrorDescription DescribeCurrentException() {
  try {
    // The bare throw rethrows the exception in flight, so this must run inside a catch; outside
    // one it calls std::terminate. The catches go most derived first, so RunTimeError is seen
    // before std::exception.
    throw;
  } catch (const RunTimeError& e) {
    return {e.number(), e.what()};
  } catch (const std::bad_alloc&) {
    return {kOutOfMemoryError, "Out of memory"};
  } catch (const std::out_of_range&) {
    return {kSubscriptOutOfRangeError, "Subscript out of range"};
  } catch (const std::overflow_error&) {
    return {kOverflowError, "Overflow"};
  } catch (const std::system_error& e) {
    return {e.code().value(), e.code().message()};
  } catch (const std::exception& e) {
    return {kInternalError, std::string("Internal error: ") + e.what()};
  } catch (...) {
    return {kInternalError, "Internal error"};
  }
}

namespace {

bool AppendLines(const fs::path& file, std::string_view text, bool truncate) {
  std::FILE* f = std::fopen(file.c_str(), truncate ? "wb" : "ab");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The file is closed even after a short write. A failed close also counts as failure, since
  // buffered bytes are only flushed there.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string LogDateTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[96];
  std::strftime(buffer, sizeof buffer, "%x %X", &local);
  return buffer;
}

namespace {

void DefaultStop(const fs::path& logFile) {
  (void)platform::OpenWithDesktop(logFile.string());  // the program stops either way
  // std::_Exit skips atexit handlers and static destructors.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

ErrorReporter::ErrorReporter(fs::path logFile, StopHandler onStop)
    : logFile_(std::move(logFile)), onStop_(onStop ? std::move(onStop) : StopHandler(DefaultStop)) {}

void ErrorReporter::LogError(const ErrorDescription& error) {
  if (stopped_) return;
  std::string block = "<START DEBUGGING> " + LogDateTimeText() + "\r\n";
  block += "TRACKING BUG NUMBER = " + std::to_string(ProcTraceNumber) + "\r\n";
  block += std::to_string(error.number) + " " + error.description + "\r\n";
  block += "<END>\r\n \r\n";
  ++errorCount_;
  // Blocks one to five are written plainly. The sixth carries this line and is written before the
  // handler runs, so the log the handler opens already shows it.
  if (errorCount_ > 5) block += "5 BUG ERRORS => Sorry, Zentrova Stopped.\r\n";
  AppendLines(logFile_, block, false);
  if (errorCount_ > 5) {
    stopped_ = true;
    onStop_(logFile_);
  }
}

void ErrorReporter::WriteLog(std::string_view text, bool newFile, const fs::path& logPath) {
  const fs::path& target = logPath.empty() ? logFile_ : logPath;
  std::string line(text);
  line += "\r\n";
  if (AppendLines(target, line, newFile)) return;
  if (logPath.empty() || logPath == logFile_) return;
  int err = errno;
  ProcTraceNumber = kTraceWriteOtherLog;
  LogError({err, "cannot write " + target.string()});
}

}  // namespace zentrova
