/*
 * Builds one game's HTML page by filling a template's "#" flags with the game's values, and names
 * the group pages a site links to. BuildGamePage loads the game through the context's reader and
 * gathers each flag's value, such as tables, pictures, clone links and group links. It then hands
 * the list to FillPlaceholders, which keeps a per-thread order of the keys between calls with the
 * same keys. SitePageNamer gives each group value one file name, unique without regard to case,
 * and caches its address; FillEntries asks it while recording the game's group entries.
 * GetImageLink finds a picture among a site's images or in the artwork folders, and
 * PrepareTemplate makes a template's bytes display text whose meta charset says utf-8.
 */
#include "export/game_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <system_error>

#include "artwork/artwork_kinds.h"
#include "artwork/artwork_lookup.h"
#include "artwork/web_addresses.h"
#include "common/fast_text.h"
#include "database/details/game_details.h"
#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "export/html_text.h"
#include "platform/display_text.h"
#include "platform/path_names.h"
#include "settings/image_kinds.h"
#include "settings/settings_store.h"
#include "texts/truth_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

// The site folder that holds a kind's group pages, as the relative links on game pages spell it;
// an unknown kind gives an empty name.
std::string_view GroupFolder(GroupKind kind) {
  switch (kind) {
    case GroupKind::Category:
      return "categories";
    case GroupKind::Manufacturer:
      return "manufacturers";
    case GroupKind::Year:
      return "years";
    case GroupKind::VerAdded:
      return "veradded";
    case GroupKind::Genre:
      return "genres";
  }
  return "";
}

// Each value gets its page once: names_ is keyed by the exact value, so later calls return the
// same entry. The returned reference stays valid because unordered_map never moves its elements.
SitePageNamer::Page& SitePageNamer::PageOf(const std::string& value) {
  auto found = names_.find(value);
  if (found != names_.end()) return found->second;
  std::string name = GroupPageName(value);
  const std::string stem = name.substr(0, name.size() - 4);
  // The number goes before ".htm", the stem cut to make room for it.
  for (int n = 2; taken_.contains(platform::AsciiLower(name)); ++n) name = NumberedFileName(stem, n, ".htm");
  // taken_ holds lowercase names, so two values whose page names differ only in case still get two
  // files, the later one numbered from 2 upward until a name is free.
  taken_.insert(platform::AsciiLower(name));
  return names_.emplace(value, Page{std::move(name), {}}).first->second;
}

// Keeps a file name that another page already uses from being given to a group value; compared in
// lowercase like the others.
void SitePageNamer::Reserve(std::string_view fileName) { taken_.insert(platform::AsciiLower(fileName)); }

const std::string& SitePageNamer::NameOf(const std::string& value) { return PageOf(value).name; }

const std::string& SitePageNamer::HrefOf(const std::string& value) {
  Page& page = PageOf(value);
  // The address is made on first request and then kept, so HrefSegment runs once per value.
  if (page.href.empty()) page.href = HrefSegment(page.name);
  return page.href;
}

// For values the caller knows by a positive list index: the first value asked for an index fixes
// that index's address, and later calls skip the map. The cached pointers point into names_
// entries, which stay in place as the map grows.
const std::string& SitePageNamer::HrefOf(const std::string& value, int32_t listed) {
  // Zero or a negative index means the value has no list place, so it is looked up by value.
  if (listed <= 0) return HrefOf(value);
  auto place = static_cast<size_t>(listed);
  if (place >= byListed_.size()) byListed_.resize(place + 1, nullptr);
  if (byListed_[place] == nullptr) byListed_[place] = &HrefOf(value);
  return *byListed_[place];
}

