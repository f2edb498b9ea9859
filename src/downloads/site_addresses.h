#pragma once
// The Internet addresses the user may change, kept in "Zentrova.url.inf" in the
// program folder: the information site and download address of each data file,
// the search sites, the online artwork templates and the program's own site.
// "maws.inf" beside it holds the base address of the MAWS site.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/lasting_fault.h"
#include "platform/platform_result.h"

namespace zentrova {

class SiteAddresses {
 public:
  static constexpr int DataFileCount = 10;

  SiteAddresses(std::filesystem::path urlFile, std::filesystem::path mawsFile, ErrorReporter* reporter);

  // Information site and download address of data files 0..10 (History .. Controls).
  std::vector<std::string> SiteUrls;
  std::vector<std::string> DataFileUrls;
  // Entries 1..SearchSiteCount: "name:address" with #ROMNAME# and/or #GAMENAME#.
  int SearchSiteCount = 0;
  std::vector<std::string> SearchSites;
  // Entries 1..6: titles, snap, marquees, cabinets, control panels, flyers.
  std::array<std::string, 7> OnlineImageUrls;
  // Where the program looks for its data updates; empty until a user or packager sets it.
  std::string ProgramSite;
  // The site that publishes the front end's list of layouts ("/atomic/layouts.txt")
  // and its "/atomic/" page, and the front end's own site (layout zips, previews
  // and the layout pack). Empty until a user or packager sets them.
  std::string LayoutsSite;
  std::string AtomicSite;

  // LoadUrlFile, then writes the file when it does not exist.
  void InitUrlFile();
  // Installs the defaults, then reads the file over them. While a save has not
  // landed, memory holds edits the file lacks: they stay, for the next save.
  void LoadUrlFile();
  // Fills empty artwork templates with their defaults and writes the whole file;
  // the user's comments and lines the program does not know are kept at its end.
  // A failure is logged through the reporter once while the same fault lasts
  // (LastingFault), and comes back for a window to tell.
  [[nodiscard]] platform::PlatformResult WriteUrlFile();
  // `url` with the former MAWS base replaced by the base from "maws.inf". A
  // missing "maws.inf" is written with the built-in base; one that cannot be is
  // logged and not tried again while that lasts.
  std::string ApplyMawsBase(std::string_view url);

  // The key of data file `index` in the file ("History", "Mameinfo"); "" outside 0..10.
  static const char* DataFileName(int index);
  // Its caption on the download page: the key, but "MameInfo" for the mameinfo row.
  static const char* DataFileCaption(int index);

  const std::filesystem::path& urlFile() const { return urlFile_; }

 private:
  std::filesystem::path urlFile_;
  std::filesystem::path mawsFile_;
  ErrorReporter* reporter_;
  LastingFault urlFault_;
  LastingFault mawsFault_;
  bool unsaved_ = false;  // the latest save of the address file failed
};

// The "PROGRAM_SITE" address of a site-address file, read without touching any
// file; empty when none is set.
std::string ReadProgramSite(const std::filesystem::path& urlFile);

// Built-in addresses; the hosts are the program's own choice.
inline constexpr const char* kDefaultMawsBase = "http://maws.mameworld.info/maws/";
inline constexpr const char* kFormerMawsBase = "http://www.mameworld.net/maws/";

}  // namespace zentrova
