/*
 * Keeps the site addresses the program uses and the text file that stores them. These are an
 * information site and a download address for each data file, search engine templates, online
 * image templates and three single sites. LoadUrlFile resets to built-in defaults and then applies
 * the file's KEY=value lines. WriteUrlFile writes the whole file back in a fixed layout, keeping
 * the user's own comments and unknown lines; InitUrlFile calls it when no file exists, and
 * LoadUrlFile calls it when the file names no search engine. ApplyMawsBase puts the base read from
 * a second file into a template, creating that file when it is missing. unsaved_ makes a load keep
 * edits that a failed write could not store.
 */
#include "downloads/site_addresses.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/error_reporter.h"
#include "common/fast_text.h"
#include "downloads/downloads_traces.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/image_kinds.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Row i of every data-file table, DataFileCount + 1 rows counted from 0. The name is the file's
// key, HISTORY or SITE_HISTORY matched without regard to case, and i indexes SiteUrls and
// DataFileUrls.
constexpr const char* kNames[SiteAddresses::DataFileCount + 1] = {"History",  "Catver",     "Cat32",    "Wizsort",
                                                                  "Nplayers", "Nplayers32", "Mameinfo", "Cheat",
                                                                  "Command",  "Hiscore",    "Controls"};

// The built-in information site of each row, in the same order as kNames.
constexpr const char* kDefaultInfoSites[SiteAddresses::DataFileCount + 1] = {
    "https://www.arcade-history.com",        "https://www.progettoemma.net/?catlist",
    "https://www.progettoemma.net/?catlist", "https://www.mameworld.info/catlist/",
    "https://nplayers.arcadebelgium.be/",    "https://nplayers.arcadebelgium.be/",
    "https://www.mameworld.info/mameinfo/",  "https://cheat.retrogames.com/",
    "https://www.mameworld.info/command/",   "https://www.mameworld.info/highscore/",
    "https://www.datobase.net/controls.php"};

// The three single-site keys are compared with upper-cased keys, so they must stay in capitals.
constexpr const char* kProgramSiteKey = "PROGRAM_SITE";
constexpr const char* kLayoutsSiteKey = "LAYOUTS_SITE";
constexpr const char* kAtomicSiteKey = "ATOMIC_SITE";

constexpr const char* kMawsComment = "; This is the url to access to MAWS database. Change it if you need.";

// Index 1 builds a template on kDefaultMawsBase; any other index gives the second built-in
// template.
std::string DefaultSearchSite(int index) {
  if (index == 1) return std::string("MAWS:") + kDefaultMawsBase + "romset/#ROMNAME#";
  return "datObase:https://www.datobase.net/datObase/rom.php?zip=#ROMNAME#&s4=VIEW";
}

// Online template entries 1..6 are the image kinds in their order.
const ImageKind& OnlineKind(int entry) { return kImageKinds[static_cast<size_t>(entry - 1)]; }

// The default is the base, the kind's sitePath, then "#ROMNAME#.png".
std::string DefaultArtwork(int entry) {
  return std::string(kDefaultMawsBase) + std::string(OnlineKind(entry).sitePath) + "#ROMNAME#.png";
}

// Only ASCII a–z change, so bytes of other characters pass through unchanged.
std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string Padded(const char* name) {
  std::string s(name);
  // Names are padded to 16 characters so the '=' signs line up; a longer name is kept whole.
  if (s.size() < 16) s.append(16 - s.size(), ' ');
  return s;
}

// The lines the program writes itself (comments and blank), so a rewrite can
// tell the user's own lines from them.
const std::vector<std::string>& OwnCommentLines() {
  // These must match the texts WriteUrlFile adds word for word, because a rewrite drops exactly
  // these lines from the old file and writes them fresh. If one place changes without the other,
  // each rewrite would keep the old line as the user's own, and comments would pile up.
  static const std::vector<std::string> lines = {
      ";",
      "; Here you can change sites' adresses in case you need it.",
      "; Modifiez ici les adresses des sites en cas de changement.",
      "; This is the list of files to be downloaded.",
      "; You can change it here or edit it",
      "; directly in Zentrova.",
      "; Liste des fichiers à télécharger",
      "; Cette liste peut être éditée ou",
      "; modifiée directement dans Zentrova.",
      "; List of sites with a search engine. Type the name of the site followed by a ':'",
      "; and then the address to access with the flag #ROMNAME# where to place the rom name.",
      "; You can also use #GAMENAME# to get the name of the game.",
      "; Liste des sites avec moteur de recherche. Tapez le nom du site suivi de ':'",
      "; puis l'adresse complète avec #ROMNAME# à l'endroit où doit figurer le nom de la rom.",
      "; Vous pouvez utiliser aussi #GAMENAME# pour le nom du jeu.",
      "; If you want to use online images, put the url here.",
      "; Si vous souhaitez utiliser des images online, mettez les url ici.",
      "; The site where Zentrova looks for its data updates.",
      "; Le site où Zentrova cherche les mises à jour de ses données.",
      "; The site of the AToMic layouts list (/atomic/layouts.txt), then the AToMic front end's site.",
      "; Le site de la liste des layouts AToMic (/atomic/layouts.txt), puis le site du frontend AToMic.",
  };
  return lines;
}

