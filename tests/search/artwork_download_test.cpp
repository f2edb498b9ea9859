/*
 * Tests the artwork downloads against a fake site built from ArtworkDownloadHooks. The download
 * hook records each address and target path, writes a file that starts with the PNG signature, and
 * fails chosen addresses, while the status and log hooks collect the texts shown. The fixtures
 * give six folders and six URL templates whose #ROMNAME# is filled per game. Tests cover pictures
 * already present, empty or -1 folders and templates, failed and non-picture downloads, wildcard
 * and escaping names, retries on the built-in address, the wording of log lines, and cancellation.
 */
#include "search/artwork_download.h"

#include <gtest/gtest.h>

#include <set>

#include "artwork/web_addresses.h"
#include "platform/progress.h"
#include "settings/image_kinds.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// What a fake site answers for a picture: the PNG signature is what the download checks.
const std::string kPngHead("\x89PNG\r\n\x1a\n", 8);

// A download that failed with `status`, `error` saying why.
DownloadReport Failed(int32_t status, std::string error = {}) {
  DownloadReport report;
  report.status = status;
  report.error = std::move(error);
  return report;
}

// The templates are indexed 1 to 6 with index 0 left empty, while folders are indexed 0 to 5. The
// third folder is empty and the second ends in a slash.
class ArtworkDownloadTest : public ::testing::Test {
 protected:
  ArtworkDownloadTest() {
    for (int k = 1; k <= 6; ++k)
      templates[static_cast<size_t>(k)] = "http://img.example/" + std::to_string(k) + "/#ROMNAME#.png";
    folders = {(dir / "titles").string(), (dir / "snap").string() + "/", "",
               (dir / "cab").string(),    (dir / "cpanel").string(),     (dir / "flyers").string()};
    // Writes the picture at its path relative to the temp dir, so the target must lie inside it;
    // the + 1 skips the separator after the root. Any address of the fourth template fails with
    // status 22.
    hooks.download = [this](const std::string& url, const std::string& path) {
      fetched.push_back(url + " > " + path);
      if (url.find("/4/") != std::string::npos) return Failed(22);  // the cabinets' site fails
      dir.Write(path.substr(dir.path().string().size() + 1), kPngHead);
      return DownloadReport{};
    };
    hooks.status = [this](const std::string& text) { statuses.push_back(text); };
    hooks.log = [this](const std::string& text) { logged.push_back(text); };
  }

  testing::TempDir dir;
  std::array<std::string, 7> templates;
  std::array<std::string, 6> folders;
  ArtworkDownloadHooks hooks;
  Progress progress;
  std::vector<std::string> fetched, statuses, logged;
};

TEST_F(ArtworkDownloadTest, EachKindOfEachSelectedGame) {
  // A present file counts as there whatever it holds, so snap is not fetched.
  dir.Write("snap/pacman.png", "already");
  // A -1 template makes the Cpanel kind unusable, reported with the destination-path messages
  // below.
  templates[5] = "-1";
  std::vector<ArtworkGame> games = {{"pacman", "Pac-Man", true}, {"skipped", "", false}};
  EXPECT_TRUE(DownloadMissingArtwork(games, folders, templates, hooks, progress));
  const std::string root = dir.path().string();
  EXPECT_EQ(fetched, (std::vector<std::string>{
                         "http://img.example/1/pacman.png > " + root + "/titles/pacman.png",
                         "http://img.example/4/pacman.png > " + root + "/cab/pacman.png",
                         "http://img.example/6/pacman.png > " + root + "/flyers/pacman.png",
                     }));
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "Snap\\pacman.png already exists : " + root + "/snap/pacman.png",
                        "Can't download pacman.png - No destination path.",
                        "Can't download Cabinets\\pacman.png",
                        "Can't download pacman.png non valid destination path for Cpanel\\",
                    }));
  EXPECT_EQ(statuses, (std::vector<std::string>{
                          "Download Titles\\pacman.png",
                          "Snap\\pacman.png already exists.",
                          "Can't download pacman.png",
                          "No path for Cpanel\\",
                          "Download Flyers\\pacman.png",
                      }));
  // One game of two is selected, and the unselected one leaves no trace in fetched, logged or
  // statuses.
  EXPECT_EQ(progress.ProgressMax, 1);
}

