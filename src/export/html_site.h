#pragma once
// The HTML site: from a skin, one page per game under "zentrova/roms", the group
// pages by category, manufacturer, year, version added and genre, the main menu
// "zentrova/index.htm", the complete list "zentrova/roms/listroms.htm", and the
// games' artwork copied under "zentrova/images/<kind>" when asked.
//
// Games come from a list of rom names or from the whole database (optionally
// without clones, or only the available ones), ordered by title; each game page
// links to its neighbours in that order. Game pages are named after their roms
// as group pages after their values: names that would be the same file get
// "~2", "~3", and every link to a game names its own page. Every page is written
// whole; a page that cannot be written is counted and the run goes on, and ends
// as failed with the count. A game whose page could not be written stays on the
// group pages and the complete list while an earlier site's page stands under
// its name (the failed write left it), and is left out of them without one.
// A page replaces the earlier site's page of its name as the program's own file
// does, not through the trash: the next run makes it again. A cancel keeps what
// was written and counts it.
// Nothing is made for an empty destination.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/export_note.h"
#include "export/game_page.h"
#include "platform/progress.h"
#include "settings/image_kinds.h"

namespace zentrova {

struct SiteRequest {
  std::string destination;  // the folder that receives "zentrova"
  std::string skin;         // as listed; empty: the "HTML" folder's own templates
  bool fromList = false;    // build from `roms`
  std::vector<std::string> roms;
  bool skipClones = false;
  bool onlyAvailable = false;
  bool copyImages = false;
  // The kinds to copy, in kImageKinds' order.
  std::array<bool, kImageKindCount> imageKinds{true, true, true, true, true, true};
  bool imagesOnline = false;
};

enum class [[nodiscard]] SiteOutcome{Done, Cancelled, NoGames, Failed};

struct [[nodiscard]] SiteResult {
  SiteOutcome outcome = SiteOutcome::Failed;
  ExportNote problem;  // for Cancelled and Failed: why

  int64_t pagesWritten = 0;  // game pages
  int64_t pagesFailed = 0;   // pages of every kind: game, group, menu and complete list
  std::filesystem::path indexPage;
  std::vector<ExportNote> notes;  // what went wrong on the way, one each
};

// The site folders in the order they are made.
const std::vector<std::string>& SiteFolderNames();
// The site's image folders are the kinds' folder names ("titles"), copied in
// kImageKinds' order.

struct SiteServices {
  GamePageContext& page;  // settings, unzip service and temporary folder are required
  Progress& progress;
  int uiLanguage = 1;
  // Shows a progress caption; may be empty.
  std::function<void(const std::string&)> caption;
};

SiteResult BuildHtmlSite(const SiteRequest& request, SiteServices& services);

// The games of the whole database, filtered.
std::vector<std::string> SiteGames(const GameDatabase& db, bool skipClones, bool onlyAvailable);

// Copies the pictures of one kind ("titles") into the site: the pictures of the
// site's games from the kind's archives, then every loose picture of the kind's
// folder (a game's picture from an archive comes first), then, for a site game
// still without one, its first MAME snapshot ("<rom>/0000.png" or ".jpg").
// A game's picture is "<rom>.png" (or ".jpg") in any case; it is named after its
// rom, with "~2", "~3"... when that name is taken where case is ignored, and
// `pictureOfRom` receives it. Other loose pictures keep their names in lower
// case, unless a picture of the site has the name. Only regular files are taken.
// Archives are unpacked, each writing at most kArtworkPackOutputLimit
// (the unzip service), into a fresh folder under `tempFolder`, removed afterwards.
// A picture that replaces one of an earlier site leaves the old one in the trash.
// False when cancelled.
bool CopyListImages(const std::filesystem::path& siteFolder, std::string_view kind,
                    const std::vector<std::string>& siteRoms, SiteServices& services,
                    std::unordered_map<std::string, std::string>& pictureOfRom, std::vector<ExportNote>& notes);

// The line of one game on a group page of `kind`.
std::string GroupGameLine(GroupKind kind, const GroupEntry& entry, SitePageNames& names);

}  // namespace zentrova