namespace {

// The order in which FillPlaceholders tries its keys: longest first, so that a
// key never cuts a longer one at the same place, and grouped by the character
// after their "#", so that at a "#" only the group of the character that follows
// is tried. A page fills the same keys every time: the order is kept for the
// next call with the same keys.
struct KeyOrder {
  std::vector<std::string> keys;  // as given
  std::vector<uint32_t> order;    // indexes into them, in the order tried
  bool grouped = false;
  // Entry c is the first place in `order` whose key has character c or a higher one after "#". The
  // 257th entry lets groupStart[next + 1] close the range of character 255.
  std::array<uint32_t, 257> groupStart{};  // by the character after "#"
};

// The character after "#", with a leading blank skipped: "#GOTIT" gives 'G' and " #DIPSWITCH"
// gives 'D'. A key too short to have one gives 0, which turns grouping off.
unsigned char KeyChar(std::string_view k) {
  if (k.starts_with(' ')) k.remove_prefix(1);
  return k.size() > 1 ? static_cast<unsigned char>(k[1]) : 0;
}

const KeyOrder& OrderOf(const std::vector<std::pair<std::string_view, std::string>>& placeholders) {
  // Cached per thread, so pages built on different threads keep their own orders. Keys are
  // compared by content, so a flag list that changes (navigation added, say) rebuilds the order.
  thread_local KeyOrder kept;
  bool same = kept.keys.size() == placeholders.size();
  for (size_t i = 0; same && i < placeholders.size(); ++i) same = kept.keys[i] == placeholders[i].first;
  if (same) return kept;

  kept.keys.clear();
  for (const auto& p : placeholders) kept.keys.emplace_back(p.first);
  const std::vector<std::string>& keys = kept.keys;
  std::vector<uint32_t>& order = kept.order;
  order.resize(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<uint32_t>(i);
  // Longer keys come first, the leading blank not counted, and ties keep the order given.
  // "#DRIVERSTATUS" is thus tried before "#DRIVER" and is never filled as "#DRIVER" followed by
  // "STATUS".
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    auto length = [](std::string_view k) { return k.starts_with(' ') ? k.size() - 1 : k.size(); };
    return length(keys[a]) > length(keys[b]);
  });
  kept.grouped = std::all_of(keys.begin(), keys.end(), [](const std::string& k) { return KeyChar(k) != 0; });
  if (kept.grouped) {
    // Stable again, so within each character's group the longest-first order of the first sort
    // stays.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return KeyChar(keys[a]) < KeyChar(keys[b]); });
    for (size_t c = 0, k = 0; c < 257; ++c) {
      while (k < order.size() && static_cast<size_t>(KeyChar(keys[order[k]])) < c) ++k;
      kept.groupStart[c] = static_cast<uint32_t>(k);
    }
  }
  return kept;
}

}  // namespace

std::string FillPlaceholders(std::string_view text,
                             const std::vector<std::pair<std::string_view, std::string>>& placeholders) {
  std::string out;
  FillPlaceholders(text, placeholders, out);
  return out;
}

// Scans the text once: at each "#" the keys of that character's group are tried in order, and the
// first match is replaced. Inserted values are never scanned again, and a "#" that starts no key
// is copied as it stands. A key starting with a blank matches only where the "#" follows a blank,
// and that blank goes with it: "a #DIPSWITCH b" becomes "a", the value, then " b".
void FillPlaceholders(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& placeholders,
                      std::string& out) {
  const KeyOrder& keyOrder = OrderOf(placeholders);
  out.clear();
  // Room for every value once: most pages then need no second allocation.
  size_t room = text.size();
  for (const auto& placeholder : placeholders) room += placeholder.second.size();
  out.reserve(room);
  size_t done = 0;
  for (size_t p = text.find('#'); p != std::string_view::npos; p = text.find('#', p)) {
    const std::pair<std::string_view, std::string>* hit = nullptr;
    bool withBlank = false;
    size_t from = 0, to = keyOrder.order.size();
    if (keyOrder.grouped) {
      // A "#" at the end of the text looks in group 0, which is empty while grouping is on, since
      // every key then has a nonzero character.
      unsigned char next = p + 1 < text.size() ? static_cast<unsigned char>(text[p + 1]) : 0;
      from = keyOrder.groupStart[next];
      to = keyOrder.groupStart[next + 1];
    }
    for (size_t n = from; n < to; ++n) {
      const auto* key = &placeholders[keyOrder.order[n]];
      std::string_view k = key->first;
      bool blank = k.starts_with(' ');
      if (blank) {
        if (p == 0 || text[p - 1] != ' ') continue;
        k.remove_prefix(1);
      }
      if (text.compare(p, k.size(), k) == 0) {
        hit = key;
        withBlank = blank;
        break;
      }
    }
    if (!hit) {
      ++p;
      continue;
    }
    // Copies the text since the last replacement, leaving out the blank that a blank key takes.
    out.append(text.substr(done, p - done - (withBlank ? 1 : 0)));
    out += hit->second;
    // The key's length counts its blank, but p stands on the "#", one character after that blank.
    p += hit->first.size() - (withBlank ? 1 : 0);
    done = p;
  }
  out.append(text.substr(done));
}

