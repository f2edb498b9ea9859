#include "filetasks/copy_task.h"

#include <ctime>
#include <unordered_map>

#include "filetasks/file_transfer.h"
#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "shell/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

std::string Trim(std::string_view text) {
  const char* blanks = " \t";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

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
      auto bytes = platform::ReadFileBytes(source.path);
      if (!bytes) {
        list.unreadable = true;
        return list;
      }
      for (const std::string& raw : SplitLines(*bytes)) {
        std::string line = Trim(raw);
        if (line.empty()) continue;
        if (EndsWithZip(line)) line = Trim(line.substr(0, line.size() - 4));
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
        if (!Add(list, Trim(name.substr(0, name.find('.'))), progress)) return list;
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

CopyTaskReport RunCopyTask(const CopyTaskRequest& request, const TaskLog& log, Progress& progress,
                           const StepLabel& phase, const ClockText& clock) {
  CopyTaskReport report;
  std::error_code ec;
  if (request.action != CopyAction::Delete) {
    if (SameFolder(request.source, request.destination)) {
      report.outcome = CopyTaskReport::Outcome::Refused;
      report.refused = "the source files folder is the destination folder: a file cannot be " +
                       std::string(request.action == CopyAction::Move ? "moved" : "copied") + " onto itself";
      return report;
    }
  }

  log("START - " + clock(), true);
  log(std::string(79, '-'), false);
  log(request.confirmation, false);
  log(" ", false);

  progress.Begin();
  if (phase) phase("Searching...");
  NameList roms = ReadNameList(request.romList, progress);
  auto logRefused = [&](const NameList& list, const NameListSource& from) {
    if (list.unreadable) {
      log("  CAN'T READ " + from.path.string(), false);
      report.failures.push_back(from.path.string() + ": cannot be read");
    }
    for (const std::string& line : list.refused) {
      log("  REFUSED " + line + " : not a plain file name, nothing done", false);
      report.failures.push_back(line + ": not a plain file name");
    }
  };
  log(std::to_string(roms.names.size()) + " roms found", false);
  logRefused(roms, request.romList);
  NameList compare;
  if (!roms.cancelled) compare = ReadNameList(request.compareList, progress);
  if (!roms.cancelled) logRefused(compare, request.compareList);
  if (roms.cancelled || compare.cancelled) {
    report.outcome = CopyTaskReport::Outcome::Cancelled;
    log("CANCELED BY USER.", false);
    log(clock() + " END OF OPERATION", false);
    return report;
  }
  log("compared with " + std::to_string(compare.names.size()) + " roms.", false);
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
  log("START comparison", false);
  const std::string suffix = request.extension.empty() ? std::string() : "." + request.extension;
  FolderFiles files(request.source);
  std::unordered_map<std::string, int> actionsLeft;
  for (const auto& [name, times] : MatchNames(roms.names, compare.names)) actionsLeft[name] = times;

  for (const std::string& rom : roms.names) {
    ++progress.ProgressValue;
    progress.YieldNow();
    if (progress.CancelRequested) break;
    auto it = actionsLeft.find(rom);
    if (it == actionsLeft.end()) continue;
    int times = it->second;
    actionsLeft.erase(it);
    if (!platform::IsPlainFileName(rom + suffix) || rom.find_first_of("/\\") != std::string::npos) {
      log("  REFUSED " + rom + " : not a plain file name, nothing done", false);
      report.failures.push_back(rom + ": not a plain file name");
      continue;
    }
    for (int time = 0; time < times; ++time) {
      std::string actual = files.Find(rom + suffix);
      if (actual.empty()) continue;  // none (or no more) in the source folder
      const fs::path file = request.source / actual;
      if (!fs::is_regular_file(file, ec)) continue;
      if (request.action == CopyAction::Delete) {
        if (std::string error = platform::MoveToTrash(file).error; error.empty()) {
          ++report.actions;
          log("   DELETE " + file.string(), false);
          files.Forget(actual);
        } else {
          log("  CAN'T DELETE " + file.string(), false);
          log("      " + error, false);
          report.failures.push_back(actual + ": " + error);
        }
        continue;
      }
      // A move is a rename on one file system, else a checked copy whose source
      // then goes to the trash; the log tells it as a copy and a delete.
      const fs::path target = request.destination / actual;
      const bool move = request.action == CopyAction::Move;
      TransferOutcome outcome = move ? MoveFileChecked(file, target) : CopyFileChecked(file, target);
      if (outcome.oldTargetKept) log("   TRASH " + target.string() + " (the file it held is replaced)", false);
      const std::string& error = outcome.error;
      if (error.empty()) {
        ++report.actions;
        log("   COPY " + file.string() + " , " + target.string(), false);
        if (move) {
          log("   DELETE " + file.string(), false);
          files.Forget(actual);
        }
      } else {
        log("  CAN'T COPY " + file.string() + " , " + target.string(), false);
        log("      " + error, false);
        report.failures.push_back(actual + ": " + error);
      }
    }
  }
  if (progress.CancelRequested) {
    report.outcome = CopyTaskReport::Outcome::Cancelled;
    log("CANCELED BY USER.", false);
  }
  log(clock() + " END OF OPERATION", false);
  return report;
}

}  // namespace zentrova
