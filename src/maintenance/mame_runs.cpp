#include "maintenance/mame_runs.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"
#include "platform/regular_file.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

platform::ProcessResult Run(const fs::path& mame, const std::string& option, const fs::path& output,
                            const std::function<bool()>& poll) {
  platform::ProcessRequest request;
  request.program = mame.string();
  request.arguments = {option};
  request.outputFile = output;
  // MAME looks for its ini and plugins from its working folder; its own folder is the natural one.
  if (mame.has_parent_path()) request.workingFolder = mame.parent_path();
  return platform::RunAndWait(request, poll);
}

}  // namespace

std::optional<std::string> ReadMameVersionBanner(const fs::path& mame, const fs::path& helpFile,
                                                 const std::function<bool()>& poll, std::string* error) {
  platform::ProcessResult result = Run(mame, "-help", helpFile, poll);
  if (result.outcome == platform::ProcessResult::Outcome::StartFailed ||
      result.outcome == platform::ProcessResult::Outcome::Cancelled) {
    if (error) *error = result.error;
    return std::nullopt;
  }
  platform::BoundedRead read = platform::ReadBoundedFile(helpFile, platform::FileKind::kProgramOutput);
  if (!read) {
    if (error) *error = "MAME's help text cannot be read: " + read.error;
    return std::nullopt;
  }
  const std::optional<std::string>& bytes = read.bytes;
  if (bytes->empty()) {
    if (error) *error = "MAME printed nothing for -help";
    return std::nullopt;
  }
  auto lines = SplitLines(bytes->substr(0, bytes->find_first_of("\r\n")));
  if (lines.empty() || lines[0].empty()) {
    if (error) *error = "MAME's help text has no banner line";
    return std::nullopt;
  }
  return lines[0];
}

MameRun RunMameList(const fs::path& mame, const std::string& option, const fs::path& listFile,
                    const std::function<bool()>& poll) {
  MameRun run;
  platform::ProcessResult result = Run(mame, option, listFile, poll);
  if (!result.Succeeded()) {
    run.error = "MAME " + option + ": " + result.error;
    return run;
  }
  std::error_code ec;
  auto size = fs::file_size(listFile, ec);
  if (ec || size == 0) {
    run.error = "MAME " + option + " gave nothing";
    return run;
  }
  run.ok = true;
  return run;
}

}  // namespace zentrova