// The data file that a key in capitals names: its row, and whether it is the
// information site ("SITE_HISTORY") rather than the download ("HISTORY").
struct DataFileKey {
  int row = -1;
  bool site = false;
};

DataFileKey FindDataFileKey(std::string_view upperKey) {
  constexpr std::string_view kSitePrefix = "SITE_";
  // The "SITE_" test is case-sensitive, which is why callers pass a key already in capitals.
  const bool site = upperKey.starts_with(kSitePrefix);
  for (int i = 0; i <= SiteAddresses::DataFileCount; ++i) {
    // In each row the plain name is checked before the SITE_ form: "SITE_CATVER" misses "Catver"
    // plainly, then matches after the prefix, giving row 1 with site true.
    if (platform::EqualsIgnoreCase(upperKey, kNames[i])) return {i, false};
    if (site && platform::EqualsIgnoreCase(upperKey.substr(kSitePrefix.size()), kNames[i])) return {i, true};
  }
  return {};
}

// The online template entry (1..6) that a key in capitals names; 0 for none.
int FindOnlineEntry(std::string_view upperKey) {
  for (int i = 1; i <= kImageKindCount; ++i) {
    // The key must equal the kind's onlineKey exactly, case included.
    if (upperKey == OnlineKind(i).onlineKey) return i;
  }
  return 0;
}

bool IsKnownKey(const std::string& key) {
  if (key == "SEARCH_ENGINE" || key == kProgramSiteKey || key == kLayoutsSiteKey || key == kAtomicSiteKey) return true;
  // This decides which lines a rewrite regenerates from the members and which it keeps as the
  // user's own.
  return FindDataFileKey(key).row >= 0 || FindOnlineEntry(key) > 0;
}

}  // namespace

std::string ReadProgramSite(const fs::path& urlFile) {
  // Reads PROGRAM_SITE without a SiteAddresses object. An unreadable file gives empty, and of
  // several non-empty values the last one wins.
  auto bytes = platform::ReadBoundedFile(urlFile, platform::FileKind::kSettings).bytes;
  if (!bytes) return {};
  std::string site;
  for (const auto& raw : SplitLines(*bytes)) {
    std::string_view line = platform::TrimBlanks(raw);
    size_t eq = line.find('=');
    if (line.empty() || line[0] == ';' || line[0] == '#' || eq == std::string::npos) continue;
    std::string value(platform::TrimBlanks(line.substr(eq + 1)));
    if (Upper(platform::TrimBlanks(line.substr(0, eq))) == kProgramSiteKey && !value.empty()) site = value;
  }
  return site;
}

// Any index outside 0..DataFileCount gives "".
const char* SiteAddresses::DataFileName(int index) { return index >= 0 && index <= DataFileCount ? kNames[index] : ""; }

const char* SiteAddresses::DataFileCaption(int index) {
  constexpr int kMameinfoEntry = 6;
  // Row 6 alone has a caption that differs from its key name.
  return index == kMameinfoEntry ? "MameInfo" : DataFileName(index);
}

SiteAddresses::SiteAddresses(fs::path urlFile, fs::path mawsFile, ErrorReporter* reporter)
    : urlFile_(std::move(urlFile)), mawsFile_(std::move(mawsFile)), reporter_(reporter) {}

void SiteAddresses::InitUrlFile() {
  if (reporter_) reporter_->ProcTraceNumber = kTraceInitUrlFile;
  // Loading first means the write below, made only when no file exists, stores the defaults.
  LoadUrlFile();
  std::error_code ec;
  if (!fs::exists(urlFile_, ec)) (void)WriteUrlFile();  // a failure is logged; the defaults serve meanwhile
}

