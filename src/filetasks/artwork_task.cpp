#include "filetasks/artwork_task.h"

#include <cstdlib>
#include <unordered_set>

#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "shell/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr const char* kImageExtensions[] = {".png", ".jpg", ".gif"};

// A new private folder under the temporary folder; empty when none can be made.
fs::path FreshFolder(const fs::path& tempFolder, std::string_view kind) {
  std::string pattern = (tempFolder / ("artwork-" + std::string(kind) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Copies or moves the images of `roms` found in `from`; `move` decides.
bool TakeImages(const fs::path& from, const fs::path& to, const std::vector<std::string>& roms, bool move, bool advance,
                ImageTaskReport& report, Progress& progress, const StepLabel& label, std::string_view labelPrefix) {
  FolderFiles files(from);
  for (const std::string& rom : roms) {
    if (advance) ++progress.ProgressValue;
    if (label) label(std::string(labelPrefix) + rom);
    progress.YieldNow();
    if (progress.CancelRequested) return false;
    if (!platform::IsPlainFileName(rom)) continue;  // reported once, before the passes
    for (const char* extension : kImageExtensions) {
      std::string name = files.Find(rom + extension);
      if (name.empty()) continue;
      std::string error = move ? MoveFileChecked(from / name, to / name) : CopyFileChecked(from / name, to / name);
      if (error.empty()) {
        report.done.push_back(name);
      } else {
        report.failures.push_back(name + ": " + error);
      }
    }
  }
  return true;
}

}  // namespace

RomNameList RomListFromFolder(const fs::path& folder, Progress& progress) {
  RomNameList list;
  progress.Begin();
  for (const std::string& archive : ListVisible(folder, "*.zip", platform::EntryKind::Files)) {
    progress.YieldNow();
    if (progress.CancelRequested) {
      list.cancelled = true;
      return list;
    }
    std::string name = platform::AsciiLower(archive.substr(0, archive.size() - 4));
    if (!name.empty()) list.names.push_back(std::move(name));
  }
  for (const std::string& sub : ListVisible(folder, "*", platform::EntryKind::Folders)) {
    progress.YieldNow();
    if (progress.CancelRequested) {
      list.cancelled = true;
      return list;
    }
    list.names.push_back(sub);
  }
  return list;
}

ImageTaskReport CopyMoveImages(const ImageTaskRequest& request, const std::vector<std::string>& roms,
                               UnzipService& unzip, Progress& progress, const StepLabel& label) {
  ImageTaskReport report;
  std::error_code ec;
  if (request.kind < 1 || request.kind > 6) {
    report.refused = "no image kind chosen";
    return report;
  }
  if (!fs::is_directory(request.source, ec) || !fs::is_directory(request.destination, ec)) {
    report.refused = "the source and the destination must be existing folders";
    return report;
  }
  if (std::string overlap = FolderOverlap(request.source, request.destination);
      overlap == "the source and the destination are the same folder") {
    report.refused = overlap;
    return report;
  }
  for (const std::string& rom : roms) {
    if (!platform::IsPlainFileName(rom)) report.failures.push_back(rom + ": not a plain file name; passed over");
  }

  progress.Begin();
  if (!TakeImages(request.source, request.destination, roms, request.move, false, report, progress, label, "")) {
    report.cancelled = true;
    return report;
  }
  if (!request.fromPacks) return report;

  const std::string_view kind = kImageKindNames[request.kind - 1];
  std::vector<std::string> packs = ListVisible(request.source, std::string(kind) + "*.zip", platform::EntryKind::Files);
  if (packs.empty()) return report;
  fs::path scratch = request.tempFolder.empty() ? fs::path() : FreshFolder(request.tempFolder, kind);
  if (scratch.empty()) {
    report.failures.push_back("no temporary folder for the packs; they were not opened");
    return report;
  }
  progress.Begin(static_cast<int64_t>(packs.size()));
  for (const std::string& pack : packs) {
    ++progress.ProgressValue;
    if (label) label("Unzipping " + pack);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    UnzipResult result = unzip.UnzipArchive((request.source / pack).string(), scratch.string(), true);
    if (!result.ok && !progress.CancelRequested) {
      report.failures.push_back(pack + ": not every image could be extracted");
    }
  }
  if (!progress.CancelRequested) {
    progress.Begin(static_cast<int64_t>(roms.size()));
    // Extracted pictures are scratch copies: they are always moved, never copied.
    TakeImages(scratch, request.destination, roms, true, true, report, progress, label, "Search ");
  }
  report.cancelled = progress.CancelRequested;
  platform::DeletePermanently(scratch);
  return report;
}

std::vector<std::string> FindUnneededImages(const fs::path& source, const std::vector<std::string>& roms) {
  std::unordered_set<std::string> listed;
  listed.reserve(roms.size());
  for (const std::string& rom : roms) listed.insert(platform::AsciiLower(rom));
  std::vector<std::string> unneeded;
  for (const std::string& name : ListVisible(source, "*.png", platform::EntryKind::Files)) {
    if (!listed.contains(platform::AsciiLower(name.substr(0, name.size() - 4)))) unneeded.push_back(name);
  }
  return unneeded;
}

ImageTaskReport TrashImages(const fs::path& source, const std::vector<std::string>& names, Progress& progress,
                            const StepLabel& label) {
  ImageTaskReport report;
  progress.Begin(static_cast<int64_t>(names.size()));
  for (const std::string& name : names) {
    ++progress.ProgressValue;
    progress.YieldNow();
    if (progress.CancelRequested) {
      report.cancelled = true;
      break;
    }
    if (!platform::IsPlainFileName(name)) {
      report.failures.push_back(name + ": not a plain file name");
      continue;
    }
    if (std::string error = platform::MoveToTrash(source / name).error; error.empty()) {
      report.done.push_back(name);
      if (label) label(name);
    } else {
      report.failures.push_back(name + ": " + error);
    }
  }
  return report;
}

}  // namespace zentrova
