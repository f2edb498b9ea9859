#include "filetasks/copy_task.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "common/case_aside_listing.h"
#include "common/named_copy.h"
#include "filetasks/run_outputs.h"
#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "platform/trash.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

bool EndsWithZip(std::string_view line) {
  return line.size() >= 4 && platform::EqualsIgnoreCase(line.substr(line.size() - 4), ".zip");
}

// Adds one name unless the listing was cancelled; false once it is.
bool Add(NameList& list, std::string name, Progress& progress) {
  progress.YieldNow();
  if (progress.CancelRequested) {
    list.cancelled = true;
    return false;
  }
  list.names.push_back(std::move(name));
  return true;
}

}  // namespace

std::string TimeOfDayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

NameList ReadNameList(const NameListSource& source, Progress& progress) {
  NameList list;
  switch (source.kind) {
    case NameListKind::File: {
      platform::BoundedRead read = platform::ReadBoundedFile(source.path, platform::FileKind::kNameList);
      if (!read) {
        list.unreadable = true;
        list.whyUnreadable = read.error;
        return list;
      }
      const std::optional<std::string>& bytes = read.bytes;
      for (const std::string& raw : SplitLines(*bytes)) {
        std::string line(platform::TrimBlanks(raw));
        if (line.empty()) continue;
        if (EndsWithZip(line)) {
          line.resize(line.size() - 4);
          line = std::string(platform::TrimBlanks(line));
        }
        if (!platform::IsPlainFileName(line)) {
          list.refused.push_back(line);
          continue;
        }
        if (!Add(list, platform::AsciiLower(line), progress)) return list;
      }
      break;
    }
    case NameListKind::FilesOfFolder:
      for (const std::string& file : ListVisible(source.path, "*." + source.extension, platform::EntryKind::Files)) {
        std::string name = platform::AsciiLower(file);
        const std::string_view stem = std::string_view(name).substr(0, name.find('.'));
        if (!Add(list, std::string(platform::TrimBlanks(stem)), progress)) return list;
      }
      break;
    case NameListKind::SubFolders:
      for (const std::string& sub : ListVisible(source.path, "*", platform::EntryKind::Folders)) {
        if (!Add(list, platform::AsciiLower(sub), progress)) return list;
      }
      break;
  }
  return list;
}

std::vector<std::pair<std::string, int>> MatchNames(const std::vector<std::string>& roms,
                                                    const std::vector<std::string>& compare) {
  std::unordered_map<std::string, int> left;
  left.reserve(compare.size());
  for (const std::string& name : compare) {
    if (!name.empty()) ++left[name];
  }
  std::vector<std::pair<std::string, int>> matches;
  for (const std::string& rom : roms) {
    auto it = left.find(rom);
    if (it == left.end() || it->second == 0) continue;
    matches.emplace_back(rom, it->second);
    it->second = 0;
  }
  return matches;
}

namespace {

// One confirmed task under way: each step writes its lines to the task's log and
// its counts and failures to the report.
class CopyRun {
 public:
  CopyRun(const CopyTaskRequest& request, const TaskLog& log, Progress& progress, const ClockText& clock,
          CopyTaskReport& report)
      : request_(request),
        log_(log),
        progress_(progress),
        clock_(clock),
        report_(report),
        suffix_(request.extension.empty() ? std::string() : "." + request.extension) {}

  void LogStart() {
    log_("START - " + clock_(), true);
    log_(std::string(79, '-'), false);
    log_(request_.confirmation, false);
    log_(" ", false);
  }

  // Reads both lists, logging what each refused; false when the user cancelled.
  [[nodiscard]] bool ReadLists(NameList& roms, NameList& compare) {
    roms = ReadNameList(request_.romList, progress_);
    Log(std::to_string(roms.names.size()) + " roms found");
    LogRefused(roms, request_.romList);
    if (roms.cancelled) return false;
    compare = ReadNameList(request_.compareList, progress_);
    LogRefused(compare, request_.compareList);
    if (compare.cancelled) return false;
    Log("compared with " + std::to_string(compare.names.size()) + " roms.");
    return true;
  }

