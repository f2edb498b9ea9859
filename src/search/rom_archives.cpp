/*
 * Deletes, copies or moves the rom archives named in a list of roms, and words each failure for
 * the user. RunPass is the shared loop: it turns the progress once per rom, stops on cancel, finds
 * each archive without regard to case, and hands every archive that stands to a step, sorting each
 * rom into a group of the report. The delete step trashes the archive. The copy step copies it
 * under the rom's name and reads the copy back. A move runs the copy pass, then trashes the copied
 * sources in a second loop, links before files.
 */
#include "search/rom_archives.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/file_utilities.h"
#include "common/named_copy.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "platform/trash.h"
#include "settings/program_folder.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// What one pass does with one archive (its path); kind None when it succeeded.
using ArchiveStep =
    std::function<RomFileFailure(const std::string& rom, const std::string& archive, RomFilesReport& report)>;

// A successful result becomes a failure of kind None; any other result becomes kind Said, carrying
// the file layer's reason.
RomFileFailure Said(const platform::PlatformResult& result) {
  return result ? RomFileFailure{} : RomFileFailure{RomFileFailureKind::Said, {}, {}, result.failure};
}

std::string ArchiveName(const std::string& rom) { return rom + ".zip"; }

// Sends the archive (a link itself, never what it leads to) to the trash.
RomFileFailure TrashArchive(const std::string& archive) {
  return Said(platform::MoveToTrash(platform::ToForwardSlashes(archive)));
}

bool IsLink(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow the link. With the error_code overload, a missing path gives
  // false instead of throwing.
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

// The rom's archive stands at `path`: a file, or a link to one or to nothing at
// all (its target may have gone to the trash earlier in this run).
bool ArchiveStands(const std::string& path) {
  if (FileExists(path)) return true;
  std::error_code ec;
  // status follows the link, so this arm holds only for a link whose target does not exist.
  return IsLink(path) && !std::filesystem::exists(std::filesystem::status(path, ec));
}

RomFilesReport RunPass(std::string_view romFolder, const std::vector<std::string>& roms, Progress& progress,
                       const ArchiveStep& step) {
  RomFilesReport report;
  // The number of roms is the maximum, and each rom turns the value once before it is handled.
  progress.Begin(static_cast<int64_t>(roms.size()));
  progress.YieldNow();
  const std::string folder = AddPathSeparator(romFolder);
  for (auto rom = roms.begin(); rom != roms.end(); ++rom) {
    ++progress.ProgressValue;
    progress.YieldNow();
    // The cancel check comes after the turn and before any work, so the current rom and every rom
    // after it go to `untouched`.
    if (progress.CancelRequested) {
      report.cancelled = true;
      report.untouched.assign(rom, roms.end());
      break;
    }
    // A name that cannot be a plain file name fails before any path is built from it.
    if (!platform::IsPlainFileName(*rom)) {
      report.failures.push_back({RomFileFailureKind::NotFileName, *rom, {}});
      continue;
    }
    // Finds "<rom>.zip" in the folder, whatever the case of its name on disk.
    const std::string archive = platform::ResolveCaseInsensitiveFile(folder, ArchiveName(*rom)).string();
    if (!ArchiveStands(archive)) {
      report.missing.push_back(*rom);
    } else if (RomFileFailure failure = step(*rom, archive, report); failure.kind == RomFileFailureKind::None) {
      report.done.push_back(*rom);
    } else {
      // The failure is named after the archive as it was found on disk, so "DKONG.ZIP" shows as it
      // stands.
      failure.name = std::filesystem::path(archive).filename().string();
      report.failures.push_back(std::move(failure));
    }
  }
  return report;
}

// What a copy that differed from its archive left in the destination.
RomFileFailure CopyDiffered(const TakenBackCopy& taken) {
  // TakenBack means the copy was removed and what it replaced came back, so it gives plain
  // CopyDiffers. The other two ends carry the trash location and the reason.
  switch (taken.end) {
    case TakeBackEnd::TakenBack:
      break;
    case TakeBackEnd::OldInTrash:
      return {RomFileFailureKind::CopyDiffersOldInTrash, {}, taken.oldInTrash.string(), taken.why};
    case TakeBackEnd::CopyStands:
      return {RomFileFailureKind::CopyDiffersStands, {}, taken.oldInTrash.string(), taken.why};
  }
  return {RomFileFailureKind::CopyDiffers, {}, {}};
}

CopyTargetRefusal RefuseCopyTarget(std::string_view romFolder, std::string_view destination) {
  if (destination.empty()) return CopyTargetRefusal::NoDestination;
  // Both paths are compared in forward-slash form, so a copy onto the rom folder is refused before
  // anything is touched.
  if (platform::SameFolder(platform::ToForwardSlashes(romFolder), platform::ToForwardSlashes(destination)))
    return CopyTargetRefusal::RomFolderItself;
  return CopyTargetRefusal::None;
}

}  // namespace

