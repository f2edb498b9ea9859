/*
 * Runs the user's MAME program with a single option and collects its standard output in a file:
 * "-help" for the version banner, and list options whose output goes into a descriptor the caller
 * already holds open. Both paths build the request through MameRequest and then wait in
 * platform::RunAndWait, which consults the poll callback while MAME runs. ReadMameVersionBanner
 * goes on to read the file after any outcome except a failed start or a cancel. RunMameList treats
 * any unsuccessful end, or an empty file, as a failure with a reason.
 */
#include "maintenance/mame_runs.h"

#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"
#include "platform/regular_file.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// The working folder is set only when the path has a parent, so a bare program name keeps the
// request's default folder.
platform::ProcessRequest MameRequest(const fs::path& mame, const std::string& option) {
  platform::ProcessRequest request;
  request.program = mame.string();
  request.arguments = {option};
  // MAME looks for its ini and plugins from its working folder; its own folder is the natural one.
  if (mame.has_parent_path()) request.workingFolder = mame.parent_path();
  return request;
}

}  // namespace

std::optional<std::string> ReadMameVersionBanner(const fs::path& mame, const fs::path& helpFile,
                                                 const std::function<bool()>& poll, std::string* error) {
  platform::ProcessRequest request = MameRequest(mame, "-help");
  request.outputFile = helpFile;
  platform::ProcessResult result = platform::RunAndWait(request, poll);
  // Only a failed start or a cancel stops here; a non-zero exit or a crash still goes on to read
  // whatever MAME wrote into the help file.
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
  // Only the text before the first CR or LF is split. For example, "ABC\r\nrest" gives
  // find_first_of 3 and substr "ABC"; with no line end, npos keeps the whole text.
  auto lines = SplitLines(bytes->substr(0, bytes->find_first_of("\r\n")));
  // Output that begins with a line end cuts to an empty string, so it counts as having no banner.
  if (lines.empty() || lines[0].empty()) {
    if (error) *error = "MAME's help text has no banner line";
    return std::nullopt;
  }
  return lines[0];
}

MameRun RunMameList(const fs::path& mame, const std::string& option, int listFile, const std::function<bool()>& poll) {
  MameRun run;
  platform::ProcessRequest request = MameRequest(mame, option);
  request.outputDescriptor = listFile;
  platform::ProcessResult result = platform::RunAndWait(request, poll);
  if (!result.Succeeded()) {
    run.error = "MAME " + option + ": " + result.error;
    return run;
  }
  // fstat measures what MAME wrote through the open descriptor, without reopening the file by
  // name; a failed fstat counts the same as a size of zero.
  struct stat written {};
  if (::fstat(listFile, &written) != 0 || written.st_size == 0) {
    run.error = "MAME " + option + " gave nothing";
    return run;
  }
  run.ok = true;
  return run;
}

}  // namespace zentrova
