/*
 * Writes a static HTML site of games under "<destination>/zentrova". It makes the folders,
 * optionally copies pictures for each image kind, writes one page per game, one page per value for
 * each group kind plus that kind's index, a main menu and an alphabetical complete list.
 * BuildHtmlSite runs these steps in a fixed order through a SiteRun. The SiteRun holds the
 * request, the services, the result and a SitePageNames that every step shares, so file names and
 * links agree. Game pages are named before any page links to them. The group entries gathered
 * while the game pages are written feed the group pages. SiteContextGuard points the shared
 * game-page context at this site for the whole run.
 */
#include "export/html_site.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "artwork/artwork_kinds.h"
#include "common/file_utilities.h"
#include "common/numbered_snapshot.h"
#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/game_search.h"
#include "export/group_order.h"
#include "export/html_text.h"
#include "export/list_games.h"
#include "export/page_file.h"
#include "export/page_templates.h"
#include "export/skin.h"
#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/display_text.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "platform/regular_file.h"
#include "platform/wildcard.h"
#include "settings/settings_store.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

// Folders made under the destination, all inside "zentrova". Pictures of each image kind go into
// "zentrova/images/<kind>". The vector is built once, on the first call, and shared afterwards.
const std::vector<std::string>& SiteFolderNames() {
  static const std::vector<std::string> names = {"zentrova",
                                                 "zentrova/manufacturers",
                                                 "zentrova/genres",
                                                 "zentrova/categories",
                                                 "zentrova/years",
                                                 "zentrova/veradded",
                                                 "zentrova/roms",
                                                 "zentrova/images",
                                                 "zentrova/images/snap",
                                                 "zentrova/images/flyers",
                                                 "zentrova/images/cabinets",
                                                 "zentrova/images/marquees",
                                                 "zentrova/images/cpanel",
                                                 "zentrova/images/titles"};
  return names;
}

namespace {

// Adds a link from a page in one group folder to a value's page in another, through "../<group
// folder>/". When href is given, the finished link is cached in names.groupLinks[kind], keyed by
// that pointer, so it is built only once. When href is null, the link is built fresh from
// names[kind].HrefOf(value) on every call.
void AppendGroupLink(std::string& out, GroupKind kind, const std::string& value, const std::string* href,
                     SitePageNames& names) {
  auto make = [&](std::string& link) {
    std::string text;
    AppendEscapedHtml(text, value);
    AppendLink(link, "../" + std::string(GroupFolder(kind)) + "/" + (href ? *href : names[kind].HrefOf(value)), text);
  };
  if (href == nullptr) {
    make(out);
    return;
  }
  // The cache key is the pointer, not the text it points to. Entries sharing one href pointer
  // share one cached link.
  auto [at, added] = names.groupLinks[static_cast<size_t>(kind)].try_emplace(href);
  if (added) make(at->second);
  out += at->second;
}

// Adds a link to a game page in "../roms/" with the game's escaped title. The link is cached in
// names.gameLinks at the game's record number. A record of zero or less has no cache slot and is
// built on every call.
void AppendGameLink(std::string& out, const GroupEntry& e, SitePageNames& names) {
  const GroupGame& game = *e.game;
  auto make = [&](std::string& link) {
    AppendLink(link, "../roms/" + names.games.HrefOf(game.romName), EscapeHtml(game.title));
  };
  if (game.record <= 0) {
    make(out);
    return;
  }
  auto record = static_cast<size_t>(game.record);
  // The cache grows on demand. For record 7 the vector is resized to 8 so that index 7 exists, and
  // an empty string means the link has not been built yet.
  if (record >= names.gameLinks.size()) names.gameLinks.resize(record + 1);
  std::string& link = names.gameLinks[record];
  if (link.empty()) make(link);
  out += link;
}

struct GroupKindTexts {
  std::string_view templateName;
  TextId caption;
  TextId indexTitle;
};

// Per kind: the skin template that names its index page, the progress caption and the index page
// title. Any value outside the five cases gets empty texts.
GroupKindTexts KindTexts(GroupKind kind) {
  switch (kind) {
    case GroupKind::Category:
      return {"category.htm", TextId::CreatingCategories, TextId::CategoriesPageTitle};
    case GroupKind::Manufacturer:
      return {"manufacturer.htm", TextId::CreatingManufacturers, TextId::ManufacturersPageTitle};
    case GroupKind::Year:
      return {"year.htm", TextId::CreatingYears, TextId::YearsPageTitle};
    case GroupKind::VerAdded:
      return {"veradded.htm", TextId::CreatingVersions, TextId::AddedMameVersion};
    case GroupKind::Genre:
      return {"genre.htm", TextId::CreatingGenres, TextId::GenresPageTitle};
  }
  return {};
}

// A template of the skin, or the built-in text when the skin has none.
std::string ReadTemplate(const fs::path& file, const std::string& builtIn, std::vector<ExportNote>& notes) {
  // No skin file means the built-in text. An unreadable file is noted and also falls back to the
  // built-in text, so the run goes on.
  if (file.empty()) return builtIn;
  platform::BoundedRead read = platform::ReadBoundedFile(file, platform::FileKind::kTemplate);
  if (!read) {
    notes.push_back({ExportNoteKind::TemplateUnreadable, file.string(), read.error, 0, 0, read.failure});
    return builtIn;
  }
  return PrepareTemplate(*read.bytes);
}

// The caption callback is optional. The progress object gets its YieldNow call whether or not a
// caption was shown.
void Caption(SiteServices& services, const std::string& text) {
  if (services.caption) services.caption(text);
  services.progress.YieldNow();
}

// The state of one site build, shared by its steps. The result it writes into is the caller's
// SiteResult.
struct SiteRun {
  SiteRun(const SiteRequest& r, SiteServices& s, SiteResult& out, fs::path siteFolder, fs::path skinFolder)
      : request(r),
        services(s),
        result(out),
        root(std::move(siteFolder)),
        site(root / "zentrova"),
        skin(std::move(skinFolder)) {
    // Pages that no value names keep their names in their folders.
    names.games.Reserve("listroms.htm");
    // Reserving "listroms.htm" and each kind's index template name, such as "genre.htm", means no
    // game or value can be given a page with one of those file names.
    for (GroupKind kind : kGroupKinds) names[kind].Reserve(KindTexts(kind).templateName);
  }