void SiteAddresses::LoadUrlFile() {
  if (reporter_) reporter_->ProcTraceNumber = kTraceLoadUrlFile;
  if (unsaved_) return;  // the user's edits, which the file does not hold
  // Everything is reset to defaults before reading, so keys the file lacks keep their defaults;
  // download addresses default to empty.
  SiteUrls.assign(DataFileCount + 1, "");
  DataFileUrls.assign(DataFileCount + 1, "");
  for (int i = 0; i <= DataFileCount; ++i) SiteUrls[i] = kDefaultInfoSites[i];
  // Entry 0 is an empty placeholder, so search sites count from 1, like SearchSiteCount.
  SearchSiteCount = 2;
  SearchSites = {"", DefaultSearchSite(1), DefaultSearchSite(2)};
  bool defaultSearchSites = true;

  std::error_code ec;
  if (!fs::exists(urlFile_, ec)) return;
  platform::BoundedRead read = platform::ReadBoundedFile(urlFile_, platform::FileKind::kSettings);
  if (!read) {
    // A read failure is logged through urlFault_, and the defaults set above stay.
    urlFault_.Log(reporter_, {EACCES, read.error}, read.failure);
    return;
  }
  const std::optional<std::string>& bytes = read.bytes;
  for (const auto& raw : SplitLines(*bytes)) {
    std::string_view line = platform::TrimBlanks(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Upper(platform::TrimBlanks(line.substr(0, eq)));
    std::string value(platform::TrimBlanks(line.substr(eq + 1)));
    // An empty value is ignored, so "KEY=" keeps the default rather than blanking it.
    if (value.empty()) continue;
    if (DataFileKey named = FindDataFileKey(key); named.row >= 0) {
      (named.site ? SiteUrls : DataFileUrls)[named.row] = value;
    } else if (int entry = FindOnlineEntry(key); entry > 0) {
      // Online templates pass through ApplyMawsBase as they are loaded, like search engine lines.
      OnlineImageUrls[entry] = ApplyMawsBase(value);
    } else if (key == kProgramSiteKey) {
      ProgramSite = value;
    } else if (key == kLayoutsSiteKey) {
      LayoutsSite = value;
    } else if (key == kAtomicSiteKey) {
      AtomicSite = value;
    } else if (key == "SEARCH_ENGINE") {
      if (InStrNth(value, ":", 2) == 0) continue;
      // The first SEARCH_ENGINE line drops the two built-in entries, so the file's entries replace
      // them rather than add to them; later lines append.
      if (defaultSearchSites) {
        SearchSiteCount = 0;
        SearchSites.assign(1, "");
        defaultSearchSites = false;
      }
      SearchSites.push_back(ApplyMawsBase(value));
      ++SearchSiteCount;
    }
  }
  // A file with no search engine is rewritten so that the built-in ones appear in it.
  if (defaultSearchSites) (void)WriteUrlFile();  // a failure is logged; the defaults serve meanwhile
}

std::string SiteAddresses::ApplyMawsBase(std::string_view url) {
  if (reporter_) reporter_->ProcTraceNumber = kTraceApplyMawsBase;
  std::string base = kDefaultMawsBase;
  std::error_code ec;
  if (fs::exists(mawsFile_, ec)) {
    auto bytes = platform::ReadBoundedFile(mawsFile_, platform::FileKind::kSettings).bytes;
    if (bytes) {
      auto lines = SplitLines(*bytes);
      // The first line, trimmed, is the base; an empty first line or a failed read keeps the
      // built-in one. The file is read on every call, so an edit applies to the next template.
      if (!lines.empty() && !platform::TrimBlanks(lines[0]).empty()) base = std::string(platform::TrimBlanks(lines[0]));
    }
  } else if (!mawsFault_.Lasting()) {
    // Tried once: while it cannot be written, the built-in base serves.
    std::string content = std::string(kDefaultMawsBase) + "\r\n" + kMawsComment + "\r\n";
    // Writes the built-in base, then a comment, with CRLF line ends.
    platform::PlatformResult written = platform::WriteFileAtomically(mawsFile_, content);
    if (!written) mawsFault_.Log(reporter_, {EIO, written.error}, written.failure);
  }
  return FastReplace(url, kFormerMawsBase, base);
}

platform::PlatformResult SiteAddresses::WriteUrlFile() {
  if (reporter_) reporter_->ProcTraceNumber = kTraceWriteUrlFile;
  for (int i = 1; i <= kImageKindCount; ++i) {
    // Empty templates are filled with their defaults in memory as well as in the file.
    if (OnlineImageUrls[i].empty()) OnlineImageUrls[i] = DefaultArtwork(i);
  }
  // The user's own comments and unknown lines from the file being replaced.
  std::vector<std::string> kept;
  std::error_code ec;
  if (fs::exists(urlFile_, ec)) {
    if (auto old = platform::ReadBoundedFile(urlFile_, platform::FileKind::kSettings).bytes) {
      const auto& own = OwnCommentLines();
      for (const auto& raw : SplitLines(*old)) {
        std::string_view line = platform::TrimBlanks(raw);
        if (line.empty()) continue;
        if (line[0] == ';' || line[0] == '#') {
          // Comment lines are kept only when they are not the program's own, since those are
          // written fresh below.
          if (std::find(own.begin(), own.end(), line) == own.end()) kept.push_back(raw);
          continue;
        }
        size_t eq = line.find('=');
        std::string key = Upper(platform::TrimBlanks(line.substr(0, eq == std::string::npos ? line.size() : eq)));
        // Lines without '=' or with an unknown key are kept; lines with known keys, duplicates
        // included, are dropped because the members regenerate them.
        if (eq == std::string::npos || !IsKnownKey(key)) kept.push_back(raw);
      }
    }
  }

  std::string out;
  // Every line ends in CRLF, matching the file that ApplyMawsBase creates.
  auto add = [&out](std::string_view line) {
    out += line;
    out += "\r\n";
  };
  for (const char* l : {";", "; Here you can change sites' adresses in case you need it.", ";",
                        "; Modifiez ici les adresses des sites en cas de changement.", ";"}) {
    add(l);
  }
  // History, for example, gives "SITE_History", nine spaces, then "= " and its address.
  for (int i = 0; i <= DataFileCount; ++i) add("SITE_" + Padded(kNames[i]) + "= " + SiteUrls[i]);
  for (const char* l :
       {";", ";", "; This is the list of files to be downloaded.", "; You can change it here or edit it",
        "; directly in Zentrova.", ";", "; Liste des fichiers à télécharger", "; Cette liste peut être éditée ou",
        "; modifiée directement dans Zentrova.", ";"}) {
    add(l);
  }
  for (int i = 0; i <= DataFileCount; ++i) add(Padded(kNames[i]) + "= " + DataFileUrls[i]);
  for (const char* l : {";", ";", "; List of sites with a search engine. Type the name of the site followed by a ':'",
                        "; and then the address to access with the flag #ROMNAME# where to place the rom name.",
                        "; You can also use #GAMENAME# to get the name of the game.", ";",
                        "; Liste des sites avec moteur de recherche. Tapez le nom du site suivi de ':'",
                        "; puis l'adresse complète avec #ROMNAME# à l'endroit où doit figurer le nom de la rom.",
                        "; Vous pouvez utiliser aussi #GAMENAME# pour le nom du jeu.", ";"}) {
    add(l);
  }
  // Bounded by both the count and the vector size, starting at 1 past the empty placeholder.
  for (int i = 1; i <= SearchSiteCount && i < static_cast<int>(SearchSites.size()); ++i) {
    add("SEARCH_ENGINE=" + SearchSites[i]);
  }
  for (const char* l : {";", ";", "; If you want to use online images, put the url here.", ";",
                        "; Si vous souhaitez utiliser des images online, mettez les url ici.", ";"}) {
    add(l);
  }
  for (int i = 1; i <= kImageKindCount; ++i) add(std::string(OnlineKind(i).onlineKey) + "=" + OnlineImageUrls[i]);
  add(";");
  add("; The site where Zentrova looks for its data updates.");
  add("; Le site où Zentrova cherche les mises à jour de ses données.");
  add(std::string(kProgramSiteKey) + "=" + ProgramSite);
  add(";");
  add("; The site of the AToMic layouts list (/atomic/layouts.txt), then the AToMic front end's site.");
  add("; Le site de la liste des layouts AToMic (/atomic/layouts.txt), puis le site du frontend AToMic.");
  add(std::string(kLayoutsSiteKey) + "=" + LayoutsSite);
  add(std::string(kAtomicSiteKey) + "=" + AtomicSite);
  // The user's kept lines go last, in their old order.
  for (const auto& line : kept) add(line);

  platform::PlatformResult written = platform::WriteFileAtomically(urlFile_, out);
  if (!written) {
    urlFault_.Log(reporter_, {EIO, written.error}, written.failure);
    // The next LoadUrlFile then keeps these in-memory values instead of the file's older ones.
    unsaved_ = true;
    return written;
  }
  // A success clears the logged fault and the unsaved mark, so the file and the members agree
  // again.
  urlFault_.Clear();
  unsaved_ = false;
  return written;
}

}  // namespace zentrova