TEST_F(ArtworkDownloadTest, APageInsteadOfAPictureIsNotKept) {
  // The site answers with a page instead of a picture; the file lacks the PNG signature, so it
  // counts as a failed download.
  hooks.download = [this](const std::string&, const std::string& path) {
    dir.Write(path.substr(dir.path().string().size() + 1), "<html>Not found</html>");
    return DownloadReport{};
  };
  ArtworkGame game{"pacman", "Pac-Man", true};
  EXPECT_EQ(FetchArtwork(game, kArtworkKinds[0], folders[0], templates[1], {}, hooks, progress), ArtworkFetch::Failed);
  EXPECT_FALSE(std::filesystem::exists(dir / "titles/pacman.png")) << "a later download must not take it as present";
}

// A rom name from an index or a data update may hold "*" or "?": it names one
// picture, and a failed download of it removes that one file alone.
TEST_F(ArtworkDownloadTest, AFailedDownloadRemovesOnlyTheFileItNamed) {
  dir.Write("titles/amidar.png", kPngHead + "amidar");
  dir.Write("titles/asteroid.png", kPngHead + "asteroid");
  hooks.download = [this](const std::string&, const std::string& path) {
    dir.Write(path.substr(dir.path().string().size() + 1), "<html>Not found</html>");
    return DownloadReport{};
  };
  // As a glob, a* would match amidar and asteroid, so both must survive the failed download
  // unchanged.
  ArtworkGame game{"a*", "", true};
  EXPECT_EQ(FetchArtwork(game, kArtworkKinds[0], folders[0], templates[1], {}, hooks, progress), ArtworkFetch::Failed);
  EXPECT_EQ(dir.Read("titles/amidar.png"), kPngHead + "amidar");
  EXPECT_EQ(dir.Read("titles/asteroid.png"), kPngHead + "asteroid");
  EXPECT_FALSE(std::filesystem::exists(dir / "titles/a*.png"));
}

// A folder whose name holds "?" or "*" is a plain folder: its pictures are found
// there and not fetched again over themselves.
TEST_F(ArtworkDownloadTest, APictureInAFolderNamedWithWildcardsIsPresent) {
  dir.Write("art?work*/pacman.png", "already");
  ArtworkGame game{"pacman", "Pac-Man", true};
  EXPECT_EQ(FetchArtwork(game, kArtworkKinds[0], (dir / "art?work*").string(), templates[1], {}, hooks, progress),
            ArtworkFetch::Present);
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(dir.Read("art?work*/pacman.png"), "already");
}

TEST_F(ArtworkDownloadTest, OnlyWebAddressesAreFetchedAndNamesStayInTheirFolder) {
  // Neither a file: template nor a name holding .. may produce any fetched address; the titles
  // kind for pacman is logged as failed instead.
  templates[1] = "file:///etc/#ROMNAME#";
  std::vector<ArtworkGame> games = {{"pacman", "", true}, {"../escape", "", true}};
  EXPECT_TRUE(DownloadMissingArtwork(games, folders, templates, hooks, progress));
  for (const std::string& url : fetched) {
    EXPECT_EQ(url.find("file:"), std::string::npos) << url;
    EXPECT_EQ(url.find("escape"), std::string::npos) << url;
  }
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Can't download Titles\\pacman.png"), logged.end());
}