  // Acts on the source files of every rom both lists name, until done or cancelled.
  void ActOnMatches(const NameList& roms, const NameList& compare) {
    Log("START comparison");
    CaseAsideListing files(request_.source);
    std::optional<CaseAsideListing> destination;  // a deletion writes nowhere
    if (request_.action != CopyAction::Delete) destination.emplace(request_.destination);
    std::unordered_map<std::string, int> actionsLeft;
    for (const auto& [name, times] : MatchNames(roms.names, compare.names)) actionsLeft[name] = times;
    for (const std::string& rom : roms.names) {
      ++progress_.ProgressValue;
      progress_.YieldNow();
      if (progress_.CancelRequested) return;
      auto it = actionsLeft.find(rom);
      if (it == actionsLeft.end()) continue;
      int times = it->second;
      actionsLeft.erase(it);
      ActOnRom(rom, times, files, destination);
    }
  }

  void LogCancel() { Log("CANCELED BY USER."); }
  void LogEnd() { Log(clock_() + " END OF OPERATION"); }

 private:
  void Log(const std::string& line) { log_(line, false); }

  void Fail(const std::string& name, const std::string& reason) { report_.failures.push_back(name + ": " + reason); }

  void LogRefused(const NameList& list, const NameListSource& from) {
    if (list.unreadable) {
      Log("  CAN'T READ " + from.path.string() + " (" + list.whyUnreadable + ")");
      Fail(from.path.string(), "cannot be read (" + list.whyUnreadable + ")");
    }
    for (const std::string& line : list.refused) {
      Log("  REFUSED " + line + " : not a plain file name, nothing done");
      Fail(line, "not a plain file name");
    }
  }

  // Acts `times` times on the rom's source file, found without regard to case;
  // a copy or a move then names the source's other spellings it leaves.
  void ActOnRom(const std::string& rom, int times, CaseAsideListing& files,
                std::optional<CaseAsideListing>& destination) {
    const std::string name = rom + suffix_;
    if (!platform::IsPlainFileName(name) || rom.find_first_of("/\\") != std::string::npos) {
      Log("  REFUSED " + rom + " : not a plain file name, nothing done");
      Fail(rom, "not a plain file name");
      return;
    }
    std::error_code ec;
    for (int time = 0; time < times; ++time) {
      std::string actual = files.Find(name);
      if (actual.empty()) continue;  // none (or no more) in the source folder
      const fs::path file = request_.source / actual;
      if (!fs::is_regular_file(file, ec)) continue;
      if (!destination)
        Delete(file, actual, files);
      else if (!WrittenFromAnother(actual, name, *destination))
        CopyOrMove(file, actual, name, files, *destination);
    }
    if (destination) NameOtherSpellings(name, files);
  }

  // The source folder's other spellings of the source `name` was written from
  // (PACMAN.zip beside pacman.zip) stay where they are: each would land on that
  // same file.
  void NameOtherSpellings(const std::string& name, const CaseAsideListing& files) {
    const auto it = writtenFrom_.find(name);
    if (it == writtenFrom_.end()) return;
    const std::string from = it->second;
    for (const std::string& other : files.LookAlikes(from)) NameKept(other, name, from);
  }

  // A source that stays because `earlier`, which this run wrote from `from`,
  // holds its copy's place; logged and named once, however often it is listed.
  void NameKept(const std::string& actual, const std::string& earlier, const std::string& from) {
    if (!namedKept_.insert(actual).second) return;
    const std::string target = (request_.destination / earlier).string();
    Log("  KEPT " + (request_.source / actual).string() + " : " + target + " was written by this run from " + from +
        ", nothing done");
    Fail(actual, "its copy would be the same file as " + target + ", written by this run from " + from + "; it stays");
  }

  // True when `name` would be, as the destination lists it, a file this run
  // already wrote from another source (a name twice in the compare list, its
  // source in two spellings): that source stays, named once. The same source
  // again is copied again, as it always was.
  bool WrittenFromAnother(const std::string& actual, const std::string& name, CaseAsideListing& destination) {
    if (!written_) written_.emplace(destination.Descriptor());
    const std::string earlier = written_->OneWith(name);
    if (earlier.empty()) return false;
    const std::string from = writtenFrom_[earlier];
    if (from == actual) return false;
    NameKept(actual, earlier, from);
    return true;
  }