  const SiteRequest& request;
  SiteServices& services;
  SiteResult& result;
  fs::path root;  // the destination
  fs::path site;  // ".../zentrova"
  fs::path skin;
  std::string mameText;
  std::string versionText;
  std::string menuLink = Link("../index.htm", "Menu");
  SitePageNames names;
  // Counts every page attempt, failed or not, and becomes the total in the failure note. Only
  // WriteGamePages counts result.pagesWritten.
  int64_t pagesTried = 0;  // pages of every kind

  // Writes one page, counted; a failure is counted and its reason noted.
  bool WritePage(PageFolder& folder, std::string_view name, std::string_view text) {
    return Written(folder.Write(name, text));
  }
  bool WritePage(const fs::path& file, std::string_view text) { return Written(WritePageFile(file, text)); }
  // Every write passes through here, so pagesTried and pagesFailed cover pages of all kinds, and
  // each failure adds one note.
  bool Written(const platform::PlatformResult& written) {
    ++pagesTried;
    if (written) return true;
    ++result.pagesFailed;
    result.notes.push_back(SystemNote(written));
    return false;
  }

  const UiText& texts() const { return services.page.texts; }

  // The steps of a run, in order; those that return false were cancelled.
  bool CopyImages(const std::vector<std::string>& roms);
  bool WriteGamePages(const std::vector<std::string>& keys, std::array<std::vector<GroupEntry>, 5>& groups,
                      std::vector<char>& listed);
  bool WriteGroupPages(GroupKind kind, std::vector<GroupEntry>& entries, const std::vector<uint32_t>& titleRanks);
  void WriteMainMenu();
  bool WriteCompleteList(const std::vector<std::string>& keys, const std::vector<char>& listed);
};

// Points the game page filler at the site's page names, games and pictures for
// as long as it lives, so that no page built later links into a finished site.
class SiteContextGuard {
 public:
  // Saves the context's current site pointers and replaces them with this run's. The destructor
  // puts the saved ones back. The objects passed in must outlive the guard. Copying is deleted so
  // that the restore happens exactly once.
  SiteContextGuard(GamePageContext& page, SitePageNames& names, const std::set<std::string, std::less<>>& roms,
                   const std::map<std::string, std::set<std::string>>& images)
      : page_(page), names_(page.siteNames), roms_(page.siteRoms), images_(page.siteImages) {
    page_.siteNames = &names;
    page_.siteRoms = &roms;
    page_.siteImages = &images;
  }
  ~SiteContextGuard() {
    page_.siteNames = names_;
    page_.siteRoms = roms_;
    page_.siteImages = images_;
  }
  SiteContextGuard(const SiteContextGuard&) = delete;
  SiteContextGuard& operator=(const SiteContextGuard&) = delete;

