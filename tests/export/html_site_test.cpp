#include "export/html_site.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "export/export_note_text.h"
#include "export/html_text.h"
#include "export/skin.h"
#include "export_fixture.h"
#include "platform/path_names.h"
#include "settings/image_kinds.h"
#include "support/own_mounts.h"
#include "support/scoped_trash.h"
#include "zip/crafted_zip.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::ExportFixture;

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Unescape(std::string text) {
  for (size_t p; (p = text.find("&amp;")) != std::string::npos;) text.replace(p, 5, "&");
  return text;
}

struct LinkCheck {
  int pages = 0;
  int links = 0;
  std::vector<std::string> broken;
};

// Every href of every page of the site, relative ones resolved against the
// page's folder: the file must be there.
LinkCheck CheckLinks(const fs::path& site) {
  LinkCheck check;
  static const std::regex href("href=\"([^\"]*)\"");
  for (const auto& entry : fs::recursive_directory_iterator(site)) {
    if (entry.path().extension() != ".htm") continue;
    ++check.pages;
    std::string page = *platform::ReadFileBytes(entry.path());
    for (std::sregex_iterator it(page.begin(), page.end(), href), end; it != end; ++it) {
      std::string address = Unescape((*it)[1].str());
      if (address.starts_with("http:") || address.starts_with("https:") || address.starts_with("file:") ||
          address.starts_with("#"))
        continue;
      ++check.links;
      std::string file = PercentDecode(address.substr(0, address.find('#')));
      if (!fs::is_regular_file(entry.path().parent_path() / file))
        check.broken.push_back(entry.path().string() + " -> " + address);
    }
  }
  return check;
}

// The addresses a page links to, as written (entities undone, percent escapes decoded).
std::vector<std::string> PageLinks(const fs::path& page) {
  static const std::regex href("href=\"([^\"]*)\"");
  std::vector<std::string> links;
  std::string text = platform::ReadFileBytes(page).value_or(std::string());
  for (std::sregex_iterator it(text.begin(), text.end(), href), end; it != end; ++it)
    links.push_back(PercentDecode(Unescape((*it)[1].str())));
  return links;
}

// The game pages that a visitor reaches from one kind's index page ("years/year.htm")
// through the value pages it links to (the skin's link to the complete list aside).
std::set<std::string> GamesOfGroupPages(const fs::path& site, std::string_view indexPage) {
  std::set<std::string> games;
  const fs::path folder = (site / indexPage).parent_path();
  for (const std::string& value : PageLinks(site / indexPage)) {
    if (value.find('/') != std::string::npos) continue;  // the menu
    for (const std::string& link : PageLinks(folder / value))
      if (link.starts_with("../roms/") && link != "../roms/listroms.htm") games.insert(link.substr(8));
  }
  return games;
}

// The game pages that the complete list links to.
std::set<std::string> GamesOfCompleteList(const fs::path& site) {
  std::set<std::string> games;
  for (const std::string& link : PageLinks(site / "roms/listroms.htm"))
    if (link.find('/') == std::string::npos && !link.starts_with("#")) games.insert(link);
  return games;
}

class HtmlSiteTest : public ::testing::Test {
 protected:
  HtmlSiteTest() {
    // A 15-character rom name and a category holding "*".
    int32_t category = x.f.db.CategoryList.FindOrAdd("Shooter * Special");
    x.f.db.AddGame("superlongname15;A80;0;BSuper Long Name;C1;D1;E2;F1;G1;H1;I1;J" + std::to_string(category) +
                   ";K2;L#X;M#BI;N2;O1;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V1*");
    x.reader.IndexChanged();
    // The default English skin as an archive in the "HTML" folder.
    zip::ZipWriter zip;
    zip.FileAdd(std::string(ZENTROVA_SKINS) + "/Default_EN/*.*", 0);
    fs::create_directories(x.f.dir / "HTML");
    EXPECT_TRUE(zip.WriteZip((x.f.dir / "HTML/Default_EN.skin.zip").string())) << zip.LastError();
  }

  SiteResult Build(const SiteRequest& request) {
    SiteServices services{x.context, x.progress, 1, [this](const std::string& c) { captions.push_back(c); }};
    return BuildHtmlSite(request, services);
  }

