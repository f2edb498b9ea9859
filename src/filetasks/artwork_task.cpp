#include "filetasks/artwork_task.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "common/case_aside_listing.h"
#include "common/named_copy.h"
#include "filetasks/unzip_limit.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "platform/trash.h"
#include "settings/image_kinds.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kImageExtensions[] = {".png", ".jpg", ".gif"};

// The pictures of one folder by rom name, so a rom list of 40,000 names costs one
// look-up each rather than a search per picture kind. A picture is found without
// regard to case; an exact spelling wins over a folded one.
class FolderPictures {
 public:
  explicit FolderPictures(const fs::path& folder) {
    for (std::string& name : platform::ListMatching(folder, "*", platform::EntryKind::Files)) {
      const size_t dot = name.rfind('.');
      if (dot == std::string::npos || !IsPictureExtension(std::string_view(name).substr(dot))) continue;
      const std::string rom = name.substr(0, dot);
      const size_t slot = Slot(rom);
      mayHave_[slot / 64] |= uint64_t{1} << (slot % 64);
      byRom_[rom].push_back(std::move(name));
    }
  }

  // A picture to take for a rom, and the folder's other spellings of its name
  // (GalAga.PNG beside galaga.png), which would land on the same file.
  struct Found {
    std::string name;
    std::vector<std::string> otherSpellings;
  };

  // The pictures of `rom`, one per extension, in the extensions' order.
  std::vector<Found> Of(const std::string& rom) const {
    std::vector<Found> found;
    if (const size_t slot = Slot(rom); (mayHave_[slot / 64] >> (slot % 64) & 1) == 0) return found;
    auto it = byRom_.find(std::string_view(rom));
    if (it == byRom_.end()) return found;
    for (std::string_view extension : kImageExtensions) {
      const std::string exact = rom + std::string(extension);
      const std::string* folded = nullptr;
      for (const std::string& name : it->second) {
        if (name == exact) {
          folded = &name;
          break;
        }
        if (folded == nullptr && platform::EqualsIgnoreCase(name, exact)) folded = &name;
      }
      if (folded == nullptr) continue;
      Found picture{*folded, {}};
      for (const std::string& name : it->second) {
        if (&name != folded && platform::EqualsIgnoreCase(name, exact)) picture.otherSpellings.push_back(name);
      }
      found.push_back(std::move(picture));
    }
    return found;
  }

 private:
  static bool IsPictureExtension(std::string_view extension) {
    for (std::string_view known : kImageExtensions) {
      if (platform::EqualsIgnoreCase(extension, known)) return true;
    }
    return false;
  }

  // A slot of mayHave_ by the name's folded hash (its top bits, the best mixed).
  static constexpr size_t kSlots = size_t{1} << 16;
  static size_t Slot(std::string_view rom) {
    return static_cast<size_t>(static_cast<uint64_t>(platform::CaseFoldedHash()(rom)) >> 48) % kSlots;
  }

  // A bit per slot that some picture's rom falls in: a sure "none" for most
  // roms of a long list without a look into the map.
  std::vector<uint64_t> mayHave_ = std::vector<uint64_t>(kSlots / 64);
  // Spellings of a rom's pictures by the rom part of their names, case aside.
  std::unordered_map<std::string, std::vector<std::string>, platform::CaseFoldedHash, platform::CaseFoldedEqual> byRom_;
};

