#pragma once
// Run-time errors of the main program are reported one way: the failing
// procedure's guard writes a five-line block into the log, naming the procedure by
// the trace number it stored on entry. The sixth block of a run stops the program.
// Malformed input files are results of their parsers, never errors here.
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace zentrova {

// The error numbers the log writes before a description; stored logs and the
// users who read them know these values.
inline constexpr int kOverflowError = 6;
inline constexpr int kOutOfMemoryError = 7;
inline constexpr int kSubscriptOutOfRangeError = 9;
inline constexpr int kInternalError = 51;
inline constexpr int kFileNotFoundError = 53;
// A file that cannot be read or written ("Path/File access error").
inline constexpr int kFileAccessError = 75;

// A run-time error with the number and description the log shows.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

struct ErrorDescription {
  int number = 0;
  std::string description;
};

// Number and description of the exception now being handled (call inside catch).
// Allocation failures are 7 "Out of memory", range errors 9 "Subscript out of
// range", overflows 6 "Overflow", system errors their errno text.
ErrorDescription DescribeCurrentException();

// The current date and time as the logs write them (the system's formats).
std::string LogDateTimeText();

class ErrorReporter {
 public:
  // Called after the sixth block was written: shows the log and ends the run.
  using StopHandler = std::function<void(const std::filesystem::path& logFile)>;

  // `logFile` is the program's log ("Zentrova.log.txt" in the program folder).
  // The default stop handler opens the log with the desktop and exits at once.
  explicit ErrorReporter(std::filesystem::path logFile, StopHandler onStop = {});

  // Number of the procedure now running; each guarded procedure stores its own.
  int ProcTraceNumber = 0;
  int ErrorCount() const { return errorCount_; }
  const std::filesystem::path& logFile() const { return logFile_; }

  // Appends the five-line block for `error`, counts it, and stops the program on
  // the sixth. A log that cannot be written loses the block, nothing more.
  void LogError(const ErrorDescription& error);
  // The same for the exception being handled (call inside catch).
  void LogCurrentError() { LogError(DescribeCurrentException()); }

  // Appends `text` as one line (CR LF) to `logPath`, or to the program's log when
  // it is empty; with `newFile` the file holds only this line afterwards. A failed
  // write to another log is a run-time error; to the program's log it is lost.
  void WriteLog(std::string_view text, bool newFile = false, const std::filesystem::path& logPath = {});

  // Runs `body` as a procedure with trace number `trace`: a run-time error is
  // logged and the procedure's default result (or `fallback`) comes back.
  template <class F, class R = std::invoke_result_t<F>>
  R Guard(int trace, F&& body, R fallback = R{}) requires(!std::is_void_v<R>) {
    ProcTraceNumber = trace;
    try {
      return body();
    } catch (...) {
      LogCurrentError();
      return fallback;
    }
  }
  template <class F>
  void GuardVoid(int trace, F&& body) {
    ProcTraceNumber = trace;
    try {
      body();
    } catch (...) {
      LogCurrentError();
    }
  }

 private:
  std::filesystem::path logFile_;
  StopHandler onStop_;
  int errorCount_ = 0;
  bool stopped_ = false;
};

}  // namespace zentrova