  SiteRequest Request() {
    SiteRequest request;
    request.destination = (x.f.dir / "out").string();
    request.skin = "Default_EN.skin.zip";
    return request;
  }

  // The site of galforce and brawl, at `out` with `skin`.
  static SiteRequest TwoGameRequest(const fs::path& out, std::string skin) {
    SiteRequest request;
    request.destination = out.string();
    request.skin = std::move(skin);
    request.fromList = true;
    request.roms = {"galforce", "brawl"};
    return request;
  }

  // Fills the disk of `folder` until `room` bytes are left free.
  static bool FillLeaving(const fs::path& folder, uintmax_t room) {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) return false;
    const uintmax_t free = uintmax_t{disk.f_bavail} * disk.f_frsize;
    if (free <= room) return false;
    std::ofstream filler(folder / "filler", std::ios::binary);
    filler << std::string(free - room, 'f');
    filler.close();
    return !filler.fail();
  }

  ExportFixture x;
  std::vector<std::string> captions;
};

TEST_F(HtmlSiteTest, EveryLinkOfTheSiteResolves) {
  x.f.dir.Write("art/snap/galforce.png", "loose");
  x.f.dir.Write("art/pack/brawl.png", "packed");
  x.f.dir.Write("art/pack/zaxxonia.png", "packed");
  zip::ZipWriter pack;
  pack.FileAdd((x.f.dir / "art/pack/*.png").string(), 0);
  ASSERT_TRUE(pack.WriteZip((x.f.dir / "art/snap/Snap.zip").string()));
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "art/snap").string()));

  // A category as an old 8-bit data file spells it: the game page's link and
  // the group page it names must agree on the name.
  int32_t cafe = x.f.db.CategoryList.FindOrAdd("Caf\xE9 Games");
  x.f.db.AddGame("zcafe;A80;0;BCafe;C1;D1;E2;F1;G1;H1;I1;J" + std::to_string(cafe) +
                 ";K2;L#X;M#BI;N2;O1;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V1*");
  x.reader.IndexChanged();

  SiteRequest request = Request();
  request.fromList = true;
  request.roms = {"galforce", "galforcej", "brawl", "astrofgt", "superlongname15", "longrangeshot", "zcafe"};
  request.copyImages = true;
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);
  EXPECT_EQ(result.pagesWritten, 7);

  const fs::path site = x.f.dir / "out/zentrova";
  EXPECT_TRUE(fs::is_regular_file(site / "roms/superlongname15.htm"));
  EXPECT_TRUE(fs::is_regular_file(site / "categories/Shooter # Special.htm"));
  EXPECT_TRUE(fs::is_regular_file(site / "categories/Caf\u00e9 Games.htm"));
  EXPECT_TRUE(fs::is_regular_file(site / "images/snap/galforce.png"));
  EXPECT_TRUE(fs::is_regular_file(site / "images/snap/brawl.png"));
  // Only the site's games come out of a pack; its work folder is gone.
  EXPECT_FALSE(fs::exists(site / "images/snap/zaxxonia.png"));
  EXPECT_FALSE(fs::exists(site / "images/snap/temp"));

  LinkCheck check = CheckLinks(site);
  EXPECT_TRUE(check.broken.empty()) << check.broken.front();
  EXPECT_GT(check.links, 60);
  EXPECT_GE(check.pages, 7 + 5 + 2);

  std::string galforce = x.f.dir.Read("out/zentrova/roms/galforce.htm");
  EXPECT_NE(galforce.find("src=\"../images/snap/galforce.png\""), std::string::npos);
  EXPECT_NE(galforce.find("Clones list : <a href=\"galforcej.htm\">galforcej</a>"), std::string::npos);
  EXPECT_EQ(galforce.find("#PREVIOUS"), std::string::npos);
  std::string index = x.f.dir.Read("out/zentrova/index.htm");
  EXPECT_NE(index.find("<a href=\"roms/listroms.htm\">complete list of roms</a>"), std::string::npos);
  std::string list = x.f.dir.Read("out/zentrova/roms/listroms.htm");
  // Every letter has its anchor, the first one too.
  for (std::string_view anchor :
       {"<a name=\"0\">", "<a name=\"A\">", "<a name=\"B\">", "<a name=\"G\">", "<a name=\"L\">", "<a name=\"S\">"})
    EXPECT_NE(list.find(anchor), std::string::npos) << anchor;
  std::string manufacturer = x.f.dir.Read("out/zentrova/manufacturers/Ferrand%20&%20Sons.htm");
  EXPECT_TRUE(manufacturer.empty());
  std::string ferrand = x.f.dir.Read("out/zentrova/manufacturers/Ferrand & Sons.htm");
  EXPECT_NE(ferrand.find("<b>Ferrand &amp; Sons</b>"), std::string::npos);
}