std::string CopyTargetRefusalText(const UiText& texts, CopyTargetRefusal refusal) {
  switch (refusal) {
    case CopyTargetRefusal::None:
      return {};
    case CopyTargetRefusal::NoDestination:
      return texts(TextId::NoDestinationFolderGiven);
    case CopyTargetRefusal::RomFolderItself:
      return texts(TextId::DestinationIsRomFolder);
  }
  return {};
}

std::string RomFileFailureText(const UiText& texts, const RomFileFailure& failure) {
  switch (failure.kind) {
    case RomFileFailureKind::None:
      return {};
    case RomFileFailureKind::NotFileName:
      return FailureText(texts(TextId::NotRomFileName), failure.name, {});
    case RomFileFailureKind::CopyDiffers:
      return FailureText(texts(TextId::CopyDiffersFromArchive), failure.name, {});
    case RomFileFailureKind::CopyDiffersOldInTrash:
    case RomFileFailureKind::CopyDiffersStands: {
      const bool stands = failure.kind == RomFileFailureKind::CopyDiffersStands;
      std::string after;
      // The trash location and the platform reason go on separate lines, and either one may be
      // absent.
      if (!failure.detail.empty()) after = FailureText(texts(TextId::ReplacedFileInTrash), failure.detail, {});
      const std::string why = PlatformFailureText(texts.language, failure.failure);
      if (!why.empty()) after += (after.empty() ? "" : "\n") + why;
      return FailureText(texts(stands ? TextId::CopyDiffersStands : TextId::CopyDiffersFromArchive), failure.name,
                         after);
    }
    case RomFileFailureKind::LookAlikeKept:
      return FailureText(texts(TextId::LookAlikeKeptBeside), failure.name,
                         PlatformFailureText(texts.language, failure.failure));
    case RomFileFailureKind::Said:
      break;
  }
  const std::string why = PlatformFailureText(texts.language, failure.failure);
  // Said ends here: the platform reason alone, or the reason after the name. In French the colon
  // has a blank before it.
  return failure.name.empty() ? why : failure.name + (texts.language == UiLanguage::French ? " : " : ": ") + why;
}

std::string RomFolder(const SettingsStore& settings, const ProgramFolder& folder) {
  std::string path = settings.ReadSetting(settings_keys::kRomPath);
  // Both "-1" and an empty setting fall back to the program folder.
  if (path == "-1" || path.empty()) path = folder.AppPath().string();
  return AddPathSeparator(path);
}

RomFilesReport DeleteRomArchives(std::string_view romFolder, const std::vector<std::string>& roms, Progress& progress) {
  return RunPass(romFolder, roms, progress,
                 [](const std::string&, const std::string& archive, RomFilesReport&) { return TrashArchive(archive); });
}