TEST_F(ArtworkDownloadTest, CancelStopsBeforeTheNextGame) {
  // The yield hook runs at a zero interval and requests cancel once anything has been fetched. The
  // first game still runs its five kinds (the third folder is empty), and the second game never
  // starts.
  progress.SetYieldHook(
      [this] {
        if (!fetched.empty()) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  std::vector<ArtworkGame> games = {{"first", "", true}, {"second", "", true}};
  EXPECT_FALSE(DownloadMissingArtwork(games, folders, templates, hooks, progress));
  for (const std::string& url : fetched) EXPECT_EQ(url.find("second"), std::string::npos);
  EXPECT_EQ(fetched.size(), 5u) << "the running game completes";
  EXPECT_EQ(logged.back(), "Download procedure aborted by user.");
}

// The sheet's download of one game, with a fake site: addresses in `failing` fail.
class GameArtworkDownloadTest : public ArtworkDownloadTest {
 protected:
  // Sets all six folders. The hook records the progress value at each fetch and fails any address
  // in failing with status -7, and the show hook records each shown kind's word.
  GameArtworkDownloadTest() {
    folders = {(dir / "titles").string(), (dir / "snap").string(),   (dir / "marquees").string(),
               (dir / "cab").string(),    (dir / "cpanel").string(), (dir / "flyers").string()};
    hooks.download = [this](const std::string& url, const std::string& path) {
      fetched.push_back(url);
      progressAtFetch.push_back(progress.ProgressValue);
      if (failing.contains(url)) return Failed(-7);
      dir.Write(path.substr(dir.path().string().size() + 1), kPngHead);
      return DownloadReport{};
    };
    hooks.show = [this](const ArtworkKind& kind) { shown.emplace_back(kind.word); };
  }
  // Returns the built-in address of kind k for a rom, as DefaultArtworkAddress gives it.
  std::string Default(size_t k, const char* rom = "galforce") { return DefaultArtworkAddress(kArtworkKinds[k], rom); }

  std::set<std::string> failing;
  std::vector<std::string> shown;
  std::vector<int64_t> progressAtFetch;
};

TEST_F(GameArtworkDownloadTest, DefaultAddressesLieOnTheBuiltInSite) {
  EXPECT_EQ(Default(0), "http://maws.mameworld.info/maws/img/shots/titles/galforce.png");
  EXPECT_EQ(Default(1), "http://maws.mameworld.info/maws/img/shots/mwsnap/galforce.png");
  EXPECT_EQ(Default(5), "http://maws.mameworld.info/maws/img/flyers/galforce.png");
  // A space in the rom name is percent-encoded as %20 in the address.
  EXPECT_EQ(Default(0, "a b"), "http://maws.mameworld.info/maws/img/shots/titles/a%20b.png");
}

TEST_F(GameArtworkDownloadTest, AFailedKindIsRetriedOnceOnItsBuiltInAddress) {
  struct Case {
    const char* why;
    std::string pattern;
    bool templateFails;
    bool defaultFails;
    std::vector<std::string> tried;
    bool fetched;
  };
  const std::string own = "http://img.example/t/#ROMNAME#.png";
  const std::string ownFilled = "http://img.example/t/galforce.png";
  const std::string builtIn = "http://maws.mameworld.info/maws/img/shots/titles/#ROMNAME#.png";
  // If the template equals the built-in pattern, the fallback would be the same address, so only
  // one try happens. A template with a refused scheme makes no fetch of its own, but the built-in
  // address is still tried. An empty or -1 template gives NoTemplate with no attempt.
  const Case cases[] = {
      {"own site works", own, false, false, {ownFilled}, true},
      {"own site fails, built-in works", own, true, false, {ownFilled, Default(0)}, true},
      {"both fail", own, true, true, {ownFilled, Default(0)}, false},
      {"the template is the built-in address", builtIn, true, false, {Default(0)}, false},
      {"a refused scheme still falls back", "ftp://img.example/#ROMNAME#.png", true, false, {Default(0)}, true},
      {"no template: no attempt at all", "", false, false, {}, false},
      {"a template of -1 is none", "-1", false, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts with no titles folder, so no picture is left over from the case before.
    std::filesystem::remove_all(dir / "titles");
    fetched.clear();
    logged.clear();
    failing.clear();
    // FillAddressTemplate gives the exact address the hook will see, so the failing set matches
    // what FetchArtwork asks for.
    if (c.templateFails) failing.insert(FillAddressTemplate(c.pattern, "galforce", ""));
    if (c.defaultFails) failing.insert(Default(0));
    Progress local;
    ArtworkGame game{"galforce", "Galactic Force", true};
    ArtworkFetch result = FetchArtwork(game, kArtworkKinds[0], folders[0], c.pattern, Default(0), hooks, local);
    EXPECT_EQ(fetched, c.tried);
    EXPECT_EQ(result, c.fetched ? ArtworkFetch::Downloaded
                                : (c.tried.empty() ? ArtworkFetch::NoTemplate : ArtworkFetch::Failed));
    EXPECT_EQ(std::filesystem::exists(dir / "titles/galforce.png"), c.fetched);
    if (!c.tried.empty() && !c.fetched) {
      EXPECT_EQ(logged, std::vector<std::string>{"Can't download Titles\\galforce.png"});
    }
  }
}

// Snap fails on both addresses, cabinets fails only on its own, and marquees is already present.
TEST_F(GameArtworkDownloadTest, EveryKindInOrderWithTitlesAndSnapShown) {
  dir.Write("marquees/galforce.png", "already");
  failing.insert(FillAddressTemplate(templates[2], "galforce", ""));  // snap: own site and built-in fail
  failing.insert(Default(1));
  failing.insert(FillAddressTemplate(templates[4], "galforce", ""));  // cabinets: only the own site fails
  EXPECT_TRUE(DownloadGameArtwork({"galforce", "Galactic Force", true}, folders, templates, hooks, progress));
  EXPECT_EQ(fetched, (std::vector<std::string>{
                         "http://img.example/1/galforce.png",
                         "http://img.example/2/galforce.png",
                         Default(1),
                         "http://img.example/4/galforce.png",
                         Default(3),
                         "http://img.example/5/galforce.png",
                         "http://img.example/6/galforce.png",
                     }));
  // During its tries, the progress value is the kind's number, 1 to 6, and a retry shares its
  // kind's value. 3 never appears because marquees needs no fetch.
  EXPECT_EQ(progressAtFetch, (std::vector<int64_t>{1, 2, 2, 4, 4, 5, 6}));
  EXPECT_EQ(progress.ProgressMax, 6);
  // The show hook fires only for Titles and Snap, and only when that picture is on disk.
  EXPECT_EQ(shown, std::vector<std::string>{"Titles"}) << "snap failed; other kinds are not shown";
  const std::string root = dir.path().string();
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "Can't download Snap\\galforce.png",
                        "Marquees\\galforce.png already exists : " + root + "/marquees/galforce.png",
                    }));
}