TEST_F(HtmlSiteTest, MameSnapshotFoldersGiveTheirFirstPictureToTheSite) {
  x.f.dir.Write("mame/snap/galforce.png", "own");
  x.f.dir.Write("mame/snap/galforce/0000.png", "snapshot");
  x.f.dir.Write("mame/snap/longrangeshot/0002.png", "third");
  x.f.dir.Write("mame/snap/longrangeshot/0001.jpg", "second");
  x.f.dir.Write("mame/snap/brawl/0000.png", "not in the site");
  // Folders are found in any case, the exact spelling first.
  x.f.dir.Write("mame/snap/AstroFgt/0000.png", "other case");
  x.f.dir.Write("mame/snap/ZCAFE/0000.png", "other spelling");
  x.f.dir.Write("mame/snap/zcafe/0000.png", "exact spelling");
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "mame/snap").string()));
  SiteRequest request = Request();
  request.fromList = true;
  request.roms = {"galforce", "galforcej", "longrangeshot", "astrofgt", "zcafe"};
  request.copyImages = true;
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);

  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/snap/galforce.png"), "own");
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/snap/longrangeshot.jpg"), "second");
  EXPECT_FALSE(fs::exists(x.f.dir / "out/zentrova/images/snap/brawl.png"));
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/snap/astrofgt.png"), "other case");
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/snap/zcafe.png"), "exact spelling");
  EXPECT_NE(x.f.dir.Read("out/zentrova/roms/longrangeshot.htm").find("src=\"../images/snap/longrangeshot.jpg\""),
            std::string::npos);
  EXPECT_NE(x.f.dir.Read("out/zentrova/roms/galforcej.htm").find("src=\"../images/snap/galforce.png\""),
            std::string::npos);
  EXPECT_TRUE(result.notes.empty()) << result.notes.front().subject;
}

// Names of pictures are compared without regard to case: a pack's picture of a
// game comes before a loose one spelt otherwise, and games whose roms differ only
// in case each get a picture of their own, which their pages show.
TEST_F(HtmlSiteTest, EachGameHasAPictureOfItsOwnWhateverTheCase) {
  for (const char* rom : {"A!B", "a!b"})
    x.f.db.AddGame(std::string(rom) +
                   ";A80;0;BBang;C1;D1;E2;F1;G1;H1;I1;J1;K2;L#X;M#BI;N2;O1;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V1*");
  x.reader.IndexChanged();
  x.f.dir.Write("art/pack/brawl.png", "brawl from the pack");
  fs::create_directories(x.f.dir / "art/titles");
  zip::ZipWriter pack;
  pack.FileAdd((x.f.dir / "art/pack/*.png").string(), 0);
  ASSERT_TRUE(pack.WriteZip((x.f.dir / "art/titles/Titles.zip").string()));
  x.f.dir.Write("art/titles/BRAWL.png", "loose brawl");
  x.f.dir.Write("art/titles/A!B.png", "upper");
  x.f.dir.Write("art/titles/a!b.png", "lower");
  x.f.dir.Write("art/titles/Other.PNG", "no game of the site");
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kTitlesKind].folderKey, (x.f.dir / "art/titles").string()));
  SiteRequest request = Request();
  request.fromList = true;
  request.roms = {"brawl", "A!B", "a!b"};
  request.copyImages = true;
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);

  const fs::path site = x.f.dir / "out/zentrova";
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/titles/brawl.png"), "brawl from the pack");
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/titles/other.png"), "no game of the site");
  // Each page shows its own game's picture; no two pictures are one file where case is ignored.
  static const std::regex titlePicture("src=\"(\\.\\./images/titles/[^\"]*)\"");
  for (const auto& [page, bytes] : {std::pair<std::string, std::string>{"brawl.htm", "brawl from the pack"},
                                    {"A!B.htm", "upper"},
                                    {"a!b~2.htm", "lower"}}) {
    std::string text = x.f.dir.Read("out/zentrova/roms/" + page);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, titlePicture)) << page;
    EXPECT_EQ(*platform::ReadFileBytes(site / "roms" / PercentDecode(found[1].str())), bytes) << page;
  }
  std::set<std::string> lowerNames;
  for (const auto& entry : fs::directory_iterator(site / "images/titles")) {
    EXPECT_TRUE(lowerNames.insert(platform::AsciiLower(entry.path().filename().string())).second) << entry.path();
    EXPECT_NE(*platform::ReadFileBytes(entry.path()), "loose brawl") << "the pack's picture of brawl is replaced";
  }
  EXPECT_TRUE(CheckLinks(site).broken.empty());
}