 private:
  GamePageContext& page_;
  SitePageNames* names_;
  const std::set<std::string, std::less<>>* roms_;
  const std::map<std::string, std::set<std::string>>* images_;
};

// Makes the destination and the site's folders; false, with the folders that
// could not be made in the result, when one is missing.
bool MakeSiteFolders(const fs::path& siteFolder, SiteResult& result) {
  std::error_code ec;
  std::vector<std::string> failedFolders;
  fs::create_directories(siteFolder, ec);
  if (!fs::is_directory(siteFolder, ec)) failedFolders.push_back(siteFolder.string());
  for (const std::string& name : SiteFolderNames()) {
    fs::create_directories(siteFolder / name, ec);
    if (!fs::is_directory(siteFolder / name, ec)) failedFolders.push_back((siteFolder / name).string());
  }
  if (failedFolders.empty()) return true;
  std::string folders;
  for (const std::string& f : failedFolders) folders += (folders.empty() ? "" : "\n") + f;
  result.problem = {ExportNoteKind::FoldersNotMade, folders, {}};
  return false;
}

// The pictures in the site's image folders, by kind.
std::map<std::string, std::set<std::string>> ListSiteImages(const fs::path& siteFolder) {
  std::map<std::string, std::set<std::string>> siteImages;
  for (const ImageKind& image : kImageKinds) {
    const std::string_view kind = image.folderName;
    std::set<std::string>& names = siteImages[std::string(kind)];
    std::error_code listed;
    for (const auto& entry : fs::directory_iterator(siteFolder / "zentrova/images" / std::string(kind), listed))
      if (entry.is_regular_file(listed)) names.insert(entry.path().filename().string());
  }
  return siteImages;
}

// The games' description sort keys, sorted: the site's title order.
std::vector<std::string> TitleOrderKeys(const GameDatabase& db, const std::vector<std::string>& roms) {
  std::vector<std::string> keys = roms;
  keys.insert(keys.begin(), std::string());
  MakeDescriptionSortKeys(db, keys);
  keys.erase(keys.begin());
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Pages already written are left on disk. The SitePagesKept note carries their count, which comes
// from the game pages only.
SiteResult& Cancelled(SiteResult& result) {
  result.outcome = SiteOutcome::Cancelled;
  result.problem = {ExportNoteKind::SitePagesKept, {}, {}};
  result.problem.count = result.pagesWritten;
  return result;
}

}  // namespace

// Writes the game link followed by links to the game's other groups. The kind being listed is left
// out. For Category the line reads "Title (Genre), Manufacturer, Year". VerAdded is the only kind
// that also shows Category and then the Year.
void AppendGroupGameLine(std::string& out, GroupKind kind, const GroupEntry& e, SitePageNames& names) {
  if (!e.game) return;  // an entry the game page filler did not make
  AppendGameLink(out, e, names);
  const GroupGame& game = *e.game;
  // The other kinds' links, with the text that goes before each.
  auto g = [&](std::string_view before, GroupKind k, const std::string& v) {
    out += before;
    // A null href in groupHrefs makes AppendGroupLink build the link without caching it.
    AppendGroupLink(out, k, v, game.groupHrefs[static_cast<size_t>(k)], names);
  };
  switch (kind) {
    case GroupKind::Category:
      g(" (", GroupKind::Genre, game.genre);
      g("), ", GroupKind::Manufacturer, game.manufacturer);
      g(", ", GroupKind::Year, game.year);
      break;
    case GroupKind::Manufacturer:
      g(" (", GroupKind::Genre, game.genre);
      g(", ", GroupKind::Category, game.category);
      g("), ", GroupKind::Year, game.year);
      break;
    case GroupKind::Year:
      g(" (", GroupKind::Genre, game.genre);
      g(", ", GroupKind::Category, game.category);
      g("), ", GroupKind::Manufacturer, game.manufacturer);
      break;
    case GroupKind::VerAdded:
      g(" (", GroupKind::Genre, game.genre);
      g(", ", GroupKind::Category, game.category);
      g("), ", GroupKind::Manufacturer, game.manufacturer);
      g(", ", GroupKind::Year, game.year);
      break;
    case GroupKind::Genre:
      g(" (", GroupKind::Category, game.category);
      g("), ", GroupKind::Manufacturer, game.manufacturer);
      g(", ", GroupKind::Year, game.year);
      break;
  }
}

std::string GroupGameLine(GroupKind kind, const GroupEntry& e, SitePageNames& names) {
  std::string line;
  AppendGroupGameLine(line, kind, e, names);
  return line;
}

// The entries, ordered by OrderGroupEntries, are walked once. Each change of value ID closes the
// previous value's page, starts the next one and adds its line to the index. The index page is
// written last, under the kind's template name. Cancelling returns false with the entries
// untouched.
bool SiteRun::WriteGroupPages(GroupKind kind, std::vector<GroupEntry>& entries,
                              const std::vector<uint32_t>& titleRanks) {
  const GroupKindTexts kt = KindTexts(kind);
  const fs::path folder = site / GroupFolder(kind);
  PageFolder pages(folder);
  Caption(services, texts()(kt.caption) + " (" + std::to_string(entries.size()) + " roms)");
  const GroupOrder order = OrderGroupEntries(entries, titleRanks);

  // The template name without ".htm", for example "category.htm" gives "category". It is the
  // prefix of the companion files copied with the kind's own template.
  std::string base(kt.templateName.substr(0, kt.templateName.size() - 4));
  fs::path own = FindSkinFile(skin, kt.templateName);
  // The choice runs in this order: the kind's own template, then the skin's "list.htm", then the
  // built-in list page. "list.htm" is only searched for when the own template is missing.
  fs::path list = own.empty() ? FindSkinFile(skin, "list.htm") : fs::path();
  std::string pageTemplate;
  if (!own.empty()) {
    pageTemplate = ReadTemplate(own, ListPageTemplate(), result.notes);
    for (auto& f : CopySkinCompanions(skin, base, folder, kt.templateName)) result.notes.push_back(std::move(f));
  } else if (!list.empty()) {
    pageTemplate = ReadTemplate(list, ListPageTemplate(), result.notes);
    for (auto& f : CopySkinCompanions(skin, "list", folder, kt.templateName)) result.notes.push_back(std::move(f));
  } else {
    pageTemplate = ListPageTemplate();
  }
  const std::string backLink = Link(HrefSegment(kt.templateName), "Back");

  auto writeGroup = [&](const std::string& value, const std::string& lines) {
    // An empty value is shown as "0" in the page title. Its page file is still named from the
    // empty value through NameOf.
    std::string key = value.empty() ? "0" : value;
    std::string page = FillPlaceholders(pageTemplate, {{"#LIST", lines},
                                                       {"#TITLE", EscapeHtml(key)},
                                                       {"#HOME", backLink},
                                                       {"#VERMAME", mameText},
                                                       {"#VERZROVA", versionText}});
    WritePage(pages, names[kind].NameOf(value), page);
  };

  std::string index;
  std::string lines;
  bool open = false;
  std::string current;
  uint32_t currentId = 0;
  services.progress.ProgressMax = static_cast<int64_t>(entries.size());
  services.progress.ProgressValue = 0;
  for (uint32_t k : order.entries) {
    const GroupEntry& e = entries[k];
    if (!services.progress.Tick()) return false;
    // Groups are split by the value IDs from OrderGroupEntries rather than by comparing strings.
    // The first entry always opens a group.
    if (!open || order.valueIds[k] != currentId) {
      if (open) writeGroup(current, lines);
      current = e.value;
      currentId = order.valueIds[k];
      open = true;
      std::string key = current.empty() ? "0" : current;
      index += Link(HrefSegment(names[kind].NameOf(current)), EscapeHtml(key)) + "<br>";
      lines = "<b>" + EscapeHtml(key) + "</b><br>";
    }
    AppendGroupGameLine(lines, kind, e, names);
    lines += "<br>";
  }
  // The loop only writes a group when the next one starts, so the last group is written here.
  if (open) writeGroup(current, lines);

  std::string indexPage = FillPlaceholders(pageTemplate, {{"#LIST", index},
                                                          {"#TITLE", EscapeHtml(texts()(kt.indexTitle))},
                                                          {"#HOME", menuLink},
                                                          {"#VERMAME", mameText},
                                                          {"#VERZROVA", versionText}});
  WritePage(pages, kt.templateName, indexPage);
  // Frees this kind's entries once its pages are out.
  entries.clear();
  return true;
}

// Companions of the skin's "index.htm" are copied only when the skin has that file. The Help link
// is an absolute file URL to the program's own "HTML/help.htm", not a page inside the site.
// indexPage is set only when the write succeeds, and BuildHtmlSite treats an empty indexPage as
// failure.
void SiteRun::WriteMainMenu() {
  fs::path file = FindSkinFile(skin, "index.htm");
  if (!file.empty())
    for (auto& f : CopySkinCompanions(skin, "index", site, "index.htm")) result.notes.push_back(std::move(f));
  std::string page = ReadTemplate(file, MainMenuTemplate(services.uiLanguage), result.notes);
  const fs::path help = services.page.programFolder / "HTML" / "help.htm";
  page = FillPlaceholders(
      page, {{"#LISTCATEGORY", Link("categories/category.htm", texts()(TextId::ListCategories))},
             {"#LISTGENRE", Link("genres/genre.htm", texts()(TextId::ListGenres))},
             {"#LISTMANUFACTURER", Link("manufacturers/manufacturer.htm", texts()(TextId::ListByManufacturers))},
             {"#LISTVERADDED", Link("veradded/veradded.htm", texts()(TextId::ListMameVersions))},
             {"#LISTYEAR", Link("years/year.htm", texts()(TextId::ListYears))},
             {"#HELP", Link(PathToFileUrl(help.string()), "Help")},
             {"#VERMAME", mameText},
             {"#VERZROVA", versionText},
             {"#LISTROMS", Link("roms/listroms.htm", texts()(TextId::CompleteListRoms))}});
  if (WritePage(site / "index.htm", page)) result.indexPage = site / "index.htm";
}

// The list is spliced into the template at "#COMPLETELIST", running through the title-ordered keys
// and including only the games marked as listed. A template without that marker returns true and
// writes no list page.
bool SiteRun::WriteCompleteList(const std::vector<std::string>& keys, const std::vector<char>& listed) {
  fs::path file = FindSkinFile(skin, "listroms.htm");
  if (!file.empty())
    for (auto& f : CopySkinCompanions(skin, "listroms", site / "roms", "listroms.htm"))
      result.notes.push_back(std::move(f));
  std::string page = ReadTemplate(file, CompleteListTemplate(services.uiLanguage), result.notes);
  page = FillPlaceholders(page, {{"#VERMAME", mameText}, {"#VERZROVA", versionText}, {"#HOME", menuLink}});
  size_t p = page.find("#COMPLETELIST");
  if (p == std::string::npos) return true;

  // Anchor "0" heads the list, ahead of the letter anchors.
  std::string out = page.substr(0, p) + Anchor("0");
  const GameDatabase& db = services.page.db;
  services.progress.ProgressMax = static_cast<int64_t>(keys.size());
  services.progress.ProgressValue = 0;
  char letter = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!services.progress.Tick()) return false;
    if (!listed[i]) continue;
    // The letter is the upper-cased first byte of the sort key. Only the letters A to Z get a new
    // paragraph and an anchor. For keys starting "b", "b", "c" the list gets anchors "B" and "C"
    // once each.
    char first = static_cast<char>(std::toupper(static_cast<unsigned char>(keys[i][0])));
    if (first != letter) {
      letter = first;
      if (letter >= 'A' && letter <= 'Z') out += "</p><p>" + Anchor(std::string(1, letter));
    }
    int32_t record = RecordOfSortKey(keys[i]);
    const std::string& rom = db.RomNames()[static_cast<size_t>(record)];
    out += Link(names.games.HrefOf(rom), EscapeHtml(platform::DecodeForDisplay(db.GetRomDescription(record)))) +
           "<br>\r\n";
  }
  // 13 is the length of "#COMPLETELIST", so the template text after the marker is kept.
  out += page.substr(p + 13);
  WritePage(site / "roms" / "listroms.htm", out);
  return true;
}

