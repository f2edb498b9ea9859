/*
 * Downloads the selected layouts' zips one row at a time, optionally unzips each into the layouts
 * folder, and then may offer the pack. DownloadLayouts walks lines and selected together, parses
 * each chosen line into LayoutFields, counts a row whose address is the pack's as a pack member,
 * fetches the rest, and counts each outcome in the report. OfferPack runs only after a pass that
 * was not cancelled and met at least one pack member; WriteSummary logs the counts last. The
 * progress object's cancel flag is checked before each fetch and each unzip, and read again after
 * the pack step.
 */
#include "frontend/layout_download_run.h"

#include "frontend/layout_fetch.h"
#include "frontend/layout_install.h"
#include "frontend/layout_list.h"
#include "platform/progress.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace {

void OfferPack(LayoutDownloadReport& r, const LayoutPlaces& places, const LayoutDownloadRequest& request,
               UnzipService& unzip, Progress& progress, const UiText& t, const LayoutRunOutput& out) {
  // The caller's offerPack callback decides, given the number of pack rows; with no callback the
  // pack is never offered.
  if (!request.offerPack || !request.offerPack(r.packMembers)) return;
  out.Status(t(TextId::DownloadingPack27mo));
  progress.YieldNow();
  std::string pack = places.PackFile();
  LayoutFetch fetch = FetchLayoutPack(places, &progress);
  // A failed pack fetch adds to no counter of the report; only the log and the shown lines record
  // it.
  if (!fetch) {
    out.Log("Can't download pack : " + places.packUrl + " (" + fetch.error + ")");
    out.Show("Can't download pack.");
    if (std::string why = LayoutFetchLocalReason(t.language, fetch); !why.empty()) out.Show(why);
    return;
  }
  out.Show(t(TextId::PackDownloaded));
  if (!request.unzip) return;
  out.Status("Unzipping pack...");
  progress.YieldNow();
  // The pack is installed with an empty name, where single zips get their rom without the vertical
  // mark.
  LayoutInstall installed = InstallDownloadedLayout(unzip, pack, places.layoutsFolder, "", request.deleteZipAfter);
  if (installed) {
    // A pack that unzips counts as one in unzipped, however many layouts it holds.
    ++r.unzipped;
    out.Show("Pack unzipped.");
  } else {
    ++r.unzipErrors;
    out.Log("ERROR WHILE DEZIPPING " + pack + " to " + places.layoutsFolder + " (" + installed.error + ")");
    out.Show("Can't unzip pack - Error.");
    if (std::string notice = LayoutInstallNotice(installed, t); !notice.empty()) out.Show(notice);
  }
}

// The summary is logged even after a cancel, with the aborted line first.
void WriteSummary(const LayoutDownloadReport& r, const LayoutPlaces& places, const LayoutRunOutput& out) {
  out.Log(" ");
  if (r.cancelled) out.Log("Operation aborted by user.");
  out.Log("AtomicDownloadPath=" + places.downloadFolder);
  out.Log("AtomicLayoutPath=" + places.layoutsFolder);
  out.Log(" ");
  out.Log(std::to_string(r.rows) + " layouts.");
  out.Log(std::to_string(r.selected) + " layouts selected to download.");
  out.Log(std::to_string(r.downloaded) + " layouts were downloaded.");
  out.Log(std::to_string(r.packMembers) + " layouts were not downloaded because they are in the pack.");
  out.Log(std::to_string(r.downloadErrors) + " errors occured while downloading.");
  out.Log(std::to_string(r.unzipped) + " layouts were unzipped.");
  out.Log(std::to_string(r.unzipErrors) + " errors occured while unzipping.");
}

}  // namespace

LayoutDownloadReport DownloadLayouts(const std::vector<std::string>& lines, const std::vector<bool>& selected,
                                     const LayoutPlaces& places, const LayoutDownloadRequest& request,
                                     UnzipService& unzip, Progress& progress, const UiText& t,
                                     const LayoutRunOutput& out) {
  LayoutDownloadReport r;
  r.rows = static_cast<int64_t>(lines.size());
  // The top is rows minus one because ProgressValue runs over the row indexes 0 to rows - 1; an
  // empty list gives -1.
  progress.Begin(r.rows - 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    progress.ProgressValue = static_cast<int64_t>(i);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    // A row past the end of selected counts as not selected.
    if (i >= selected.size() || !selected[i]) continue;
    ++r.selected;
    LayoutFields fields(lines[i]);
    const std::string& rom = fields[1];
    const std::string name = rom + ".zip";
    out.Status("Downloading " + name);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    // An empty field 6 falls back to zipBaseUrl. An empty packUrl matches no address, so every row
    // is then fetched.
    std::string address = fields[6].empty() ? places.zipBaseUrl : fields[6];
    if (!places.packUrl.empty() && address == places.packUrl) {
      ++r.packMembers;
      out.Show(rom + t(TextId::ZipNotDownloadedBecause));
      continue;
    }
    std::string url = LayoutZipAddress(address, "", rom);
    LayoutFetch fetch = FetchLayoutZip(url, places.downloadFolder, rom, &progress);
    if (!fetch) {
      ++r.downloadErrors;
      out.Log("Can't download " + url + " (" + fetch.error + ")");
      out.Show(name + " " + t(TextId::NotDownloadedCaps));
      if (std::string why = LayoutFetchLocalReason(t.language, fetch); !why.empty()) out.Show(why);
      // A fetch cut off by a cancel is counted and shown as failed, and then also ends the loop.
      if (progress.CancelRequested) break;
      continue;
    }
    ++r.downloaded;
    out.Show(name + " " + t(TextId::DownloadedTail));
    // Without unzip, each downloaded zip stays in the download folder.
    if (!request.unzip) continue;
    out.Status("Unzipping " + name);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    std::string zip = places.downloadFolder + name;
    LayoutInstall installed =
        InstallDownloadedLayout(unzip, zip, places.layoutsFolder, WithoutVerticalMark(rom), request.deleteZipAfter);
    if (installed) {
      ++r.unzipped;
      out.Show(name + t(TextId::UnzippedTail));
    } else {
      ++r.unzipErrors;
      out.Log("ERROR WHILE DEZIPPING " + zip + " to " + places.layoutsFolder + " (" + installed.error + ")");
      out.Show(t(TextId::ErrorWhileUnzippingCaps) + " " + name);
      if (std::string notice = LayoutInstallNotice(installed, t); !notice.empty()) out.Show(notice);
    }
  }
  // The flag is read before deciding on the pack, and read again below because a cancel can come
  // during the pack's download.
  r.cancelled = progress.CancelRequested;
  if (!r.cancelled && r.packMembers >= 1) OfferPack(r, places, request, unzip, progress, t, out);
  r.cancelled = progress.CancelRequested;
  WriteSummary(r, places, out);
  return r;
}

}  // namespace zentrova
