#pragma once
// One game's HTML page: a template (a skin's "rom.htm" or "search.htm", or the
// built-in game page) with every game placeholder replaced by the game's data.
// Two callers: the search window's one-game sheet and the site generator.
//
// The template is read once from start to end and each placeholder found is
// replaced by its value; values are never read again for placeholders, so a
// title or a history text that holds "#YEAR" stays as it is. Where two
// placeholders start at the same place the longer wins ("#DRIVERSTATUS" before
// "#DRIVER"); " #DIPSWITCH" is matched with the blank in front of it, which its
// table replaces. Values from the database and the data files are HTML-escaped
// (history.dat's own https links excepted); the user's notes go in as written.
// Placeholders are matched case-sensitively; unknown "#" texts stay.
//
// A game that is not in the store gives the page of "Dummy" with empty values
// and empty tables. Nothing here throws for malformed data.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentrova {

class GameDatabase;
class GameDetailsReader;
class SettingsStore;
class UiText;
class UnzipService;
struct GameDetails;
struct GameDetailLists;

// The five kinds of group pages of a site, in the order the site writes them.
enum class GroupKind { Category, Manufacturer, Year, VerAdded, Genre };
inline constexpr std::array<GroupKind, 5> kGroupKinds = {GroupKind::Category, GroupKind::Manufacturer, GroupKind::Year,
                                                         GroupKind::VerAdded, GroupKind::Genre};
// "categories", "manufacturers", "years", "veradded", "genres".
std::string_view GroupFolder(GroupKind kind);

// One game as the group pages list it, shared by its entries of the five kinds:
// its title, the record, and its values of the groups. Within a site the game
// page also leaves the address segments of its group pages, so the group pages
// need not name them again (null where not known).
struct GroupGame {
  std::string title;
  std::string romName;
  int32_t record = 0;
  std::string genre, category, manufacturer, year;
  std::array<const std::string*, 5> groupHrefs{};  // by GroupKind
};

// One game's entry on the group pages of one kind: the group value and the game.
struct GroupEntry {
  std::string value;
  std::shared_ptr<const GroupGame> game;
};

// What the game page filler leaves for the group pages: one entry per kind.
struct ListPageEntries {
  std::array<GroupEntry, 5> byKind;  // indexed by GroupKind
  GroupEntry& operator[](GroupKind kind) { return byKind[static_cast<size_t>(kind)]; }
  const GroupEntry& operator[](GroupKind kind) const { return byKind[static_cast<size_t>(kind)]; }
};

// The file names of the pages of one site folder, each named by a value (a rom
// name, a group value): SafeFileName of the value, the empty value named "0",
// and two values whose names would be the same file on a file system that
// ignores case get "~2", "~3"... in the order asked. Names kept for pages that
// no value names ("listroms.htm") are never given to a value.
class SitePageNamer {
 public:
  // Keeps `fileName` from the values' pages; asked before any value.
  void Reserve(std::string_view fileName);
  // The page's file name with ".htm".
  const std::string& NameOf(const std::string& value);
  // That name as a segment of an address (HrefSegment), made once per value.
  const std::string& HrefOf(const std::string& value);
  // The same for a value known by its place in one of the index's value lists
  // (`listed` > 0), found again by that place without hashing the text.
  const std::string& HrefOf(const std::string& value, int32_t listed);

 private:
  struct Page {
    std::string name;
    std::string href;  // empty until asked for
  };
  Page& PageOf(const std::string& value);

  std::unordered_map<std::string, Page> names_;
  std::set<std::string> taken_;               // lower-cased
  std::vector<const std::string*> byListed_;  // hrefs by list place
};

// A namer's names stay where they are for its whole life, so pointers to them
// may be kept. The group pages' lines repeat the same links game after game:
// each is made once, a game's by its record, a group value's by its address.
struct SitePageNames {
  std::array<SitePageNamer, 5> groups;
  SitePageNamer& operator[](GroupKind kind) { return groups[static_cast<size_t>(kind)]; }
  SitePageNamer games;                 // the game pages of "roms", by rom name
  std::vector<std::string> gameLinks;  // by record
  std::array<std::unordered_map<const std::string*, std::string>, 5> groupLinks;  // by kind, then address
  // The pictures this run copied, by kind folder ("snap"), then by rom: the file's name.
  std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> pictures;
};