// Goes through records 1 to GameCount. With onlyAvailable set, records without the availability
// mark are dropped. With skipClones set, records whose 'S' field is non-empty and does not start
// with '#' are dropped.
std::vector<std::string> SiteGames(const GameDatabase& db, bool skipClones, bool onlyAvailable) {
  std::vector<std::string> roms;
  const auto& names = db.RomNames();
  for (int32_t i = 1; i <= db.GameCount(); ++i) {
    const std::string& record = db.Record(i);
    if (onlyAvailable && !HasAvailabilityMark(record)) continue;
    if (skipClones) {
      auto clone = FieldValue(record, 'S');
      if (clone && !clone->empty() && clone->front() != '#') continue;
    }
    roms.push_back(names[static_cast<size_t>(i)]);
  }
  return roms;
}

namespace {

// The names of one kind's pictures in the site, each unique where case is
// ignored: a game's picture is named after its rom ("~2" and on when another
// picture has the name already), any other picture keeps its name in lower case
// and is left out when a picture has that name.
class SitePictureNames {
 public:
  // ofRom_ is the caller's map from rom to picture file name, and it must outlive this object.
  // taken_ starts empty for each kind.
  explicit SitePictureNames(std::unordered_map<std::string, std::string>& ofRom) : ofRom_(ofRom) {}

