/*
 * Runs one Plico request from start to end. It clears what finished runs left and removes any old
 * result file. It takes the request from the command line or else from the first line of the
 * request file, and parses it into an archive path and a file pattern. It gathers the files with a
 * ZipWriter, drops the archive itself, then checks the request in a fixed order before anything is
 * written. The result line is written only when the request asked for it. The request file is
 * removed at the end.
 */
#include "ziptool/plico_request.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/program_file.h"
#include "platform/regular_file.h"
#include "platform/run_record_sweep.h"
#include "zip/duplicate_names.h"
#include "zip/zip_writer.h"
#include "ziptool/plico_safety.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRequestFile = "plico.todo.tmp";
constexpr const char* kResultFile = "plico.feedback.tmp";

bool IsFile(const fs::path& path) {
  struct stat st {};
  // stat follows links, and anything that is not a folder counts, not just regular files.
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Only for the tool's own request and result files in its own folder.
void DeleteQuietly(const fs::path& path) {
  // Called only when something that is not a folder stands at the path.
  if (IsFile(path)) (void)platform::DeletePermanently(path);  // errors are passed over
}

// Synced when asked, or when it is written over an archive that stood there.
platform::Durability ArchiveDurability(std::string_view zipPath, bool syncAsked) {
  struct stat st {};
  // lstat, so any entry at the path, even a dangling link, counts as an archive standing there.
  const bool overOne = ::lstat(platform::ToForwardSlashes(zipPath).c_str(), &st) == 0;
  return syncAsked || overOne ? platform::Durability::kSyncOnCommit : platform::Durability::kLeftToSystem;
}

std::string FirstLine(std::string_view text) {
  // "a.zip>x\r\nmore" gives "a.zip>x"; text with no line end is kept whole.
  size_t end = text.find_first_of("\r\n");
  return std::string(end == std::string_view::npos ? text : text.substr(0, end));
}

}  // namespace

std::string TrimRequestBlanks(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  // Text made only of blanks gives "".
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

ZipToolRequest ParseZipToolRequest(std::string_view line) {
  ZipToolRequest request;
  std::string text = TrimRequestBlanks(line);
  // The "|" is taken off before the quotes. Example: "\"a.zip>*.txt\"|" sets feedback and leaves
  // "a.zip>*.txt".
  if (!text.empty() && text.back() == '|') {
    request.feedback = true;
    text.pop_back();
    text = TrimRequestBlanks(text);
  }
  // One quote at each end at most, the opening one first: a "|" must follow the closing quote.
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  // ">" wins wherever it is: "a,b.zip>x" splits at ">"; "," is used only when there is no ">".
  size_t separator = text.find('>');
  if (separator == std::string::npos) separator = text.find(',');
  // No separator: the request stays invalid and both halves are empty.
  if (separator == std::string::npos) return request;
  request.valid = true;
  request.zipPath = TrimRequestBlanks(std::string_view(text).substr(0, separator));
  // " a.zip > *.txt" gives "a.zip" and "*.txt". An empty half still leaves the request valid; an
  // empty archive path fails later.
  request.fileSpec = TrimRequestBlanks(std::string_view(text).substr(separator + 1));
  return request;
}

std::string FeedbackLine(const PlicoOutcome& outcome) {
  // Three entries give "OK - 3 files.\r\n".
  if (outcome.succeeded) return "OK - " + std::to_string(outcome.entries) + " files.\r\n";
  return "CANCEL - Zip error.\r\n";
}

PlicoOutcome RunPlico(std::string_view commandLine, const fs::path& programFolder, bool syncAsked,
                      const std::atomic<bool>* stop) {
  // As it starts, and so before any file is listed: what killed runs left goes.
  (void)platform::ClearFinishedRuns(stop);
  // Without its folder there is no request file to read and no result file to
  // write: a request on the command line that asks for no result is all it does.
  const bool ownFolder = !programFolder.empty();
  fs::path resultFile = ownFolder ? platform::ResolveCaseInsensitive(programFolder, kResultFile) : fs::path();
  fs::path requestFile = ownFolder ? platform::ResolveCaseInsensitive(programFolder, kRequestFile) : fs::path();
  // Removed at the start, so an old result is never read as this run's.
  if (ownFolder) DeleteQuietly(resultFile);

  PlicoOutcome outcome;
  std::string line = TrimRequestBlanks(commandLine);
  // The request file is read only when the command line holds no request.
  if (line.empty() && ownFolder && IsFile(requestFile)) {
    if (auto bytes = platform::ReadBoundedFile(requestFile, platform::FileKind::kSettings).bytes)
      line = TrimRequestBlanks(FirstLine(*bytes));
  }
  // Without the program folder, every run counts as a request, even one with an empty line.
  if (!line.empty() || !ownFolder) {
    outcome.hadRequest = true;
    ZipToolRequest request = ParseZipToolRequest(line);
    try {
      if (!ownFolder && (line.empty() || request.feedback)) {
        outcome.error = std::string(platform::kProgramFolderNotFound) +
                        (line.empty() ? ", where the request file is" : ", where the result file goes");
      } else if (!request.valid) {
        outcome.error = "no \">\" or \",\" between the archive and the files";
      } else {
        // Every check runs, and the files are gathered, before any error is chosen. The order of
        // the branches below decides which error is reported.
        std::string pathProblem = ArchivePathProblem(request.zipPath);
        std::string unlistable = FirstUnlistableFolder(request.fileSpec, true);
        zip::ZipWriter zip;
        zip.StopWhen(stop);
        // Bare names with recursion: same-named files in different folders collide and are caught
        // as duplicates.
        zip.FileAdd(request.fileSpec, zip::kBareName, true);
        // The archive and recorded temporaries go before counting, so they neither count nor
        // collide.
        if (!request.zipPath.empty()) DropArchiveItself(zip, request.zipPath);
        outcome.entries = zip.FileCount();
        std::string duplicate = zip::FirstDuplicateName(zip.Entries());
        if (!pathProblem.empty()) {
          outcome.error = pathProblem;
        } else if (!unlistable.empty()) {
          outcome.error = "cannot list the folder " + unlistable + "; no archive written";
        } else if (outcome.entries == 0) {
          outcome.error = "no file matches " + request.fileSpec;
        } else if (!duplicate.empty()) {
          outcome.error = "two files would be stored as " + duplicate + "; no archive written";
        } else if (request.zipPath.empty()) {
          outcome.error = "no archive path";
        } else if (zip.WriteZip(request.zipPath, true, ArchiveDurability(request.zipPath, syncAsked))) {
          outcome.succeeded = true;
          outcome.keptOld = zip.KeptOld();
          outcome.note = zip.Note();
        } else {
          outcome.error = zip.LastError();
        }
      }
    } catch (const std::exception& e) {
      // An exception anywhere in the request fails it with its text as the reason.
      outcome.succeeded = false;
      outcome.error = e.what();
    }
    if (request.feedback && ownFolder) {
      // Best effort: the exit code tells the outcome as well.
      (void)platform::WriteFileAtomically(platform::ResolveCaseInsensitive(programFolder, kResultFile),
                                          FeedbackLine(outcome));
    }
  }
  // Removed whenever there is a program folder, even when the request came from the command line.
  if (ownFolder) DeleteQuietly(requestFile);
  return outcome;
}

}  // namespace zentrova