// Decodes the template's bytes for display. It then edits a lowercase copy in step with the text,
// so that places found in the copy stay right in the text.
std::string PrepareTemplate(std::string_view bytes) {
  std::string text = platform::DecodeForDisplay(bytes);
  // Rewrite "charset=..." inside <meta> elements: the page is UTF-8 now.
  std::string lower = platform::AsciiLower(text);
  size_t from = 0;
  for (size_t meta = lower.find("<meta", from); meta != std::string::npos; meta = lower.find("<meta", from)) {
    size_t close = lower.find('>', meta);
    if (close == std::string::npos) break;
    // "charset=" is searched from the element's start and counts only when it comes before that
    // element's closing ">".
    size_t cs = lower.find("charset=", meta);
    from = close;
    if (cs == std::string::npos || cs > close) continue;
    size_t begin = cs + 8;
    if (begin < close && (lower[begin] == '"' || lower[begin] == '\'')) ++begin;
    size_t end = begin;
    // The value ends at a quote, blank, semicolon, "/" or the closing ">": in content="text/html;
    // charset=windows-1252" only "windows-1252" is replaced.
    while (end < close && lower[end] != '"' && lower[end] != '\'' && lower[end] != ' ' && lower[end] != ';' &&
           lower[end] != '/')
      ++end;
    text.replace(begin, end - begin, "utf-8");
    lower.replace(begin, end - begin, "utf-8");
    // Searches on from the rewritten value, still inside this element, for the next "<meta".
    from = begin;
  }
  return text;
}

