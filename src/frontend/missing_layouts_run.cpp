/*
 * Walks the list's lines in order and sorts each into one of three outcomes: wanted and missing
 * (downloaded, and when installing also unzipped into the layouts folder), a pack member (only
 * reported), or already present (only reported). Each outcome is counted in a
 * MissingLayoutsReport, and WriteSummary ends the run by writing those counts to the activity log
 * in English and to the shown log in the interface language. The progress is checked for a cancel
 * before each line and before each download and each unzip. A cancel ends the loop, but the
 * summary is still written.
 */
#include "frontend/missing_layouts_run.h"

#include "common/file_utilities.h"
#include "frontend/layout_fetch.h"
#include "frontend/layout_install.h"
#include "frontend/layout_list.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "texts/count_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace {

// Only the shown log gets this CR LF, after the cancel text.
constexpr char kLineBreak[] = "\r\n";

// ASCII-only upper case, so that "[VERTICAL]" is found in the third field whatever its case; bytes
// outside a to z pass through unchanged.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void WriteSummary(const MissingLayoutsReport& r, const LayoutPlaces& places, const UiText& t,
                  const LayoutRunOutput& out) {
  out.Show("");
  out.Log(" ");
  if (r.cancelled) {
    out.Log("Operation aborted by user.");
    out.Show(t(TextId::OperationCanceled) + kLineBreak);
  }
  out.Log("AtomicDownloadPath=" + places.downloadFolder);
  out.Log("AtomicLayoutPath=" + places.layoutsFolder);
  out.Log(" ");
  // The log keeps English whatever the interface language.
  auto both = [&](int64_t n, TextId shown, bool showIt) {
    out.Log(std::to_string(n) + std::string(EnglishCountText(n, shown)));
    if (showIt) out.Show(std::to_string(n) + t.ForCount(n, shown));
  };
  both(r.entries, TextId::RomsAnalyse, true);
  both(r.downloaded, TextId::LayoutsDownloaded, true);
  both(r.unzipped, TextId::LayoutsUnzipped, r.unzipped > 0);
  out.Log(" ");
  both(r.present, TextId::LayoutsWereNotDownloadedBecause, r.present > 0);
  both(r.packMembers, TextId::LayoutsWereNotDownloadedBecauseThey, r.packMembers != 0);
  both(r.downloadErrors, TextId::ErrorsWhileDownloading, r.downloadErrors > 0);
  both(r.unzipErrors, TextId::ErrorsWhileUnzipping, r.unzipErrors > 0);
}

}  // namespace

bool LayoutExists(const LayoutPlaces& places, LayoutFolderIndex& layoutFolders, const std::string& rom, bool zipOnly) {
  if (!platform::IsPlainFileName(rom)) return false;
  // Download-only runs count a layout as present when its zip is in the download folder;
  // AddPathSeparator makes sure a separator joins the folder and "<rom>.zip".
  if (zipOnly) return FileExists(AddPathSeparator(places.downloadFolder) + rom + ".zip");
  // A vertical layout installs into the rom's own folder.
  return layoutFolders.Has(rom);
}

MissingLayoutsReport ProcessMissingLayouts(const std::vector<std::string>& lines, const LayoutPlaces& places,
                                           const MissingLayoutsRequest& request, UnzipService& unzip,
                                           Progress& progress, const UiText& t, const LayoutRunOutput& out) {
  MissingLayoutsReport r;
  r.entries = static_cast<int64_t>(lines.size());
  // The range ends at size - 1 because ProgressValue takes each index from 0. An empty list gives
  // an end of -1.
  progress.Begin(static_cast<int64_t>(lines.size()) - 1);
  LayoutFolderIndex layoutFolders(places.layoutsFolder);
  for (size_t i = 0; i < lines.size(); ++i) {
    progress.ProgressValue = static_cast<int64_t>(i);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    const std::string& line = lines[i];
    // Empty lines and lines whose second field is empty are skipped, but they are still counted in
    // `entries`.
    if (line.empty()) continue;
    LayoutFields fields(line);
    const std::string& rom = fields[1];
    if (rom.empty()) continue;

    bool wanted = true;
    bool vertical = Upper(fields[2]).find("[VERTICAL]") != std::string::npos;
    // A horizontal request drops vertical lines, and a vertical request drops the rest.
    if (request.horizontal ? vertical : !vertical) wanted = false;
    if (!fields[10].empty() && fields[10] != "mame") wanted = false;
    const std::string& address = fields[6];
    // Without a pack address no line is a pack member (an empty zip address is an error, not the pack).
    bool packMember = !places.packUrl.empty() && address == places.packUrl;
    if (packMember) wanted = false;
    // Presence is worked out for every line, even unwanted ones, so that the present branch below
    // can report them.
    bool present = LayoutExists(places, layoutFolders, rom, !request.install);

    if (wanted && !present) {
      const std::string name = rom + ".zip";
      out.Status("Downloading " + name);
      progress.YieldNow();
      if (progress.CancelRequested) break;
      std::string url = LayoutZipAddress(address, "", rom);
      LayoutFetch fetch = FetchLayoutZip(url, places.downloadFolder, rom, &progress);
      if (!fetch) {
        out.Show(t(TextId::ErrorCantDownload) + name);
        if (std::string why = LayoutFetchLocalReason(t.language, fetch); !why.empty()) out.Show(why);
        out.Log("Can't download " + url + (fetch.error.empty() ? "" : " (" + fetch.error + ")"));
        r.error = true;
        ++r.downloadErrors;
        // A cancelled transfer is not a failed layout, but it ends the run all the same.
        if (progress.CancelRequested) break;
        continue;
      }
      ++r.downloaded;
      out.Show(name + " " + t(TextId::Downloaded));
      out.Log(" ");
      out.Log("Downloaded " + url);
      // A download-only run stops here; the layout counts as downloaded.
      if (!request.install) continue;
      out.Status("Unzip " + name);
      progress.YieldNow();
      if (progress.CancelRequested) break;
      std::string zip = places.downloadFolder + name;
      LayoutInstall installed =
          InstallDownloadedLayout(unzip, zip, places.layoutsFolder, WithoutVerticalMark(rom), true);
      // The index is forgotten after every install attempt, whether it succeeded or failed,
      // because either may have changed the layouts folder.
      layoutFolders.Forget();
      if (installed) {
        out.Log("Unzipped " + name + " in " + places.downloadFolder);
        out.Log(" ");
        ++r.unzipped;
        out.Show(" " + name + " " + t(TextId::Unzipped));
      } else {
        ++r.unzipErrors;
        out.Log("ERROR WHILE DEZIPPING " + zip + " to " + places.layoutsFolder + " (" + installed.error + ")");
        r.error = true;
        out.Show(t(TextId::ErrorWhileUnzippingLeadCaps) + name);
        if (std::string notice = LayoutInstallNotice(installed, t); !notice.empty()) out.Show(notice);
      }
    } else if (packMember) {
      ++r.packMembers;
      out.Log(" ");
      out.Log(rom + " is part of the pack. Please doawnload : " + address);
      out.Show("- " + rom + t(TextId::PartPackSoNot));
    } else if (present) {
      ++r.present;
      out.Log(rom + " already exists in " + (request.install ? places.layoutsFolder : places.downloadFolder));
      out.Show("- " + rom + t(TextId::AlreadyExists));
    }
  }
  // Taken from the progress itself, so a cancel raised during the last download or unzip is
  // reported too.
  r.cancelled = progress.CancelRequested;
  WriteSummary(r, places, t, out);
  return r;
}

}  // namespace zentrova
