/*
 * Installs a layout zip or the pack into the layouts folder through a staging folder of the
 * program's own. InstallLayoutZip makes sure the layouts folder exists and opens the staging area.
 * InstallStaged unpacks under an output limit, checks what was staged and plans one move per
 * top-level item. It then hands the moves to SwapInLayouts. The staging area is closed after every
 * outcome. Each failure is sorted into a fault kind (zip, local, cancelled) with a notice and
 * subject for the user. InstallDownloadedLayout uses that kind to decide whether the downloaded
 * zip is deleted or kept.
 */
#include "frontend/layout_install.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "frontend/layout_swap.h"
#include "maintenance/archive_unpack.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

LayoutInstall Failed(LayoutInstallFault fault, std::string error, TextId notice = TextId::None,
                     std::string subject = {}, platform::PlatformFailure why = {}) {
  return {false, fault, std::move(error), notice, std::move(subject), std::move(why)};
}

// The layouts folder `folder` (or a folder of the install's in it) that could
// not be written, with the system's reason when it gave one.
LayoutInstall FolderCannotBeWritten(std::string error, const fs::path& folder, platform::PlatformFailure why) {
  // The "system says" wording is chosen only when a reason is present, so the user never sees an
  // empty reason.
  const TextId notice =
      why.IsEmpty() ? TextId::LayoutsFolderCannotBeWritten : TextId::LayoutsFolderCannotBeWrittenSystemSays;
  return Failed(LayoutInstallFault::kLocal, std::move(error), notice, folder.string(), std::move(why));
}

// An unpack that failed on a disk, not for the zip: the layouts folder's, or the
// zip's own that would not read it. The system's reason, else the reader's words.
LayoutInstall UnpackFailedOnDisk(const UnpackResult& unpacked, const fs::path& layouts, std::string_view zipPath) {
  platform::PlatformFailure why;
  // An errno-style number is preferred. Only when it is zero are the reader's messages, joined on
  // one line, used as the detail.
  why.err = unpacked.errorNumber;
  if (why.err == 0) why.detail = ReaderErrorsOnOneLine(unpacked.error);
  // When the zip itself could not be read, the notice names the zip. Otherwise it names the
  // layouts folder, whose disk refused the unpacked files.
  if (unpacked.archiveUnread) {
    return Failed(LayoutInstallFault::kLocal, unpacked.error, TextId::ZipCannotBeRead, std::string(zipPath),
                  std::move(why));
  }
  return Failed(LayoutInstallFault::kLocal, unpacked.error, TextId::LayoutsDiskRefusedZipFiles, layouts.string(),
                std::move(why));
}

// The moves that install what `unpacked` holds into `layouts`, the old layout
// folders' own files carried over; a layout the zip leaves as it is needs none.
LayoutInstall PlanMoves(const fs::path& unpacked, const fs::path& layouts, std::vector<LayoutMove>& moves) {
  std::error_code ec;
  // Iteration errors end the loop quietly and are reported after it, so a half-read staging folder
  // never goes on to a swap.
  for (fs::directory_iterator it(unpacked, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path staged = it->path();
    // The target is matched case-insensitively, so a staged "Abc" replaces an existing "abc"
    // rather than sitting beside it.
    const fs::path target = platform::ResolveCaseInsensitive(layouts, staged.filename().string());
    std::error_code kind;
    const bool stagedFolder = it->is_directory(kind);
    // symlink_status judges a link at the target as itself. A link to a folder therefore counts as
    // not a folder and clashes with a staged folder.
    fs::file_status old = fs::symlink_status(target, kind);
    if (fs::exists(old)) {
      if (stagedFolder != fs::is_directory(old)) {
        return Failed(LayoutInstallFault::kLocal,
                      target.string() + (stagedFolder ? " is a file where the zip has a folder"
                                                      : " is a folder where the zip has a file"),
                      TextId::LayoutInstallClash, target.string());
      }
      if (stagedFolder) {
        // The user's own files in the old folder are copied into the staged one first. A name
        // clash there, or a write failure, stops the whole install before anything moves.
        CarriedOver carried = CarryOverOldFiles(target, staged);
        if (!carried.clash.empty()) {
          return Failed(LayoutInstallFault::kLocal, carried.error, TextId::LayoutInstallClash, carried.clash.string());
        }
        if (!carried.ok) {
          return Failed(LayoutInstallFault::kLocal, carried.error, TextId::LayoutsFolderCannotBeWritten,
                        unpacked.parent_path().string());
        }
        // When carrying over changed nothing, the staged folder equals the installed one and no
        // move is planned.
        if (!carried.changed) continue;
      } else if (platform::SameFileBytes(staged, target)) {
        continue;
      }
    }
    // A move is planned only for a new name, a changed folder or a file whose bytes differ.
    moves.push_back({staged, target});
  }
  if (ec) {
    return Failed(LayoutInstallFault::kLocal, "cannot read " + unpacked.string() + ": " + ec.message(),
                  TextId::LayoutsFolderCannotBeWritten, unpacked.string());
  }
  return {true, LayoutInstallFault::kNone, {}, TextId::None, {}, {}};
}

LayoutInstall InstallStaged(UnzipService& unzip, std::string_view zipPath, const fs::path& layouts,
                            const LayoutStaging& staging, std::string_view layoutFolder,
                            const LayoutSwapStep& afterSwapStep) {
  UnpackResult unpacked;
  {
    // The limit lives only for the unpack. The pack, with an empty `layoutFolder`, gets the pack
    // limit and a single layout's zip gets the zip limit.
    ScopedOutputLimit limit(unzip, layoutFolder.empty() ? kLayoutPackOutputLimit : kLayoutZipOutputLimit);
    unpacked = StageArchive(unzip, fs::path(zipPath), staging.unpacked, false);
  }
  if (unpacked.cancelled) return Failed(LayoutInstallFault::kCancelled, "cancelled");
  bool reservedName = false;
  if (unpacked.ok) {
    // The staged tree is checked only after a good unpack. A refused entry there turns the result
    // into a failed unpack, so it is judged below like any other.
    StagedCheck checked = CheckStagedLayouts(staging.unpacked, layoutFolder, reservedName);
    if (reservedName) {
      // An entry bearing the install's reserved name is always the zip's content, yet it is
      // reported as local, naming the zip file.
      return Failed(LayoutInstallFault::kLocal, checked.refused, TextId::LayoutZipHoldsInstallName,
                    fs::path(zipPath).filename().string());
    }
    if (!checked.refused.empty()) unpacked = RefusedByCheck(std::move(checked));
  }
  // Whether the zip may go is decided from what its unpack and the check found.
  if (!unpacked.ok && !ArchiveMayGo(unpacked)) return UnpackFailedOnDisk(unpacked, layouts, zipPath);
  // What remains is a failure ArchiveMayGo blames on the zip, so the downloaded zip may be deleted
  // by InstallDownloadedLayout.
  if (!unpacked.ok) return Failed(LayoutInstallFault::kZip, unpacked.error.empty() ? "unzip failed" : unpacked.error);
  std::vector<LayoutMove> moves;
  // A failed plan returns before SwapInLayouts, so nothing in the layouts folder has moved yet.
  if (LayoutInstall planned = PlanMoves(staging.unpacked, layouts, moves); !planned) return planned;
  // An old layout goes to the trash, where its bytes stay: the new ones need no sync first.
  LayoutSwap swapped = SwapInLayouts(moves, layouts, afterSwapStep);
  if (swapped.ok) return {true, LayoutInstallFault::kNone, {}, TextId::None, {}, {}};
  // The three swap failures map to distinct notices: a trash that refused the old layout, an old
  // layout kept aside (named by `kept`), or a layouts folder that could not be written.
  if (swapped.trashRefused) return Failed(LayoutInstallFault::kLocal, swapped.error, TextId::LayoutTrashRefused);
  if (!swapped.kept.empty()) {
    return Failed(LayoutInstallFault::kLocal, swapped.error, TextId::LayoutOldKeptAside, swapped.kept.string());
  }
  return FolderCannotBeWritten(swapped.error, layouts, swapped.why);
}

}  // namespace