// A site folder may hold a user's earlier site: a picture the run replaces is
// kept in the trash, while the run's own work folder goes for good.
TEST_F(HtmlSiteTest, PicturesOfAnEarlierSiteThatAreReplacedAreKeptInTheTrash) {
  testing::ScopedTrash trash(x.f.dir / "data");
  x.f.dir.Write("out/zentrova/images/snap/galforce.png", "earlier site");
  x.f.dir.Write("out/zentrova/images/snap/brawl.png", "earlier brawl");
  x.f.dir.Write("art/snap/galforce.png", "loose");
  x.f.dir.Write("art/pack/brawl.png", "packed");
  x.f.dir.Write("art/pack/zaxxonia.png", "not in the site");
  zip::ZipWriter pack;
  pack.FileAdd((x.f.dir / "art/pack/*.png").string(), 0);
  ASSERT_TRUE(pack.WriteZip((x.f.dir / "art/snap/Snap.zip").string()));
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "art/snap").string()));
  SiteRequest request = Request();
  request.fromList = true;
  request.roms = {"galforce", "brawl"};
  request.copyImages = true;
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/snap/galforce.png"), "loose");
  EXPECT_EQ(x.f.dir.Read("out/zentrova/images/snap/brawl.png"), "packed");
  EXPECT_EQ(testing::FilesUnder(x.f.dir / "data/Trash/files"),
            (std::map<std::string, std::string>{{"brawl.png", "earlier brawl"}, {"galforce.png", "earlier site"}}));
  // The work folder the pack was unpacked into is gone, not in the trash.
  for (const auto& entry : fs::directory_iterator(x.context.tempFolder))
    EXPECT_FALSE(entry.path().filename().string().starts_with("images-")) << entry.path();
}

TEST_F(HtmlSiteTest, NeighboursFollowTheTitleOrder) {
  SiteRequest request = Request();
  request.skipClones = true;
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);
  // Parents only: Astro Fighter, Brawl Masters, Galactic Force (World), Long Range Shot, ...
  EXPECT_EQ(result.pagesWritten, 9);
  EXPECT_FALSE(fs::exists(x.f.dir / "out/zentrova/roms/galforcej.htm"));
  std::string first = x.f.dir.Read("out/zentrova/roms/astrofgt.htm");
  EXPECT_EQ(first.find("Précédent"), std::string::npos);
  EXPECT_NE(first.find("<a href=\"brawl.htm\">Suivant</a>"), std::string::npos);
  std::string brawl = x.f.dir.Read("out/zentrova/roms/brawl.htm");
  EXPECT_NE(brawl.find("<a href=\"astrofgt.htm\">Précédent</a>"), std::string::npos);
  EXPECT_NE(brawl.find("<a href=\"galforce.htm\">Suivant</a>"), std::string::npos);
  EXPECT_TRUE(CheckLinks(x.f.dir / "out/zentrova").broken.empty());
}