// A new private folder under the temporary folder; empty when none can be made.
fs::path FreshFolder(const fs::path& tempFolder, std::string_view kind) {
  std::string pattern = (tempFolder / ("artwork-" + std::string(kind) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The two passes: the source folder's own pictures (no progress position), then
// those extracted from the packs (one step per rom).
enum class Pass { Folder, Packs };

// One pass over the rom list: the pictures of `roms` found in `from` copied or
// moved (`move`) into `to`, each under "<rom><extension>", the extension in lower
// case; the packs' pass moves the program's own unpacked pictures, which never go
// to the trash. A picture whose name (any case) is in `taken` was delivered
// earlier in the run and is left where it is (a pack's one is listed as skipped);
// the ones delivered now are added. The window gets a turn by time, not per rom:
// most roms have no picture, and a turn per rom cost seconds.
bool TakeImages(Pass pass, const fs::path& from, CaseAsideListing& to, const std::vector<std::string>& roms, bool move,
                std::unordered_set<std::string>& taken, ImageTaskReport& report, Progress& progress,
                const StepLabel& label) {
  FolderPictures pictures(from);
  const std::string labelPrefix = pass == Pass::Packs ? "Search " : "";
  // Each target met, case aside: a rom listed twice (pacman.zip and a folder
  // pacman) is done once, and another picture of that name is not written onto
  // the one taken; it stays where it is, and is named once that one is taken.
  std::unordered_set<std::string> seen;
  // The progress (one step a rom in the packs' pass) is told every so many roms,
  // and before each rom that has pictures: a look at the clock per rom of a
  // 40,000-rom list costs more than the look-up itself.
  constexpr int64_t kRomsPerTick = 64;
  int64_t untold = 0;
  auto tell = [&] {
    const bool goOn = progress.Tick(pass == Pass::Packs ? untold : 0);
    untold = 0;
    return goOn;
  };
  for (const std::string& rom : roms) {
    ++untold;
    const std::vector<FolderPictures::Found> found = pictures.Of(rom);  // most roms have none
    if ((untold == kRomsPerTick || !found.empty()) && !tell()) return false;
    if (found.empty() || !platform::IsPlainFileName(rom)) continue;  // a name that is not plain is reported once
    for (const auto& [name, otherSpellings] : found) {
      const std::string target = rom + platform::AsciiLower(name.substr(name.rfind('.')));
      std::string folded = platform::AsciiLower(target);
      if (!seen.insert(folded).second) continue;
      if (taken.contains(folded)) {
        if (pass == Pass::Packs) report.skipped.push_back(target);
        continue;
      }
      if (label) label(std::string(labelPrefix) + name);
      // A FIFO or device under a picture's name is no picture: a move would
      // rename it over one; a copy refuses it itself, and is asked why after.
      const Transfer transfer = pass == Pass::Packs ? Transfer::MoveScratch : move ? Transfer::Move : Transfer::Copy;
      const bool copying = transfer == Transfer::Copy;
      if (!copying && platform::IsNonRegularFile(from / name)) {
        report.failures.push_back({ImageFailureKind::NotRegularFile, name, {}});
        continue;
      }
      NamedCopyResult copied = CopyUnderName(from / name, to, target, transfer);
      if (copying && !copied.placed && platform::IsNonRegularFile(from / name)) {
        report.failures.push_back({ImageFailureKind::NotRegularFile, name, {}});
        continue;
      }
      report.replaced.insert(report.replaced.end(), copied.replaced.begin(), copied.replaced.end());
      for (const KeptLookAlike& kept : copied.kept) {
        report.failures.push_back({ImageFailureKind::LookAlikeKept, kept.name, {}, 0, kept.failure});
      }
      if (copied.placed) {
        taken.insert(std::move(folded));
        report.done.push_back(target);
        // The pack's pictures are the program's own scratch: only the folder's are the user's to be told of.
        if (pass == Pass::Folder) {
          report.leftAside.insert(report.leftAside.end(), otherSpellings.begin(), otherSpellings.end());
        }
      } else {
        report.failures.push_back({ImageFailureKind::Said, name, {}, 0, copied.placed.failure});
      }
    }
  }
  return untold == 0 || tell();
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
  if (request.kind < 1 || request.kind > kImageKindCount) {
    report.refused = ImageTaskRefusal::NoImageKind;
    return report;
  }
  if (!fs::is_directory(request.source, ec) || !fs::is_directory(request.destination, ec)) {
    report.refused = ImageTaskRefusal::FoldersMissing;
    return report;
  }
  if (platform::SameFolder(request.source, request.destination)) {
    report.refused = ImageTaskRefusal::SameFolder;
    return report;
  }
  for (const std::string& rom : roms) {
    if (!platform::IsPlainFileName(rom)) report.failures.push_back({ImageFailureKind::NotPlainName, rom, {}});
  }

  progress.Begin();
  std::unordered_set<std::string> taken;
  CaseAsideListing destination(request.destination);
  if (!TakeImages(Pass::Folder, request.source, destination, roms, request.move, taken, report, progress, label)) {
    report.cancelled = true;
    return report;
  }
  if (!request.fromPacks) return report;

  const std::string_view kind = kImageKinds[static_cast<size_t>(request.kind - 1)].folderName;
  std::vector<std::string> packs = ListVisible(request.source, std::string(kind) + "*.zip", platform::EntryKind::Files);
  if (packs.empty()) return report;
  fs::path scratch = request.tempFolder.empty() ? fs::path() : FreshFolder(request.tempFolder, kind);
  if (scratch.empty()) {
    report.failures.push_back({ImageFailureKind::NoPackFolder, {}, {}});
    return report;
  }
  progress.Begin(static_cast<int64_t>(packs.size()));
  const ScopedOutputLimit limit(unzip, kArtworkPackOutputLimit);
  for (const std::string& pack : packs) {
    ++progress.ProgressValue;
    if (label) label("Unzipping " + pack);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    UnzipResult result = unzip.UnzipArchive((request.source / pack).string(), scratch.string(), true);
    if (!result.ok && !progress.CancelRequested) {
      const ImageFailureKind failed =
          StoppedByOutputLimit(result) ? ImageFailureKind::PackOverLimit : ImageFailureKind::PackNotExtracted;
      report.failures.push_back({failed, pack, UnzipReaderWords(unzip), unzip.OutputLimit});
    }
  }
  if (!progress.CancelRequested) {
    progress.Begin(static_cast<int64_t>(roms.size()));
    TakeImages(Pass::Packs, scratch, destination, roms, true, taken, report, progress, label);
  }
  report.cancelled = progress.CancelRequested;
  (void)platform::DeletePermanently(scratch);  // our own; the temporary folder is emptied at exit anyway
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
      report.failures.push_back({ImageFailureKind::NotPlainImageName, name, {}});
      continue;
    }
    if (platform::PlatformResult trashed = platform::MoveToTrash(source / name)) {
      report.done.push_back(name);
      if (label) label(name);
    } else {
      report.failures.push_back({ImageFailureKind::Said, name, {}, 0, trashed.failure});
    }
  }
  return report;
}

}  // namespace zentrova