// The game page flags.
struct GamePageFlags {
  bool KeepNavigation = false;  // leave "#PREVIOUS", "#NEXT", "#HOME" for the site
  bool RomNamePrefix = false;   // the rom name padded or cut to 12 characters in front
  bool SiteLinks = false;       // group values, parent and clones as links between site pages
  std::string SiteFolder;       // holds the site's "zentrova" folder, ends with "/"; empty outside a site
  bool ImagesOnline = false;    // online addresses where no local picture is found
};

// The site's navigation, filled in the same pass when given (KeepNavigation then
// does not matter): the links to the previous and next game (empty at the ends)
// and the menu link.
struct PageNavigation {
  std::string previous;
  std::string next;
  std::string home;
};

// What the filler reads besides the game: kept alive by the caller.
struct GamePageContext {
  GamePageContext(const GameDatabase& database, GameDetailsReader& detailsReader, const UiText& uiTexts,
                  std::array<std::string, 7> onlineUrls, std::filesystem::path mameinfo, std::filesystem::path program,
                  std::string version)
      : db(database),
        reader(detailsReader),
        texts(uiTexts),
        onlineImageUrls(std::move(onlineUrls)),
        mameinfoFile(std::move(mameinfo)),
        programFolder(std::move(program)),
        versionText(std::move(version)) {}

  const GameDatabase& db;
  GameDetailsReader& reader;
  const UiText& texts;
  std::array<std::string, 7> onlineImageUrls;  // 1..6: titles .. flyers
  std::filesystem::path mameinfoFile;          // for the parent's mameinfo text
  std::filesystem::path programFolder;         // its "HTML/help.htm" is the help page
  std::string versionText;                     // "Zentrova v2.20"
  // Outside a site: the kinds' folder settings and the unzip service and
  // temporary folder for pictures in a kind's archive. May be null / empty.
  const SettingsStore* settings = nullptr;
  UnzipService* unzip = nullptr;
  std::string tempFolder;
  // Inside a site: the group pages' names, shared with the group page writer,
  // and the roms that have a page there (a parent or clone outside the site is
  // named without a link).
  SitePageNames* siteNames = nullptr;
  const std::set<std::string, std::less<>>* siteRoms = nullptr;
  // The pictures in the site's image folders by kind folder ("snap"), listed
  // once per site instead of looked up per game; null: looked up on disk.
  const std::map<std::string, std::set<std::string>>* siteImages = nullptr;
};

struct GamePage {
  std::string text;     // the page; with RomNamePrefix, 12 characters of rom name first
  std::string romName;  // the whole rom name ("Dummy" for a missing game)
  bool found = false;   // the game is in the store
  ListPageEntries entries;
};

GamePage BuildGamePage(std::string_view romName, std::string_view pageTemplate, int32_t recordNo,
                       const GamePageFlags& flags, GamePageContext& context,
                       const PageNavigation* navigation = nullptr);
// The same into `page`, whose text keeps its memory: a site fills one page
// after the other.
void BuildGamePage(GamePage& page, std::string_view romName, std::string_view pageTemplate, int32_t recordNo,
                   const GamePageFlags& flags, GamePageContext& context, const PageNavigation* navigation = nullptr);

// Where a game's picture of one kind ("Titles", "Snap", ...) is: inside a site
// the copied picture "../images/<kind>/<rom>.png" or ".jpg" (or the parent's);
// outside a site a file of the kind's folder (FindPictureInFolder) or its
// archive (a picture taken out writes at most kArtworkPictureOutputLimit,
// the unzip service), or an address under a folder setting that is a web address;
// empty when there is none.
std::string GetImageLink(std::string_view romName, std::string_view parentName, std::string_view kind,
                         const GamePageContext& context, std::string_view siteFolder);

// The "NO IMAGE" box.
std::string NoImageBox();

// The refresh text: trailing zeros after a "." removed, then a lone ".".
std::string RefreshText(std::string_view displayRefresh);

// The five tables of a game; "N/A" for an empty list.
std::string BiosSetTable(const GameDetailLists& lists);
std::string ChipTable(const GameDetailLists& lists);
std::string DipSwitchTable(const GameDetailLists& lists);
std::string DiskTable(const GameDetailLists& lists);
std::string RomFileTable(const GameDetailLists& lists);

// Fills `placeholders` in `text` in one pass (see above); keys start with "#"
// or, for the dip-switch table, " #".
std::string FillPlaceholders(std::string_view text,
                             const std::vector<std::pair<std::string_view, std::string>>& placeholders);
// The same into `out`, replaced whole.
void FillPlaceholders(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& placeholders,
                      std::string& out);

// The template as UTF-8 (display decoding) with its meta charset set to utf-8.
std::string PrepareTemplate(std::string_view bytes);

}  // namespace zentrova