// Without the game list the pages are still made, and a note says what they lack.
TEST_F(HtmlSiteTest, AMissingGameListIsNoted) {
  fs::remove(x.f.dir / "DataFiles/ListXML");
  SiteRequest request = Request();
  request.fromList = true;
  request.roms = {"galforce", "brawl"};
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);
  EXPECT_EQ(result.pagesWritten, 2);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_EQ(result.notes[0].kind, ExportNoteKind::GameListMissing);
  EXPECT_EQ(result.notes[0].subject, (x.f.dir / "DataFiles/ListXML").string());

  // What the reader could not read of a game is noted under the game's name.
  testing::WriteSearchProgramFolder(x.f.dir);
  x.f.db.AddGame("badblock;Azz;0;BBad Block;C1;D1;E2;F1;G1;H1;I1;K2;V1*");
  x.reader.IndexChanged();
  request.roms = {"galforce", "badblock"};
  result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_EQ(result.notes[0].kind, ExportNoteKind::GameDataUnreadable);
  EXPECT_EQ(result.notes[0].subject, "badblock");
  EXPECT_FALSE(result.notes[0].detail.empty());
}

TEST_F(HtmlSiteTest, RefusalsAndCancel) {
  SiteRequest request = Request();
  request.destination = "  ";
  SiteResult refused = Build(request);
  EXPECT_EQ(refused.outcome, SiteOutcome::Failed);
  EXPECT_FALSE(fs::exists(fs::current_path() / "zentrova"));

  request = Request();
  request.skin = "Missing.skin.zip";
  EXPECT_EQ(Build(request).outcome, SiteOutcome::Failed);

  request = Request();
  request.fromList = true;
  EXPECT_EQ(Build(request).outcome, SiteOutcome::NoGames);

  int ticks = 0;
  x.progress.SetYieldHook(
      [&] {
        if (!captions.empty() && ++ticks == 4) x.progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  SiteResult cancelled = Build(Request());
  EXPECT_EQ(cancelled.outcome, SiteOutcome::Cancelled);
  EXPECT_EQ(cancelled.problem.kind, ExportNoteKind::SitePagesKept);
  EXPECT_EQ(cancelled.problem.count, cancelled.pagesWritten);
  EXPECT_FALSE(fs::exists(x.f.dir / "out/zentrova/index.htm"));
}

// However a run ends, the pages built after it (the game sheet's) no longer see
// the site's names, games or pictures, which lived only for the run.
TEST_F(HtmlSiteTest, TheSiteLeavesThePageContextWhenTheRunEnds) {
  // Cancelled while the skin is unpacked, in the game pages, the group pages and
  // the complete list (a whole run takes 109 steps), then never.
  for (int cancelAt : {1, 20, 60, 100, 0}) {
    SCOPED_TRACE(cancelAt);
    x.progress.CancelRequested = false;
    int ticks = 0;
    x.progress.SetYieldHook(
        [&] {
          if (++ticks == cancelAt) x.progress.CancelRequested = true;
        },
        std::chrono::milliseconds(0));
    SiteRequest request = Request();
    request.copyImages = true;
    SiteResult result = Build(request);
    EXPECT_EQ(result.outcome, cancelAt == 0 ? SiteOutcome::Done : SiteOutcome::Cancelled)
        << ExportNoteLogLine(result.problem);
    EXPECT_EQ(x.context.siteNames, nullptr);
    EXPECT_EQ(x.context.siteRoms, nullptr);
    EXPECT_EQ(x.context.siteImages, nullptr);
  }
}

TEST_F(HtmlSiteTest, RomNamesOfOneFileNameGetAPageEach) {
  struct Game {
    std::string rom, parent, title, page;
  } games[] = {
      // Named in rom-name order: the first keeps the plain name.
      {"A!B", "", "Upper Bang", "A!B.htm"},
      {"a!b", "a/b", "Lower Bang", "a!b~2.htm"},
      {"a/b", "", "Slash Sign", "a!b~3.htm"},
      {"a|b", "a/b", "Pipe Sign", "a!b~4.htm"},
      {"listroms", "", "Complete Ace", "listroms~2.htm"},  // the complete list keeps its name
  };
  SiteRequest request = Request();
  request.fromList = true;
  for (const Game& g : games) {
    x.f.db.AddGame(g.rom + ";A80;0;B" + g.title + ";C1;D1;E2;F1;G1;H1;I1;J1;K2;L#X;M#BI;N2;O1;P#HS;Q#HI;R#CH;S" +
                   (g.parent.empty() ? "#CL" : g.parent) + ";T#CM;U#MI;V1*");
    request.roms.push_back(g.rom);
  }
  x.reader.IndexChanged();
  SiteResult result = Build(request);
  ASSERT_EQ(result.outcome, SiteOutcome::Done) << ExportNoteLogLine(result.problem);
  EXPECT_EQ(result.pagesWritten, 5);

  const fs::path site = x.f.dir / "out/zentrova";
  for (const Game& g : games) {
    std::string page = x.f.dir.Read("out/zentrova/roms/" + g.page);
    EXPECT_NE(page.find("<h1>" + g.title + "</h1>"), std::string::npos) << g.page;
  }
  EXPECT_NE(x.f.dir.Read("out/zentrova/roms/listroms.htm").find("<a name=\"0\">"), std::string::npos);

  // Every link named by a game's title (lists, group pages, neighbours' pages)
  // or by its rom name (parent and clones) reaches that game's own page.
  static const std::regex anchor("<a href=\"([^\"]*)\">([^<]*)</a>");
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(site)) {
    if (entry.path().extension() != ".htm") continue;
    std::string page = *platform::ReadFileBytes(entry.path());
    for (std::sregex_iterator it(page.begin(), page.end(), anchor), end; it != end; ++it) {
      for (const Game& g : games) {
        if ((*it)[2].str() != g.title && (*it)[2].str() != g.rom) continue;
        ++checked;
        fs::path target = fs::weakly_canonical(entry.path().parent_path() / PercentDecode((*it)[1].str()));
        EXPECT_EQ(target, fs::weakly_canonical(site / "roms" / g.page)) << entry.path() << ": " << (*it)[0].str();
      }
    }
  }
  EXPECT_EQ(checked, 5 * 6 + 4);  // the complete list and five group pages per game; parent and clone links
  EXPECT_TRUE(CheckLinks(site).broken.empty());
}

TEST_F(HtmlSiteTest, APageThatCannotBeWrittenFailsTheRunWithItsCount) {
  // A folder standing where a page goes: the page cannot be written, whoever runs.
  fs::create_directories(x.f.dir / "out/zentrova/roms/brawl.htm");
  fs::create_directories(x.f.dir / "out/zentrova/genres/genre.htm");
  SiteRequest request = Request();
  request.fromList = true;
  request.roms = {"galforce", "brawl", "astrofgt"};
  SiteResult result = Build(request);
  EXPECT_EQ(result.outcome, SiteOutcome::Failed);
  EXPECT_EQ(result.pagesFailed, 2);
  EXPECT_EQ(result.pagesWritten, 2);
  EXPECT_EQ(result.problem.kind, ExportNoteKind::PagesNotWritten);
  EXPECT_EQ(result.problem.count, 2);
  EXPECT_GT(result.problem.total, 2);
  // The other pages are written all the same.
  EXPECT_TRUE(fs::is_regular_file(x.f.dir / "out/zentrova/roms/galforce.htm"));
  EXPECT_TRUE(fs::is_regular_file(x.f.dir / "out/zentrova/categories/category.htm"));
  EXPECT_TRUE(fs::is_regular_file(x.f.dir / "out/zentrova/index.htm"));
}

// A site written over an earlier one where game pages cannot be written: each
// game whose earlier page still stands stays on the group pages and the
// complete list, its link leading to that page; a game with no page at all is
// listed nowhere; the run fails with the pages it could not write.
TEST_F(HtmlSiteTest, GamesWhosePagesFailStayListedWhileTheirEarlierPagesStand) {
  // Game pages far larger than the other pages: a disk can have room for every
  // page but a game page.
  constexpr uintmax_t kRoom = 64 * 1024;
  fs::copy(ZENTROVA_SKINS "/Default_EN", x.f.dir / "HTML/Roomy.skin");
  x.f.dir.Write("HTML/Roomy.skin/rom.htm",
                x.f.dir.Read("HTML/Roomy.skin/rom.htm") + "<!--" + std::string(4 * kRoom, '.') + "-->");

  enum class Failing { kFullDisk, kReadOnlyRomsFolder };
  struct Case {
    const char* name;
    Failing failing;
    int64_t pagesFailed;
  };
  const Case cases[] = {
      {"full-disk", Failing::kFullDisk, 3},                     // the three game pages
      {"read-only-roms", Failing::kReadOnlyRomsFolder, 3 + 1},  // and the complete list, which stays as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      const fs::path out = x.f.dir / c.name;
      const fs::path site = out / "zentrova";
      ASSERT_TRUE(mounts.NewDisk(out, "size=4m,mode=0755"));
      SiteRequest request = TwoGameRequest(out, "Roomy.skin");
      SiteResult earlier = Build(request);
      ASSERT_EQ(earlier.outcome, SiteOutcome::Done) << ExportNoteLogLine(earlier.problem);
      ASSERT_GT(fs::file_size(site / "roms/galforce.htm"), kRoom);

      if (c.failing == Failing::kFullDisk) {
        ASSERT_TRUE(FillLeaving(out, kRoom));
      } else {
        ASSERT_TRUE(mounts.Bind(site / "roms", site / "roms"));
        ASSERT_EQ(::mount(nullptr, (site / "roms").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
      }

      request.roms = {"galforce", "brawl", "astrofgt"};
      SiteResult result = Build(request);
      EXPECT_EQ(result.outcome, SiteOutcome::Failed);
      EXPECT_EQ(result.problem.kind, ExportNoteKind::PagesNotWritten);
      EXPECT_EQ(result.pagesWritten, 0);
      std::string notes;
      for (const ExportNote& note : result.notes) notes += ExportNoteLogLine(note) + "\n";
      EXPECT_EQ(result.pagesFailed, c.pagesFailed) << notes;
      EXPECT_EQ(result.problem.count, c.pagesFailed);
      // Each page that failed is named.
      for (std::string_view page : {"roms/galforce.htm", "roms/brawl.htm", "roms/astrofgt.htm"}) {
        bool named = false;
        for (const ExportNote& note : result.notes)
          named = named || ExportNoteLogLine(note).find(page) != std::string::npos;
        EXPECT_TRUE(named) << page;
      }

      const std::set<std::string> standing = {"brawl.htm", "galforce.htm"};
      for (std::string_view index : {"categories/category.htm", "genres/genre.htm", "manufacturers/manufacturer.htm",
                                     "veradded/veradded.htm", "years/year.htm"})
        EXPECT_EQ(GamesOfGroupPages(site, index), standing) << index;
      EXPECT_EQ(GamesOfCompleteList(site), standing);
      EXPECT_FALSE(fs::exists(site / "roms/astrofgt.htm"));
      LinkCheck check = CheckLinks(site);
      EXPECT_TRUE(check.broken.empty()) << check.broken.front();
    });
  }
}

// An index page whose new text cannot be written leaves the earlier site's
// page as it was, never the skin's raw template in its place.
TEST_F(HtmlSiteTest, AnIndexPageThatCannotBeWrittenKeepsTheEarlierPage) {
  // Each case's template grows sixfold once filled: it fits the disk's room,
  // the page made from it does not.
  constexpr uintmax_t kRoom = 64 * 1024;
  struct Case {
    const char* templateName;
    const char* page;
    const char* placeholder;
  };
  const Case cases[] = {
      {"listroms.htm", "roms/listroms.htm", "#HOME"},
      {"index.htm", "index.htm", "#LISTROMS"},
      {"year.htm", "years/year.htm", "#HOME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      const fs::path out = x.f.dir / "grown";
      const fs::path site = out / "zentrova";
      const fs::path skin = x.f.dir / "HTML/Grown.skin";
      fs::remove_all(skin);
      fs::copy(ZENTROVA_SKINS "/Default_EN", skin);
      const fs::path own = skin / c.templateName;
      std::string text = fs::exists(own) ? x.f.dir.Read("HTML/Grown.skin/" + std::string(c.templateName))
                                         : x.f.dir.Read("HTML/Grown.skin/list.htm");
      for (uintmax_t size = 0; size < kRoom * 5 / 8; size += std::strlen(c.placeholder) + 1)
        text += std::string(c.placeholder) + " ";
      x.f.dir.Write("HTML/Grown.skin/" + std::string(c.templateName), text);

      ASSERT_TRUE(mounts.NewDisk(out, "size=4m,mode=0755"));
      SiteRequest request = TwoGameRequest(out, "Grown.skin");
      SiteResult earlier = Build(request);
      ASSERT_EQ(earlier.outcome, SiteOutcome::Done) << ExportNoteLogLine(earlier.problem);
      const std::string earlierPage = x.f.dir.Read("grown/zentrova/" + std::string(c.page));
      ASSERT_GT(earlierPage.size(), kRoom);

      ASSERT_TRUE(FillLeaving(out, kRoom));

      SiteResult result = Build(request);
      EXPECT_EQ(result.outcome, SiteOutcome::Failed);
      EXPECT_EQ(result.problem.kind, ExportNoteKind::PagesNotWritten);
      const std::string page = x.f.dir.Read("grown/zentrova/" + std::string(c.page));
      EXPECT_TRUE(page == earlierPage) << "the page now holds " << page.size() << " bytes, "
                                       << (page.find(c.placeholder) != std::string::npos ? "the raw template"
                                                                                         : "another text");
    });
  }
}