namespace {

// The copy pass; `sources`, when given, learns the archive of each rom in `done`.
RomFilesReport CopyPass(std::string_view romFolder, std::string_view destination, const std::vector<std::string>& roms,
                        Progress& progress, std::vector<std::string>* sources, const CopyReadBack& readBack) {
  // A refusal returns a report with only `refused` set, before the progress is begun or any
  // archive is looked at.
  if (const CopyTargetRefusal why = RefuseCopyTarget(romFolder, destination); why != CopyTargetRefusal::None) {
    RomFilesReport refused;
    refused.refused = why;
    return refused;
  }
  // The destination listing is built once per pass and passed to every copy.
  CaseAsideListing target(platform::ToForwardSlashes(AddPathSeparator(destination)));
  RomFilesReport report = RunPass(
      romFolder, roms, progress, [&](const std::string& rom, const std::string& archive, RomFilesReport& passReport) {
        const std::string source = platform::ToForwardSlashes(archive);
        // A move sends the source to the trash on the strength of this reading.
        NamedCopyResult copied =
            CopyUnderName(source, target, ArchiveName(rom), Transfer::Copy,
                          [&](const std::filesystem::path& copy) { return readBack(source, copy); });
        // Replaced files and kept look-alikes are recorded even when the copy itself then fails.
        passReport.replaced.insert(passReport.replaced.end(), copied.replaced.begin(), copied.replaced.end());
        for (const KeptLookAlike& kept : copied.kept) {
          passReport.failures.push_back({RomFileFailureKind::LookAlikeKept, kept.name, {}, kept.failure});
        }
        // A copy that could not be placed fails with the file layer's reason. A copy that was
        // placed but refused by the read-back reports what became of it.
        if (!copied.placed) return Said(copied.placed);
        if (copied.refused) return CopyDiffered(*copied.refused);
        // A source is added only on success, which is exactly when RunPass pushes the rom into
        // `done`, so `sources` stays parallel to `done`.
        if (sources) sources->push_back(source);
        return RomFileFailure{};
      });
  return report;
}

}  // namespace

RomFilesReport CopyRomArchives(std::string_view romFolder, std::string_view destination,
                               const std::vector<std::string>& roms, Progress& progress,
                               const CopyReadBack& readBack) {
  return CopyPass(romFolder, destination, roms, progress, nullptr, readBack);
}

RomFilesReport MoveRomArchives(std::string_view romFolder, std::string_view destination,
                               const std::vector<std::string>& roms, Progress& progress,
                               const std::function<void()>& deletePhase, const CopyReadBack& readBack) {
  std::vector<std::string> sources;
  RomFilesReport report = CopyPass(romFolder, destination, roms, progress, &sources, readBack);
  // The copy pass's `done` list is taken out, and each rom goes back into `done` only once its
  // source is in the trash.
  const std::vector<std::string> copied = std::exchange(report.done, {});
  // After a refusal or a cancel nothing is trashed, and every copied rom counts as a source kept.
  if (report.refused != CopyTargetRefusal::None || report.cancelled) {
    report.sourcesKept = copied;
    return report;
  }
  if (deletePhase) deletePhase();
  // The very archives copied, links first: a link whose file went to the trash
  // before it would be left leading there by a cancel.
  std::vector<size_t> order(copied.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Link sources move to the front, and the copy order is kept among the links and among the
  // files. `order` holds indexes into both `copied` and `sources`.
  std::stable_partition(order.begin(), order.end(), [&](size_t i) { return IsLink(sources[i]); });
  enum class End { Kept, Moved, Failed };
  std::vector<End> ends(copied.size(), End::Kept);
  std::map<std::string, size_t> first;  // a rom asked for twice has one archive, trashed once
  progress.Begin(static_cast<int64_t>(copied.size()));
  progress.YieldNow();
  for (const size_t i : order) {
    ++progress.ProgressValue;
    progress.YieldNow();
    // A cancel leaves every rom not yet reached as Kept, so each of them lands in `sourcesKept`.
    if (progress.CancelRequested) {
      report.cancelled = true;
      break;
    }
    // A rom asked for twice has the same source path in both places, so the second takes the
    // first's end instead of trashing again. If the first was trashed, both end Moved.
    if (const auto [seen, isNew] = first.try_emplace(sources[i], i); !isNew) {
      ends[i] = ends[seen->second];
      continue;
    }
    // A source that the trash refuses but that still stands stays Kept, so it appears both in
    // `sourcesKept` and in `failures`.
    RomFileFailure failure = TrashArchive(sources[i]);
    if (failure.kind == RomFileFailureKind::None) {
      ends[i] = End::Moved;
      continue;
    }
    failure.name = std::filesystem::path(sources[i]).filename().string();
    report.failures.push_back(std::move(failure));
    if (!ArchiveStands(sources[i])) ends[i] = End::Failed;  // gone meanwhile: no source is kept
  }
  // Results are gathered in copy order, not trash order. A Failed rom goes into neither list.
  for (size_t i = 0; i < copied.size(); ++i) {
    if (ends[i] == End::Moved) report.done.push_back(copied[i]);
    if (ends[i] == End::Kept) report.sourcesKept.push_back(copied[i]);
  }
  return report;
}

}  // namespace zentrova