  bool HasPicture(const std::string& rom) const { return ofRom_.contains(rom); }
  std::string ForGame(const std::string& rom, std::string_view extension) {
    std::string name = NumberedFileName(rom, 1, extension);
    // Tries n = 1, 2, 3 and so on until the lower-cased name is free. This way two names that
    // differ only in case never both reach the folder.
    for (int n = 2; taken_.contains(platform::AsciiLower(name)); ++n) name = NumberedFileName(rom, n, extension);
    taken_.insert(platform::AsciiLower(name));
    return name;
  }
  // Empty when a picture of the site has the name.
  std::string ForOther(const std::string& name) {
    std::string lower = platform::AsciiLower(name);
    // The insert both reserves the lower-cased name and reports whether it was already taken.
    return taken_.insert(lower).second ? lower : std::string();
  }
  void Copied(const std::string& rom, const std::string& name) { ofRom_[rom] = name; }

 private:
  std::unordered_map<std::string, std::string>& ofRom_;
  std::unordered_set<std::string> taken_;  // lower-cased
};

// Pairs the roms with the files of `files` (names, regular files) that are their
// pictures: "<rom><extension>" as spelt, else a name that differs from it only in
// case and that no rom has as its own; each file goes to one rom at most.
std::unordered_map<std::string, std::string> MatchPictures(const std::vector<std::string>& roms,
                                                           const std::vector<std::string>& files,
                                                           std::string_view extension) {
  std::unordered_map<std::string, std::string> matched;
  std::unordered_set<std::string> unused(files.begin(), files.end());
  for (const std::string& rom : roms) {
    std::string own = rom + std::string(extension);
    if (unused.erase(own) > 0) matched.emplace(rom, std::move(own));
  }
  std::unordered_map<std::string, std::vector<std::string>> byLower;
  for (const std::string& file : files)
    if (unused.contains(file)) byLower[platform::AsciiLower(file)].push_back(file);
  // Sorting in descending order puts the smallest spelling by bytes last, where pop_back takes it.
  // With "pacman.PNG" and "PacMan.png" left for rom "pacman", the rom gets "PacMan.png".
  for (auto& [lower, spellings] : byLower) std::sort(spellings.begin(), spellings.end(), std::greater<>());
  for (const std::string& rom : roms) {
    if (matched.contains(rom)) continue;
    auto spellings = byLower.find(platform::AsciiLower(rom + std::string(extension)));
    if (spellings == byLower.end() || spellings->second.empty()) continue;
    matched.emplace(rom, std::move(spellings->second.back()));
    spellings->second.pop_back();
  }
  return matched;
}

// The regular files of `folder` matching `pattern`.
std::vector<std::string> ListPictures(const fs::path& folder, std::string_view pattern) {
  std::vector<std::string> names = platform::ListMatching(folder, pattern);
  std::erase_if(names, [&](const std::string& name) { return !platform::IsRegularFile(folder / name); });
  return names;
}

// The site's games' pictures out of the kind's archives in `source` (source/kind*.zip),
// each unpacked into one work folder (the program's own, removed for good
// afterwards). False when cancelled.
bool CopyArchivePictures(const fs::path& source, const fs::path& target, std::string_view kind,
                         const std::vector<std::string>& siteRoms, SiteServices& services, SitePictureNames& names,
                         std::vector<ExportNote>& notes) {
  std::vector<std::string> archives = ListPictures(source, std::string(kind) + "*.zip");
  if (archives.empty()) return true;
  fs::path work = platform::MakePrivateFolder(services.page.tempFolder, "images-");
  if (work.empty()) {
    notes.push_back({ExportNoteKind::NoPictureWorkFolder, source.string(), services.page.tempFolder});
    return true;
  }
  Progress& progress = services.progress;
  bool cancelled = false;
  ScopedOutputLimit limit(*services.page.unzip, kArtworkPackOutputLimit);
  for (const std::string& archive : archives) {
    if (progress.CancelRequested) {
      cancelled = true;
      break;
    }
    UnzipResult unzipped = services.page.unzip->UnzipArchive((source / archive).string(), work.string(), false);
    if (!unzipped) notes.push_back(SystemNote((source / archive).string() + ": " + services.page.unzip->ReaderErrors));
  }
  const std::unordered_map<std::string, std::string> pictures =
      cancelled ? std::unordered_map<std::string, std::string>()
                : MatchPictures(siteRoms, ListPictures(work, "*.png"), ".png");
  progress.ProgressMax = static_cast<int64_t>(siteRoms.size());
  progress.ProgressValue = 0;
  for (const std::string& rom : siteRoms) {
    // Once cancelled stays set, the loop stops and the function returns false after the cleanup.
    if (cancelled || !progress.Tick()) {
      cancelled = true;
      break;
    }
    auto picture = pictures.find(rom);
    if (picture == pictures.end()) continue;
    std::string name = names.ForGame(rom, ".png");
    if (platform::PlatformResult moved = platform::MoveItem(work / picture->second, target / name))
      names.Copied(rom, name);
    else
      notes.push_back(SystemNote(moved));
  }
  if (platform::PlatformResult removed = platform::DeletePermanently(work); !removed)
    notes.push_back(SystemNote(removed));
  return !cancelled;
}

// For a site game still without a picture, its first MAME snapshot,
// "<rom>/0000.png" or ".jpg". The folder is listed once: looking a name up in it
// reads the whole folder for every game that has no picture. False when cancelled.
bool CopyFirstSnapshots(const fs::path& source, const fs::path& target, const std::vector<std::string>& siteRoms,
                        SitePictureNames& names, Progress& progress, std::vector<ExportNote>& notes) {
  std::unordered_set<std::string> folders;
  std::unordered_map<std::string, std::string> foldersByLower;  // the first spelling by bytes
  // The folders are listed once for all games. try_emplace keeps the first spelling listed for
  // each lower-cased name.
  for (std::string& name : platform::ListMatching(source, "*", platform::EntryKind::Folders)) {
    foldersByLower.try_emplace(platform::AsciiLower(name), name);
    folders.insert(std::move(name));
  }
  progress.ProgressMax = static_cast<int64_t>(siteRoms.size());
  progress.ProgressValue = 0;
  for (const std::string& rom : siteRoms) {
    if (!progress.Tick()) return false;
    if (names.HasPicture(rom)) continue;
    std::string folder = rom;
    // An exact folder name wins. Otherwise a folder whose name differs only in case is used.
    if (!folders.contains(rom)) {
      auto spelt = foldersByLower.find(platform::AsciiLower(rom));
      if (spelt == foldersByLower.end()) continue;
      folder = spelt->second;
    }
    std::string snapshot = FirstNumberedSnapshot(source / folder);
    if (snapshot.empty()) continue;
    // The snapshot's extension is lower-cased in the site name, so "0000.PNG" becomes "<rom>.png".
    std::string name = names.ForGame(rom, platform::AsciiLower(fs::path(snapshot).extension().string()));
    if (platform::PlatformResult copied = platform::CopyItem(snapshot, target / name))
      names.Copied(rom, name);
    else
      notes.push_back(SystemNote(copied));
  }
  return true;
}

}  // namespace