// The log line of a failed kind says why each try failed, a reason both tries
// gave (a disk that takes nothing) once; a try that gave none adds nothing.
TEST_F(GameArtworkDownloadTest, AFailedKindIsLoggedWithTheReasonsOfItsTries) {
  // Both tries return -23, with the text chosen by address. The expected line appends the distinct
  // reasons after " : ", joined by "; ", writes a repeated reason once, and skips empty ones.
  const std::string full = "cannot write /art/titles/galforce.png: No space left on device";
  struct Case {
    const char* why;
    std::string own, builtIn;
    std::string logged;
  } const cases[] = {
      {"the same reason twice", full, full, "Can't download Titles\\galforce.png : " + full},
      {"two reasons", "The requested URL returned error: 404", full,
       "Can't download Titles\\galforce.png : The requested URL returned error: 404; " + full},
      {"one try without words", "", full, "Can't download Titles\\galforce.png : " + full},
      {"no words at all", "", "", "Can't download Titles\\galforce.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    logged.clear();
    hooks.download = [&](const std::string& url, const std::string&) {
      return Failed(-23, url == Default(0) ? c.builtIn : c.own);  // libcurl's write error
    };
    Progress local;
    ArtworkGame game{"galforce", "", true};
    EXPECT_EQ(FetchArtwork(game, kArtworkKinds[0], folders[0], templates[1], Default(0), hooks, local),
              ArtworkFetch::Failed);
    EXPECT_EQ(logged, std::vector<std::string>{c.logged});
  }
}

// With all six pictures present there are no fetches and six "already exists" lines, and Titles
// and Snap are still shown.
TEST_F(GameArtworkDownloadTest, PicturesAlreadyThereAreShownAndNotFetched) {
  for (const char* folder : {"titles", "snap", "marquees", "cab", "cpanel", "flyers"}) {
    dir.Write(std::string(folder) + "/galforce.png", "already");
  }
  EXPECT_TRUE(DownloadGameArtwork({"galforce", "", true}, folders, templates, hooks, progress));
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(logged.size(), 6u);
  for (const std::string& line : logged) EXPECT_NE(line.find("already exists : "), std::string::npos) << line;
  EXPECT_EQ(shown, (std::vector<std::string>{"Titles", "Snap"}));
}

TEST_F(GameArtworkDownloadTest, CancelLetsTheRunningKindEndAndStopsBeforeTheNext) {
  // The own titles address fails, and cancel is requested during that first transfer. No fallback
  // and no second kind follow, and the abort line is logged after the failure.
  failing.insert(FillAddressTemplate(templates[1], "galforce", ""));
  // inner holds a copy of the fixture's hook, so the wrapped call still records the address and
  // fails it.
  hooks.download = [this, inner = hooks.download](const std::string& url, const std::string& path) {
    progress.CancelRequested = true;  // pressed while the first transfer runs
    return inner(url, path);
  };
  EXPECT_FALSE(DownloadGameArtwork({"galforce", "", true}, folders, templates, hooks, progress));
  EXPECT_EQ(fetched, std::vector<std::string>{"http://img.example/1/galforce.png"})
      << "no retry once cancelled, no second kind";
  EXPECT_EQ(logged,
            (std::vector<std::string>{"Can't download Titles\\galforce.png", "Download procedure aborted by user."}));
}

// ArtworkFolders turns -1 and unset keys into an empty folder and keeps a set folder as written.
TEST(ArtworkFolders, UnsetFoldersAreEmpty) {
  testing::TempDir dir;
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.WriteSetting(kImageKinds[kTitlesKind].folderKey, "/art/titles/");
  settings.WriteSetting(kImageKinds[kSnapKind].folderKey, "-1");
  std::array<std::string, 6> folders = ArtworkFolders(settings);
  EXPECT_EQ(folders[0], "/art/titles/");
  EXPECT_EQ(folders[1], "");
  EXPECT_EQ(folders[5], "");
}

}  // namespace
}  // namespace zentrova
