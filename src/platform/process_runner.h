#pragma once
// Outside programs (MAME, the zip tool, the viewer, the desktop opener) start with
// an argument list, never through a shell, so no name taken from data can change
// what runs. Start failures and exit codes are told apart.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_result.h"

namespace zentrova::platform {

struct ProcessRequest {
  // A name without "/" is looked up on PATH.
  std::string program;
  std::vector<std::string> arguments;
  // When set, the program's standard output goes into this file (created or
  // emptied first); otherwise it is discarded.
  std::filesystem::path outputFile;
  // Empty keeps the caller's current folder.
  std::filesystem::path workingFolder;
  // When set, what the program writes on its standard error is kept for the
  // result's errorOutput (its reason when it fails); otherwise it goes where
  // this program's own does.
  bool keepErrorOutput = false;
  // When not -1, the program's standard output goes into this open file, at
  // its offset (outputFile is then not used): for a file the caller made
  // itself, known before the program writes a byte into it. The caller keeps
  // it open until the run ends.
  int outputDescriptor = -1;
};

// The most of a program's standard error that a result keeps: a reason, not a log.
inline constexpr size_t kKeptErrorOutput = 4096;

struct [[nodiscard]] ProcessResult {
  enum class [[nodiscard]] Outcome{Exited, Signalled, StartFailed, Cancelled};
  Outcome outcome = Outcome::StartFailed;
  int exitCode = 0;   // valid for Exited
  int signal = 0;     // valid for Signalled
  std::string error;  // what went wrong, in English for the log; empty for a clean exit
  // Why, as a kind with its values, for the windows: a start that failed, a
  // program stopped by a signal, or one whose end was lost track of (Signalled,
  // no signal). Empty for an exit or a cancel.
  PlatformFailure failure;
  // With keepErrorOutput: the first kKeptErrorOutput bytes the program wrote on
  // its standard error, as it wrote them (all but StartFailed results).
  std::string errorOutput;

  bool Succeeded() const { return outcome == Outcome::Exited && exitCode == 0; }
};

// Starts the program and waits for its end, calling `poll` about every
// `pollInterval` while it runs (the window code turns its event loop there).
// When `poll` returns false the program is asked to stop (SIGTERM, then SIGKILL
// after two seconds) and the result is Cancelled.
[[nodiscard]] ProcessResult RunAndWait(const ProcessRequest& request, const std::function<bool()>& poll = {},
                                       std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));

// Starts the program without waiting; succeeds once it started. The program is
// not left a child of this process: when it ends the system reaps it, so a closed
// viewer or opener never stays behind as a zombie.
PlatformResult StartDetached(const ProcessRequest& request);

// Full path of `program` on PATH (or as given when it holds "/"), when it is an
// executable file; empty otherwise.
[[nodiscard]] std::filesystem::path FindExecutable(const std::string& program);

}  // namespace zentrova::platform