// Copies one image kind into the site in three stages: pictures from archives, then loose
// pictures, then first snapshots. Each later stage skips games that already have a picture. The
// kind's folder setting decides the source. It returns false only when cancelled.
bool CopyListImages(const fs::path& siteFolder, std::string_view kind, const std::vector<std::string>& siteRoms,
                    SiteServices& services, std::unordered_map<std::string, std::string>& pictureOfRom,
                    std::vector<ExportNote>& notes) {
  const ArtworkKind* artwork = FindArtworkKind(kind);
  if (!artwork || !services.page.settings) return true;
  std::string setting = services.page.settings->ReadSetting(artwork->folderKey);
  // Six characters are enough to catch "https:". Lower-casing them means "HTTP:" is caught too.
  std::string lower = platform::AsciiLower(setting.substr(0, 6));
  // Settings that are empty, "-1" or a web address give nothing to copy, and the step still
  // succeeds.
  if (setting.empty() || setting == "-1" || lower.starts_with("http:") || lower.starts_with("https:")) return true;
  const fs::path source = platform::ToForwardSlashes(setting);
  const fs::path target = siteFolder / "zentrova/images" / std::string(kind);
  Progress& progress = services.progress;
  // Each game once, in rom-name order: of roms spelt alike but for case, the first keeps the plain name.
  std::vector<std::string> roms;
  // Only plain file names are kept. Sorting and unique then leave each rom once, in byte order.
  for (const std::string& rom : siteRoms)
    if (platform::IsPlainFileName(rom)) roms.push_back(rom);
  std::sort(roms.begin(), roms.end());
  roms.erase(std::unique(roms.begin(), roms.end()), roms.end());
  SitePictureNames names(pictureOfRom);

  // Pictures in the kind's archives: only the site's games reach the site.
  if (!CopyArchivePictures(source, target, kind, roms, services, names, notes)) return false;

  // Loose pictures: every one of the folder, but a game's picture from an
  // archive comes first (names compared without regard to case).
  std::vector<std::string> loose = ListPictures(source, "*.png");
  const std::unordered_map<std::string, std::string> ofGames = MatchPictures(roms, loose, ".png");
  // Loose files matched to a game are kept out of the second loop. This holds even when their game
  // already has a picture from an archive, so such a file is not copied at all.
  std::unordered_set<std::string> ofAGame;
  for (const auto& [rom, file] : ofGames) ofAGame.insert(file);
  progress.ProgressMax = static_cast<int64_t>(loose.size());
  progress.ProgressValue = 0;
  auto copy = [&](const std::string& file, const std::string& name) {
    platform::PlatformResult copied = platform::CopyItem(source / file, target / name);
    if (!copied) notes.push_back(SystemNote(copied));
    return copied.ok;
  };
  // The games' own first, so that they keep their names.
  for (const std::string& rom : roms) {
    auto file = ofGames.find(rom);
    if (file == ofGames.end()) continue;
    // The tick comes before the skip, so a matched game counts toward progress even when it
    // already has a picture.
    if (!progress.Tick()) return false;
    if (names.HasPicture(rom)) continue;
    std::string name = names.ForGame(rom, ".png");
    if (copy(file->second, name)) names.Copied(rom, name);
  }
  for (const std::string& file : loose) {
    if (ofAGame.contains(file)) continue;
    if (!progress.Tick()) return false;
    // Any other picture keeps its lower-cased name. It is skipped when that name is taken already.
    if (std::string name = names.ForOther(file); !name.empty()) copy(file, name);
  }

  return CopyFirstSnapshots(source, target, roms, names, progress, notes);
}