LayoutInstall InstallLayoutZip(UnzipService& unzip, std::string_view zipPath, std::string_view layoutsFolder,
                               std::string_view layoutFolder, const LayoutSwapStep& afterSwapStep) {
  // An empty destination would mean the program folder.
  if (layoutsFolder.find_first_not_of(" \t") == std::string_view::npos) {
    // A string of only spaces and tabs counts as empty too.
    return Failed(LayoutInstallFault::kLocal, "no layouts folder to install " + std::string(zipPath) + " into",
                  TextId::LayoutsFolderNotSet);
  }
  const fs::path layouts(layoutsFolder);
  std::error_code ec;
  fs::create_directories(layouts, ec);
  // The error from creating the folder is kept because the is_directory call below overwrites
  // `ec`.
  const int made = ec.value();
  if (!fs::is_directory(layouts, ec)) {
    platform::PlatformFailure why;
    why.err = made;
    return FolderCannotBeWritten("cannot make the layouts folder " + layouts.string(), layouts, std::move(why));
  }
  LayoutStaging staging = OpenLayoutStaging(layouts);
  if (staging.root.empty()) {
    // An empty root means no staging area. A second install already under way is told apart from a
    // folder that cannot be written.
    if (staging.otherInstall) {
      return Failed(LayoutInstallFault::kLocal, staging.error, TextId::LayoutInstallUnderWay, layouts.string());
    }
    return FolderCannotBeWritten(staging.error, layouts, staging.why);
  }
  LayoutInstall installed = InstallStaged(unzip, zipPath, layouts, staging, layoutFolder, afterSwapStep);
  // The staging area is closed on success and on failure alike, before the result goes back.
  CloseLayoutStaging(staging);
  return installed;
}

LayoutInstall InstallDownloadedLayout(UnzipService& unzip, const std::string& zipPath, std::string_view layoutsFolder,
                                      std::string_view layoutFolder, bool deleteAfter) {
  LayoutInstall installed = InstallLayoutZip(unzip, zipPath, layoutsFolder, layoutFolder);
  if (installed.fault == LayoutInstallFault::kCancelled) return installed;  // it stays for the next run
  // A local fault keeps the zip so a later run can install it without downloading again. The error
  // says why it stayed.
  if (installed.fault == LayoutInstallFault::kLocal) {
    installed.error += "; " + zipPath + " kept: the fault is not the zip's";
    return installed;
  }
  // From here the zip is deleted when the zip was at fault, or when the install succeeded and
  // `deleteAfter` is set.
  if (installed && !deleteAfter) return installed;
  // The program's own download, removed by its own name.
  platform::PlatformResult removed = platform::DeletePermanently(zipPath);
  // After a successful install, a failed delete leaves the result's ok flag and error untouched.
  if (!installed)
    installed.error += "; " + zipPath + (removed ? " deleted" : " could not be deleted: " + removed.error);
  return installed;
}

std::string LayoutInstallNotice(const LayoutInstall& installed, const UiText& texts) {
  if (installed.ok || installed.notice == TextId::None) return {};
  std::string why = installed.why.IsEmpty() ? std::string() : PlatformFailureText(texts.language, installed.why);
  // For example, the subject is the folder's path, followed by the notice text, followed by the
  // system's reason in the interface language when there is one.
  return installed.subject + texts(installed.notice) + why;
}

}  // namespace zentrova
