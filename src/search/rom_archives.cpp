#include "search/rom_archives.h"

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

RomFileFailure Said(const platform::PlatformResult& result) {
  return result ? RomFileFailure{} : RomFileFailure{RomFileFailureKind::Said, {}, {}, result.failure};
}

std::string ArchiveName(const std::string& rom) { return rom + ".zip"; }

RomFilesReport RunPass(std::string_view romFolder, const std::vector<std::string>& roms, Progress& progress,
                       const ArchiveStep& step) {
  RomFilesReport report;
  progress.Begin(static_cast<int64_t>(roms.size()));
  progress.YieldNow();
  const std::string folder = AddPathSeparator(romFolder);
  for (const std::string& rom : roms) {
    ++progress.ProgressValue;
    progress.YieldNow();
    if (!platform::IsPlainFileName(rom)) {
      report.failures.push_back({RomFileFailureKind::NotFileName, rom, {}});
    } else {
      const std::string archive = platform::ResolveCaseInsensitiveFile(folder, ArchiveName(rom)).string();
      const std::string name = std::filesystem::path(archive).filename().string();
      if (!FileExists(archive)) {
        report.missing.push_back(rom);
      } else if (RomFileFailure failure = step(rom, archive, report); failure.kind == RomFileFailureKind::None) {
        report.done.push_back(rom);
      } else {
        failure.name = name;
        report.failures.push_back(std::move(failure));
      }
    }
    if (progress.CancelRequested) {
      report.cancelled = true;
      break;
    }
  }
  return report;
}

CopyTargetRefusal RefuseCopyTarget(std::string_view romFolder, std::string_view destination) {
  if (destination.empty()) return CopyTargetRefusal::NoDestination;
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
    case RomFileFailureKind::LookAlikeKept:
      return FailureText(texts(TextId::LookAlikeKeptBeside), failure.name,
                         PlatformFailureText(texts.language, failure.failure));
    case RomFileFailureKind::Said:
      break;
  }
  const std::string why = PlatformFailureText(texts.language, failure.failure);
  return failure.name.empty() ? why : failure.name + (texts.language == UiLanguage::French ? " : " : ": ") + why;
}

std::string RomFolder(const SettingsStore& settings, const ProgramFolder& folder) {
  std::string path = settings.ReadSetting(settings_keys::kRomPath);
  if (path == "-1" || path.empty()) path = folder.AppPath().string();
  return AddPathSeparator(path);
}

RomFilesReport DeleteRomArchives(std::string_view romFolder, const std::vector<std::string>& roms, Progress& progress) {
  return RunPass(romFolder, roms, progress, [](const std::string&, const std::string& archive, RomFilesReport&) {
    return Said(platform::MoveToTrash(platform::ToForwardSlashes(archive)));
  });
}

RomFilesReport CopyRomArchives(std::string_view romFolder, std::string_view destination,
                               const std::vector<std::string>& roms, Progress& progress) {
  if (const CopyTargetRefusal why = RefuseCopyTarget(romFolder, destination); why != CopyTargetRefusal::None) {
    RomFilesReport refused;
    refused.refused = why;
    return refused;
  }
  CaseAsideListing target(platform::ToForwardSlashes(AddPathSeparator(destination)));
  RomFilesReport report = RunPass(
      romFolder, roms, progress, [&](const std::string& rom, const std::string& archive, RomFilesReport& passReport) {
        const std::string source = platform::ToForwardSlashes(archive);
        NamedCopyResult copied = CopyUnderName(source, target, ArchiveName(rom), Transfer::Copy);
        passReport.replaced.insert(passReport.replaced.end(), copied.replaced.begin(), copied.replaced.end());
        for (const KeptLookAlike& kept : copied.kept) {
          passReport.failures.push_back({RomFileFailureKind::LookAlikeKept, kept.name, {}, kept.failure});
        }
        if (!copied.placed) return Said(copied.placed);
        // A move sends the source to the trash on the strength of this reading.
        if (!platform::SameFileBytes(source, target.Folder() / ArchiveName(rom))) {
          return RomFileFailure{RomFileFailureKind::CopyDiffers, {}, {}};
        }
        return RomFileFailure{};
      });
  return report;
}

RomFilesReport MoveRomArchives(std::string_view romFolder, std::string_view destination,
                               const std::vector<std::string>& roms, Progress& progress,
                               const std::function<void()>& deletePhase) {
  RomFilesReport copied = CopyRomArchives(romFolder, destination, roms, progress);
  if (copied.refused != CopyTargetRefusal::None) return copied;
  if (copied.cancelled) {
    copied.sourcesKept = true;  // every source is still in place; `done` were copied
    return copied;
  }
  if (deletePhase) deletePhase();
  RomFilesReport deleted = DeleteRomArchives(romFolder, copied.done, progress);
  deleted.missing = std::move(copied.missing);
  deleted.replaced = std::move(copied.replaced);
  deleted.failures.insert(deleted.failures.begin(), copied.failures.begin(), copied.failures.end());
  return deleted;
}

}  // namespace zentrova