// Does nothing unless the request asks for images. Each enabled kind fills names.pictures[kind],
// which the game pages read later. A cancel in any kind stops the rest.
bool SiteRun::CopyImages(const std::vector<std::string>& roms) {
  if (!request.copyImages) return true;
  Caption(services, texts()(TextId::ImagesCopying));
  for (size_t k = 0; k < kImageKinds.size(); ++k) {
    if (!request.imageKinds[k]) continue;
    const std::string kind(kImageKinds[k].folderName);
    if (!CopyListImages(root, kind, roms, services, names.pictures[kind], result.notes)) return false;
  }
  return true;
}

bool SiteRun::WriteGamePages(const std::vector<std::string>& keys, std::array<std::vector<GroupEntry>, 5>& groups,
                             std::vector<char>& listed) {
  const GameDatabase& db = services.page.db;
  Progress& progress = services.progress;
  fs::path romTemplate = FindSkinFile(skin, "rom.htm");
  std::string pageTemplate = ReadTemplate(romTemplate, GamePageTemplate(services.uiLanguage), result.notes);
  for (auto& f : CopySkinCompanions(skin, "rom", site / "roms")) result.notes.push_back(std::move(f));

  const size_t count = keys.size();
  Caption(services, texts()(TextId::BuildingTheListCaption) + " (" + std::to_string(count) + " roms)");
  progress.ProgressMax = static_cast<int64_t>(count);
  progress.ProgressValue = 0;
  std::vector<std::string> pageRoms(count);
  // Keys are in title order, so pageRoms[i] is the rom of the i-th game in that order.
  for (size_t i = 0; i < count; ++i) pageRoms[i] = db.RomNames()[static_cast<size_t>(RecordOfSortKey(keys[i]))];
  // Game pages are named before any page links to one, in rom-name order: of
  // names that make the same file ("a/b", "a!b") the first keeps the plain name.
  std::vector<std::string> byName = pageRoms;
  std::sort(byName.begin(), byName.end());
  // Asking NameOf for every rom, in byte order, fixes all page names before any link is made.
  for (const std::string& rom : byName)
    if (!rom.empty()) names.games.NameOf(rom);
  for (auto& g : groups) g.reserve(count);
  listed.assign(count, 0);
  GamePageFlags flags;
  flags.KeepNavigation = true;
  flags.SiteLinks = true;
  flags.SiteFolder = root.string() + "/";
  flags.ImagesOnline = request.imagesOnline;
  // One page's memory for all, and each page's address made once.
  GamePage page;
  PageNavigation navigation;
  navigation.home = menuLink;
  std::vector<std::string> pageHrefs(count);
  for (size_t i = 0; i < count; ++i)
    if (!pageRoms[i].empty()) pageHrefs[i] = names.games.HrefOf(pageRoms[i]);
  PageFolder romsFolder(site / "roms");
  if (fs::path missing = MissingGameList(db, services.page.reader.Sources()); !missing.empty())
    result.notes.push_back({ExportNoteKind::GameListMissing, missing.string(), {}});
  for (size_t i = 0; i < count; ++i) {
    if (!progress.Tick()) return false;
    int32_t record = RecordOfSortKey(keys[i]);
    // Records of zero or less and roms without a name get no page, and they are not listed.
    if (record <= 0 || pageRoms[i].empty()) continue;
    navigation.previous.clear();
    navigation.next.clear();
    if (i > 0) AppendLink(navigation.previous, pageHrefs[i - 1], "Précédent");
    if (i + 1 < count) AppendLink(navigation.next, pageHrefs[i + 1], "Suivant");
    BuildGamePage(page, "", pageTemplate, record, flags, services.page, &navigation);
    // A game the page builder did not find is neither written nor listed.
    if (!page.found) continue;
    for (const std::string& why : services.page.reader.LastReport().dropped)
      result.notes.push_back({ExportNoteKind::GameDataUnreadable, page.romName, why});
    const std::string& pageName = names.games.NameOf(page.romName);
    if (WritePage(romsFolder, pageName, page.text)) {
      // Only game pages count in pagesWritten. This is the count the cancellation note reports.
      ++result.pagesWritten;
    } else if (!platform::IsRegularFile(romsFolder.path() / pageName)) {
      continue;  // no page to link to
    }
    // A page that failed left an earlier site's page in its place: the game
    // stays listed, or rewriting the lists would drop it from the earlier site.
    listed[i] = 1;
    // Every kind gets one entry per listed game, in title order. The entries are moved out because
    // the page object is refilled on the next pass.
    for (GroupKind kind : kGroupKinds) groups[static_cast<size_t>(kind)].push_back(std::move(page.entries[kind]));
  }
  return true;
}