  void Delete(const fs::path& file, const std::string& actual, CaseAsideListing& files) {
    if (std::string error = platform::MoveToTrash(file).error; !error.empty()) {
      Log("  CAN'T DELETE " + file.string());
      Log("      " + error);
      Fail(actual, error);
      return;
    }
    ++report_.actions;
    Log("   DELETE " + file.string());
    files.Forget(actual);
  }

  // The file lands under `name`, the list's name and the task's extension. A
  // move is a rename on one file system, else a checked copy whose source then
  // goes to the trash; the log tells it as a copy and a delete, and names each
  // file of the destination that went to the trash.
  void CopyOrMove(const fs::path& file, const std::string& actual, const std::string& name, CaseAsideListing& files,
                  CaseAsideListing& destination) {
    const fs::path target = request_.destination / name;
    const bool move = request_.action == CopyAction::Move;
    NamedCopyResult copied = CopyUnderName(file, destination, name, move ? Transfer::Move : Transfer::Copy);
    // On a file system that ignores case the file it held may be named in its own spelling, below.
    if (std::find(copied.replaced.begin(), copied.replaced.end(), name) != copied.replaced.end()) {
      Log("   TRASH " + target.string() + " (the file it held is replaced)");
    }
    if (!copied.placed) {
      Log("  CAN'T COPY " + file.string() + " , " + target.string());
      Log("      " + copied.placed.error);
      Fail(actual, copied.placed.error);
      return;
    }
    ++report_.actions;
    written_->Add(name);
    writtenFrom_[name] = actual;
    Log("   COPY " + file.string() + " , " + target.string());
    for (const std::string& replaced : copied.replaced) {
      if (replaced != name)
        Log("   TRASH " + (request_.destination / replaced).string() + " (replaced by " + name + ")");
    }
    for (const KeptLookAlike& kept : copied.kept) {
      const std::string line = kept.name + ": it cannot go to the trash (" + kept.why + "), so it stays beside " + name;
      Log("  CAN'T TRASH " + line);
      report_.failures.push_back(line);
    }
    if (move) {
      Log("   DELETE " + file.string());
      files.Forget(actual);
    }
  }

  const CopyTaskRequest& request_;
  const TaskLog& log_;
  Progress& progress_;
  const ClockText& clock_;
  CopyTaskReport& report_;
  const std::string suffix_;  // of the source files: "." and the extension, or none
  // The files this run wrote (once it writes), and the source each came from.
  std::optional<RunOutputs> written_;
  std::unordered_map<std::string, std::string> writtenFrom_;
  std::unordered_set<std::string> namedKept_;  // sources logged as kept
};

}  // namespace

CopyTaskReport RunCopyTask(const CopyTaskRequest& request, const TaskLog& log, Progress& progress,
                           const StepLabel& phase, const ClockText& clock) {
  CopyTaskReport report;
  if (request.action != CopyAction::Delete && platform::SameFolder(request.source, request.destination)) {
    report.outcome = CopyTaskReport::Outcome::Refused;
    report.refused = "the source files folder is the destination folder: a file cannot be " +
                     std::string(request.action == CopyAction::Move ? "moved" : "copied") + " onto itself";
    return report;
  }

  CopyRun run(request, log, progress, clock, report);
  run.LogStart();
  progress.Begin();
  if (phase) phase("Searching...");
  NameList roms;
  NameList compare;
  if (!run.ReadLists(roms, compare)) {
    report.outcome = CopyTaskReport::Outcome::Cancelled;
    run.LogCancel();
    run.LogEnd();
    return report;
  }
  report.romCount = static_cast<int64_t>(roms.names.size());
  report.compareCount = static_cast<int64_t>(compare.names.size());
  if (roms.names.empty() || compare.names.empty()) {
    report.outcome =
        roms.names.empty() ? CopyTaskReport::Outcome::EmptyRomList : CopyTaskReport::Outcome::EmptyCompareList;
    return report;
  }

  progress.Begin(report.romCount);
  if (phase) {
    phase(request.action == CopyAction::Copy   ? "Copying..."
          : request.action == CopyAction::Move ? "Moving..."
                                               : "Deleting...");
  }
  run.ActOnMatches(roms, compare);
  if (progress.CancelRequested) {
    report.outcome = CopyTaskReport::Outcome::Cancelled;
    run.LogCancel();
  }
  run.LogEnd();
  return report;
}

}  // namespace zentrova