// Drops trailing zeros after a decimal point, then a bare point: "60.000000" gives "60" and
// "59.940000" gives "59.94". A value without a point, such as "60", is kept whole so its zero
// stays.
std::string RefreshText(std::string_view displayRefresh) {
  std::string text(displayRefresh);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

namespace {

// A value from the database or a data file, ready for the page.
std::string Value(std::string_view bytes) { return HtmlValue(bytes); }

// Read as the game sheet reads it, the same under every locale.
bool NumericZero(std::string_view text) { return LeadingNumber(text) == 0.0; }

std::string Picture(std::string_view kindWord, const GameDetails& d, const GamePageFlags& flags,
                    const GamePageContext& context) {
  // Within a site (SiteFolder given) the link is already page-relative; outside one it is a local
  // path, made a file URL.
  std::string link = GetImageLink(d.RomName, d.CloneOf, kindWord, context, flags.SiteFolder);
  if (!link.empty()) {
    if (flags.SiteFolder.empty()) link = PathToFileUrl(link);
    return "<img border=\"0\" src=\"" + EscapeHtml(link) + "\">";
  }
  if (!flags.ImagesOnline) return NoImageBox();
  const ArtworkKind* kind = FindArtworkKind(kindWord);
  // onlineImageUrls numbers kinds from 1 in kArtworkKinds order. Index 0 stands for an unknown
  // kind word, and both it and an index past the list give the empty box.
  size_t entry = kind ? static_cast<size_t>(kind - kArtworkKinds.data()) + 1 : 0;
  if (entry == 0 || entry >= context.onlineImageUrls.size() || context.onlineImageUrls[entry].empty())
    return NoImageBox();
  const std::string& pattern = context.onlineImageUrls[entry];
  std::string address = FillAddressTemplate(pattern, d.RomName, d.GameName);
  if (address.empty()) return NoImageBox();
  std::string picture = "<img border=\"0\" src=\"" + EscapeHtml(address) + "\">";
  int64_t third = InStrNth(pattern, "/", 3);
  if (third > 0) {
    std::string site = pattern.substr(0, static_cast<size_t>(third - 1));
    std::string shown = FastReplace(FastReplace(site, "http://", ""), "https://", "");
    picture += "<br><font size=\"1\">" + Link(site, "from " + EscapeHtml(shown)) + "</font>";
  }
  return picture;
}

// A group value as shown on the game page: in a site, a link to its group page,
// named by the value as the group pages have it (`entry.value`).
std::string GroupValue(GroupKind kind, const std::string& value, const GroupEntry& entry, const GamePageFlags& flags) {
  std::string shown = Value(value);
  if (!flags.SiteLinks) return shown;
  // Uses the address the site's namer gave in FillEntries when there is one. Otherwise it takes
  // the plain name from GroupPageName, with no number added for a taken name.
  const std::string* known = entry.game ? entry.game->groupHrefs[static_cast<size_t>(kind)] : nullptr;
  std::string address = "../";
  address += GroupFolder(kind);
  address += '/';
  address += known ? *known : HrefSegment(GroupPageName(entry.value));
  return Link(address, shown);
}

std::string CloneBlock(const GameDetails& d, const GamePageFlags& flags, GamePageContext& context) {
  auto linked = [&](std::string_view rom) {
    // Links only when site links are on and, if the context lists the site's roms, only to games
    // that have a page there.
    return flags.SiteLinks && (!context.siteRoms || context.siteRoms->contains(rom));
  };
  // Within a site, the page the site named for the game.
  auto link = [&](std::string_view rom) {
    return Link(context.siteNames ? context.siteNames->games.HrefOf(std::string(rom)) : GamePageHref(rom), Value(rom));
  };
  std::string clones;
  std::string list = context.reader.GetClonesList(d.RomName, false);
  if (!list.empty()) {
    // The clones come as one ", "-separated string; each is linked or shown plain on its own.
    for (std::string_view clone : FastSplitViews(list, ", ")) {
      if (!clones.empty()) clones += ", ";
      clones += linked(clone) ? link(clone) : Value(clone);
    }
  }
  std::string block = clones.empty() ? std::string() : context.texts(TextId::ClonesList) + clones;
  // A clone's block is its own clones, if any, then a line naming its parent. An original's block
  // starts with a break and ends with the bold original-rom words.
  if (!d.CloneOf.empty()) {
    std::string parent = linked(d.CloneOf) ? link(d.CloneOf) : Value(d.CloneOf);
    return block + "<br>" + context.texts(TextId::Clone) + parent;
  }
  return "<br>" + block + "<br><b>" + context.texts(TextId::OriginalRom) + "</b>";
}

std::string HistoryBlock(const GameDetails& d) {
  std::string text =
      "<b>HISTORY.DAT</b><br>" + LineEndsToBreaks(EscapeHistoryText(platform::DecodeForDisplay(d.History)));
  for (std::string_view heading : {"- TECHNICAL -", "- TRIVIA -", "- SERIES -", "- SOURCES -", "- TIPS AND TRICKS -",
                                   "- STAFF -", "- PORTS -", "- SCORING -", "- UPDATES -"}) {
    if (text.find(heading) == std::string::npos) continue;
    text = FastReplace(text, heading, "<b>" + std::string(heading) + "</b>");
  }
  return text;
}

std::string MameInfoBlock(const GameDetails& d, GamePageContext& context) {
  std::string info = d.MameInfo;
  // A clone with no MAMEINFO text of its own shows its parent's, read from the context's mameinfo
  // file.
  if (info.empty() && !d.CloneOf.empty()) info = context.reader.GetMameInfoText(d.CloneOf, context.mameinfoFile);
  return "<b>MAMEINFO.DAT</b><br>" + LineEndsToBreaks(Value(info));
}

// The game's entries on the five kinds of group pages, each text decoded once;
// within a site with the addresses of its group pages, asked in the order the
// page shows them, which decides the "~2" names.
void FillEntries(const GameDetails& d, SitePageNames* siteNames, ListPageEntries& entries) {
  // All five entries share one GroupGame, so the game's title and decoded values are stored once.
  auto game = std::make_shared<GroupGame>();
  game->title = platform::DecodeForDisplay(d.GameName);
  game->romName = d.RomName;
  game->record = d.RecordNumber;
  game->genre = platform::DecodeForDisplay(d.Genre);
  game->category = platform::DecodeForDisplay(d.Category);
  game->manufacturer = platform::DecodeForDisplay(d.Manufacturer);
  game->year = platform::DecodeForDisplay(d.Year);
  entries[GroupKind::Manufacturer].value = game->manufacturer;
  entries[GroupKind::Category].value = game->category;
  entries[GroupKind::Genre].value = game->genre;
  entries[GroupKind::VerAdded].value = platform::DecodeForDisplay(d.VerAdded);
  entries[GroupKind::Year].value = game->year;
  if (siteNames) {
    const std::pair<GroupKind, int32_t> asked[] = {{GroupKind::Manufacturer, d.ManufacturerIndex},
                                                   {GroupKind::Year, d.YearIndex},
                                                   {GroupKind::VerAdded, d.VerAddedIndex},
                                                   {GroupKind::Genre, d.GenreIndex},
                                                   {GroupKind::Category, d.CategoryIndex}};
    for (auto [kind, listed] : asked)
      game->groupHrefs[static_cast<size_t>(kind)] = &(*siteNames)[kind].HrefOf(entries[kind].value, listed);
  }
  for (GroupKind kind : kGroupKinds) entries[kind].game = game;
}

}  // namespace

std::string GetImageLink(std::string_view romName, std::string_view parentName, std::string_view kindWord,
                         const GamePageContext& context, std::string_view siteFolder) {
  // Kind words name their folders in lowercase, both the site's image folders and the keys of its
  // copied-picture maps.
  const std::string kindFolder = platform::AsciiLower(kindWord);
  if (!siteFolder.empty()) {
    const std::set<std::string>* listed = nullptr;
    if (context.siteImages) {
      auto kind = context.siteImages->find(kindFolder);
      // With a listing of the site's images, a kind missing from it or holding no files has no
      // picture, and the disk is not checked.
      if (kind == context.siteImages->end() || kind->second.empty()) return {};
      listed = &kind->second;
    }
    const std::unordered_map<std::string, std::string>* copied = nullptr;
    if (context.siteNames) {
      auto kind = context.siteNames->pictures.find(kindFolder);
      if (kind != context.siteNames->pictures.end()) copied = &kind->second;
    }
    for (std::string_view name : {romName, parentName}) {
      // The rom name is tried first, then the parent's; a name that is not a plain file name is
      // passed over.
      if (!platform::IsPlainFileName(name)) continue;
      // The name the game's picture was copied under, else one of an earlier site.
      if (copied) {
        auto picture = copied->find(std::string(name));
        if (picture != copied->end()) return "../images/" + kindFolder + "/" + HrefSegment(picture->second);
      }
      // A game's copied MAME snapshot may be a ".jpg".
      for (std::string_view extension : {".png", ".jpg"}) {
        std::string file = std::string(name) + std::string(extension);
        bool there = false;
        if (listed) {
          there = listed->contains(file);
        } else {
          // The error_code form makes a failing check count as no file instead of throwing.
          std::error_code ec;
          there = fs::is_regular_file(fs::path(std::string(siteFolder)) / "zentrova/images" / kindFolder / file, ec);
        }
        if (there) return "../images/" + kindFolder + "/" + HrefSegment(file);
      }
    }
    return {};
  }
  const ArtworkKind* kind = FindArtworkKind(kindWord);
  // Outside a site, a picture needs a known artwork kind and the settings that say where its
  // folder is.
  if (!kind || !context.settings) return {};
  ArtworkLookup lookup;
  lookup.rom = std::string(romName);
  lookup.parent = std::string(parentName);
  lookup.kind = kind;
  lookup.folder = SheetArtworkFolder(*context.settings, context.programFolder, *kind);
  // An artwork folder given as a web address is not searched: the rom's ".png" is assumed to be
  // there, and the parent is not tried.
  if (platform::AsciiLower(lookup.folder.path.substr(0, 5)) == "http:" ||
      platform::AsciiLower(lookup.folder.path.substr(0, 6)) == "https:") {
    return platform::IsPlainFileName(romName) ? lookup.folder.path + std::string(romName) + ".png" : std::string();
  }
  // With the unzip service, FindArtwork does the search, the service's output held to
  // kArtworkPictureOutputLimit while the ScopedOutputLimit lives. Otherwise the folder is searched
  // for the rom's picture, then the parent's.
  if (context.unzip) {
    lookup.tempFolder = context.tempFolder;
    ScopedOutputLimit limit(*context.unzip, kArtworkPictureOutputLimit);
    return FindArtwork(lookup, *context.unzip, {}).path;
  }
  for (std::string_view name : {romName, parentName}) {
    if (std::string file = FindPictureInFolder(lookup.folder.path, name); !file.empty()) return file;
  }
  return {};
}

GamePage BuildGamePage(std::string_view romName, std::string_view pageTemplate, int32_t recordNo,
                       const GamePageFlags& flags, GamePageContext& context, const PageNavigation* navigation) {
  GamePage page;
  BuildGamePage(page, romName, pageTemplate, recordNo, flags, context, navigation);
  return page;
}

void BuildGamePage(GamePage& page, std::string_view romName, std::string_view pageTemplate, int32_t recordNo,
                   const GamePageFlags& flags, GamePageContext& context, const PageNavigation* navigation) {
  // A nonzero record number picks the game, and the rom name is then not passed to the reader.
  std::string rom = recordNo != 0 ? std::string() : std::string(romName);
  GameDetails d = context.reader.LoadGameDetails(rom, recordNo, false);
  GameDetailLists noLists;
  const GameDetailLists* lists = &context.reader.Lists();
  // A record number of 0 from the reader means no game was found.
  page.found = d.RecordNumber != 0;
  if (!page.found) {
    // The reader keeps the previous game's lists on a miss: never show them here.
    d = GameDetails();
    d.RomName = "Dummy";
    d.GameName = "Dummy";
    lists = &noLists;
  }
  page.romName = d.RomName;

  FillEntries(d, context.siteNames, page.entries);

  const UiText& t = context.texts;
  // The palette size stands in when the colour count is empty or reads as zero, such as "0" or
  // "0.0".
  std::string colors = d.Colors.empty() || NumericZero(d.Colors) ? d.DriverPaletteSize : d.Colors;
  std::string help = Link(PathToFileUrl((context.programFolder / "HTML" / "help.htm").string()), "Help");

  const int language = LanguageNumber(t.language);
  auto truth = [language](bool value) { return std::string(TruthText(value, language)); };
  // This list's order does not decide which key is tried first, since FillPlaceholders sorts the
  // keys itself. " #DIPSWITCH" begins with a blank so that the blank before it in the template
  // goes with the table.
  std::vector<std::pair<std::string_view, std::string>> values = {
      {"#GOTIT", truth(d.GotIt)},
      {"#MATURE", truth(d.Mature)},
      {"#TITLE", Value(d.GameName)},
      {"#ROMNAME", Value(d.RomName)},
      {"#HIGHSCORE", truth(d.Hiscore)},
      {"#CHEAT", truth(d.Cheat)},
      {"#COMMAND", truth(!d.Command.empty())},
      {"#DRIVERSTATUS", Value(d.DriverStatus)},
      {"#SAMPLE", Value(d.SampleName)},
      {"#DRIVER", Value(d.Driver)},
      {"#SAVESTATE", Value(d.DriverSaveState)},
      {"#STATUS", Value(d.DriverEmulation)},
      {"#COLORSTATUS", Value(d.DriverColor)},
      {"#SOUNDSTATUS", Value(d.DriverSound)},
      {"#GFXSTATUS", Value(d.DriverGraphic)},
      {"#FLIPSCREEN", Value(d.DriverCocktail)},
      {"#SCREEN", Value(d.DisplayType)},
      {"#ORIENTATION", Value(d.DisplayRotate)},
      {"#CLONES", CloneBlock(d, flags, context)},
      {"#MANUFACTURER",
       GroupValue(GroupKind::Manufacturer, d.Manufacturer, page.entries[GroupKind::Manufacturer], flags)},
      {"#YEAR", GroupValue(GroupKind::Year, d.Year, page.entries[GroupKind::Year], flags)},
      {"#VERADDED", GroupValue(GroupKind::VerAdded, d.VerAdded, page.entries[GroupKind::VerAdded], flags)},
      {"#GENRE", GroupValue(GroupKind::Genre, d.Genre, page.entries[GroupKind::Genre], flags)},
      {"#CATEGORY", GroupValue(GroupKind::Category, d.Category, page.entries[GroupKind::Category], flags)},
      {"#LISTCATEGORY", Link("../categories/category.htm", t(TextId::ListCategories))},
      {"#LISTGENRE", Link("../genres/genre.htm", t(TextId::ListGenres))},
      {"#LISTMANUFACTURER", Link("../manufacturers/manufacturer.htm", t(TextId::ListByManufacturers))},
      {"#LISTVERADDED", Link("../veradded/veradded.htm", t(TextId::ListMameVersions))},
      {"#LISTYEAR", Link("../years/year.htm", t(TextId::ListYears))},
      {"#HELP", help},
      {"#SOUNDCHANNELS", Value(d.SoundChannels)},
      {"#NCOLORS", Value(colors)},
      {"#RESOLUTION", Value(d.Resolution)},
      {"#ASPECT", Value(d.DisplayAspect)},
      {"#REFRESH", Value(RefreshText(d.DisplayRefresh)) + "Hz"},
      {"#CONTROLS", Value(d.InputControlType)},
      {"#BUTTONS", Value(d.InputButtons)},
      {"#PLAYERSBUTTONS", Value(d.InputPlayers)},
      {"#COINS", Value(d.InputCoins)},
      {"#SERVICE", Value(d.InputService)},
      {"#TILT", Value(d.InputTilt)},
      {"#NPLAYERS", Value(d.nPlayers)},
      // The user's own notes: markup they wrote is kept.
      {"#MYNOTES", LineEndsToBreaks(platform::DecodeForDisplay(d.MyNotes))},
      {"#HISTORY", HistoryBlock(d)},
      {"#MAMEINFO", MameInfoBlock(d, context)},
      {"#BIOSSET", BiosSetTable(*lists)},
      {"#CHIPS", ChipTable(*lists)},
      {" #DIPSWITCH", DipSwitchTable(*lists)},
      {"#DISKS", DiskTable(*lists)},
      {"#ROMFILES", RomFileTable(*lists)},
      {"#SCRTITLE", Picture(kImageKinds[kTitlesKind].word, d, flags, context)},
      {"#SNAP", Picture(kImageKinds[kSnapKind].word, d, flags, context)},
      {"#FLYER", Picture(kImageKinds[kFlyersKind].word, d, flags, context)},
      {"#CABINET", Picture(kImageKinds[kCabinetsKind].word, d, flags, context)},
      {"#MARQUEE", Picture(kImageKinds[kMarqueesKind].word, d, flags, context)},
      {"#CPO", Picture(kImageKinds[kCpanelKind].word, d, flags, context)},
      {"#VERMAME", Value(context.db.MameVersionLine)},
      {"#VERZROVA", context.versionText},
  };
  if (navigation) {
    values.emplace_back("#PREVIOUS", navigation->previous);
    values.emplace_back("#NEXT", navigation->next);
    values.emplace_back("#HOME", navigation->home);
  } else if (!flags.KeepNavigation) {
    for (std::string_view gone : {"#PREVIOUS - #HOME - #NEXT", "#PREVIOUS - #NEXT", "#PREVIOUS", "#NEXT", "#HOME"})
      values.emplace_back(gone, std::string());
  }
  FillPlaceholders(pageTemplate, values, page.text);
  if (flags.RomNamePrefix) {
    // The first 12 characters of the rom name, padded with blanks, go before the page text:
    // "pacman" gives "pacman" and six blanks.
    std::string prefix = d.RomName.substr(0, 12);
    prefix.resize(12, ' ');
    page.text.insert(0, prefix);
  }
}

}  // namespace zentrova