// Runs the whole build. It stops at the first problem and returns a result whose outcome and
// problem say why.
SiteResult BuildHtmlSite(const SiteRequest& request, SiteServices& services) {
  SiteResult result;
  const UiText& texts = services.page.texts;
  Progress& progress = services.progress;
  std::string destination(platform::ToForwardSlashes(request.destination));
  while (!destination.empty() && destination.back() == ' ') destination.pop_back();
  if (destination.empty()) {
    result.problem = {ExportNoteKind::DestinationInvalid, {}, {}};
    return result;
  }
  const fs::path siteFolder = destination;
  if (!MakeSiteFolders(siteFolder, result)) return result;

  SkinFolder skin =
      OpenSkin(services.page.programFolder / "HTML", request.skin, services.page.tempFolder, *services.page.unzip);
  // A skin that fails to open while a cancel is pending is reported as a cancellation, not as a
  // skin problem.
  if (!skin.ok && progress.CancelRequested) {
    result.outcome = SiteOutcome::Cancelled;
    result.problem = {ExportNoteKind::Cancelled, {}, {}};
    return result;
  }
  if (!skin.ok) {
    result.problem = skin.problem;
    return result;
  }

  const GameDatabase& db = services.page.db;
  std::vector<std::string> roms =
      request.fromList ? request.roms : SiteGames(db, request.skipClones, request.onlyAvailable);
  if (roms.empty()) {
    result.outcome = SiteOutcome::NoGames;
    return result;
  }

  // Progress starts with the number of site games.
  progress.Begin(static_cast<int64_t>(roms.size()));
  Caption(services, texts(TextId::Initialization));
  SiteRun run(request, services, result, siteFolder, skin.folder);
  if (!run.CopyImages(roms)) return Cancelled(result);

  // These are declared before the guard, so they are destroyed after it restores the context.
  const std::set<std::string, std::less<>> siteRoms(roms.begin(), roms.end());
  // Listed after the images are copied, so the new pictures and those left from earlier sites are
  // both seen.
  const std::map<std::string, std::set<std::string>> siteImages = ListSiteImages(siteFolder);
  SiteContextGuard inSite(services.page, run.names, siteRoms, siteImages);
  const std::vector<std::string> keys = TitleOrderKeys(db, roms);
  progress.YieldNow();
  run.mameText = db.MameVersionLine.empty() ? "MAME ?" : EscapeHtml(platform::DecodeForDisplay(db.MameVersionLine));
  run.versionText = services.page.versionText;

  std::array<std::vector<GroupEntry>, 5> groups;
  std::vector<char> listed;  // the games with a page: written now, or left from an earlier site
  if (!run.WriteGamePages(keys, groups, listed)) return Cancelled(result);
  // Every kind lists the same games in the same order.
  const std::vector<uint32_t> titleRanks = TitleRanks(groups[0]);
  for (GroupKind kind : kGroupKinds)
    if (!run.WriteGroupPages(kind, groups[static_cast<size_t>(kind)], titleRanks)) return Cancelled(result);
  // The main menu step cannot be cancelled. Its failure leaves indexPage empty.
  run.WriteMainMenu();
  if (!run.WriteCompleteList(keys, listed)) return Cancelled(result);

  // The run fails if any page failed or the main menu was not written. The note gives the failed
  // pages out of every page tried.
  if (result.pagesFailed > 0 || result.indexPage.empty()) {
    result.outcome = SiteOutcome::Failed;
    result.problem = {ExportNoteKind::PagesNotWritten, {}, {}};
    result.problem.count = result.pagesFailed;
    result.problem.total = run.pagesTried;
    return result;
  }
  result.outcome = SiteOutcome::Done;
  return result;
}

}  // namespace zentrova