// Archives whose entries claim more than a skin or an artwork pack can hold are
// refused before a byte is written, and the message names the limit.
TEST_F(HtmlSiteTest, SkinsAndPacksBuiltToFillTheDiskAreRefused) {
  auto claiming = [](std::string name, uint64_t declared) {
    testing::CraftedZip zip;
    zip.entries.push_back({.name = std::move(name), .data = "tiny", .zip64 = true, .declaredSize = declared});
    zip.zip64End = true;
    return zip.Build();
  };
  x.f.dir.Write("HTML/Huge.skin.zip", claiming("rom.htm", uint64_t{1} << 30));
  SiteRequest request = Request();
  request.skin = "Huge.skin.zip";
  SiteResult skin = Build(request);
  EXPECT_EQ(skin.outcome, SiteOutcome::Failed);
  EXPECT_EQ(skin.problem.kind, ExportNoteKind::SkinNotUnpacked);
  EXPECT_NE(skin.problem.detail.find("limite de 256 Mo"), std::string::npos) << skin.problem.detail;
  EXPECT_EQ(x.unzip.OutputLimit, zip::kDefaultOutputLimit) << "the service's own limit is back";

  x.f.dir.Write("art/snap/Snap.zip", claiming("brawl.png", uint64_t{40} << 30));
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "art/snap").string()));
  request = Request();
  request.fromList = true;
  request.roms = {"brawl"};
  request.copyImages = true;
  SiteResult pack = Build(request);
  ASSERT_EQ(pack.outcome, SiteOutcome::Done) << ExportNoteLogLine(pack.problem);
  bool named = false;
  for (const ExportNote& note : pack.notes)
    named = named || note.subject.find("limite de 16384 Mo") != std::string::npos;
  EXPECT_TRUE(named) << (pack.notes.empty() ? std::string() : pack.notes.front().subject);
  EXPECT_FALSE(fs::exists(x.f.dir / "out/zentrova/images/snap/brawl.png"));
  EXPECT_EQ(x.unzip.OutputLimit, zip::kDefaultOutputLimit);
}

TEST_F(HtmlSiteTest, GroupLinesLinkTheOtherGroups) {
  SitePageNames names;
  GroupEntry e{"Shooter", std::make_shared<GroupGame>(GroupGame{"A & B", "ab", 1, "Shooter", "Cat * 1", "", "1984"})};
  EXPECT_EQ(GroupGameLine(GroupKind::Genre, e, names),
            "<a href=\"../roms/ab.htm\">A &amp; B</a> (<a href=\"../categories/Cat%20%23%201.htm\">Cat * 1</a>), "
            "<a href=\"../manufacturers/0.htm\"></a>, <a href=\"../years/1984.htm\">1984</a>");
}

}  // namespace
}  // namespace zentrova
