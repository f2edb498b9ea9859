#pragma once
// Plico's request: one line "zip path>file pattern" (or "," when the line
// holds no ">"), optionally in double quotes and optionally followed by "|", which
// asks for a result file. The request comes from the command line, or, when that
// is empty, from the first line of "plico.todo.tmp" in the program folder; the
// result goes to "plico.feedback.tmp" there. Nothing is shown to anyone.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

struct ZipToolRequest {
  bool valid = false;     // a separator was found
  bool feedback = false;  // the line ended with "|"
  std::string zipPath;
  std::string fileSpec;
};

// Reads a request line (already trimmed or not).
ZipToolRequest ParseZipToolRequest(std::string_view line);

// Blanks, tabs and line ends removed at both ends of a request or one of its halves.
std::string TrimRequestBlanks(std::string_view text);

struct [[nodiscard]] PlicoOutcome {
  bool hadRequest = false;
  bool succeeded = false;
  bool keptOld = false;  // an archive with other bytes stood at the path: it went to the trash
  int64_t entries = 0;
  std::string error;  // why the request failed, for the standard error stream; never empty then
  // Beside a written archive, what else is worth knowing: where the trash put the
  // older one when it had to copy it, a folder that could not be synced.
  std::string note;
};

// Plico's first argument, on its own, asks for the archive on the disk (synced)
// before Plico answers. Without it an archive written over one that stood there
// is synced all the same, and a new archive is left to the system's writeback,
// as zip leaves it.
inline constexpr std::string_view kSyncOption = "--sync";

// One run of Plico: `commandLine` is the text after the program's name (and
// after kSyncOption); `programFolder` holds the request and result files. An
// empty `programFolder` (it cannot be found) touches neither: the run fails
// unless the command line holds a request that asks for no result file. When
// the archive is synced (`syncAsked`, or an archive stood at its path), its bytes
// are on the disk before the result file and the outcome say it was written, and
// a sync of them that fails fails the run, the older archive left as it was. Once
// the archive stands under its name the run succeeded: a folder that cannot be
// synced after is told in the note. It starts by clearing what finished runs left
// (ClearFinishedRuns), so no file is listed before. Once `stop` (when given) is
// set, the run fails as soon as it can, leaving nothing of its own: no part of
// the archive and no record (what Plico's stop signals set).
PlicoOutcome RunPlico(std::string_view commandLine, const std::filesystem::path& programFolder, bool syncAsked = false,
                      const std::atomic<bool>* stop = nullptr);

// The note Plico writes on its standard error (after "Plico: ") when the archive
// took the place of one with other bytes, which went to the trash.
inline constexpr std::string_view kOlderArchiveInTrash = "the archive that stood there is in the trash";

// The line of the result file for an outcome (with its CR LF).
std::string FeedbackLine(const PlicoOutcome& outcome);

}  // namespace zentrova
