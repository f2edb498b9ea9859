#include "search/artwork_download.h"

#include <gtest/gtest.h>

#include "shell/progress.h"
#include "shell/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class ArtworkDownloadTest : public ::testing::Test {
 protected:
  ArtworkDownloadTest() {
    for (int k = 1; k <= 6; ++k) templates[static_cast<size_t>(k)] = "http://img.example/" + std::to_string(k) + "/#ROMNAME#.png";
    folders = {(dir / "titles").string(), (dir / "snap").string() + "/", "", (dir / "cab").string(),
               (dir / "cpanel").string(), (dir / "flyers").string()};
    hooks.download = [this](const std::string& url, const std::string& path) {
      fetched.push_back(url + " > " + path);
      if (url.find("/4/") != std::string::npos) return 22;  // the cabinets' site fails
      dir.Write(path.substr(dir.path().string().size() + 1), "png");
      return 0;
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
  dir.Write("snap/pacman.png", "already");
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
  EXPECT_EQ(progress.ProgressMax, 1);
}

TEST_F(ArtworkDownloadTest, OnlyWebAddressesAreFetchedAndNamesStayInTheirFolder) {
  templates[1] = "file:///etc/#ROMNAME#";
  std::vector<ArtworkGame> games = {{"pacman", "", true}, {"../escape", "", true}};
  DownloadMissingArtwork(games, folders, templates, hooks, progress);
  for (const std::string& url : fetched) {
    EXPECT_EQ(url.find("file:"), std::string::npos) << url;
    EXPECT_EQ(url.find("escape"), std::string::npos) << url;
  }
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Can't download Titles\\pacman.png"), logged.end());
}

TEST_F(ArtworkDownloadTest, CancelStopsBeforeTheNextGame) {
  progress.SetYieldHook([this] {
    if (!fetched.empty()) progress.CancelRequested = true;
  }, std::chrono::milliseconds(0));
  std::vector<ArtworkGame> games = {{"first", "", true}, {"second", "", true}};
  EXPECT_FALSE(DownloadMissingArtwork(games, folders, templates, hooks, progress));
  for (const std::string& url : fetched) EXPECT_EQ(url.find("second"), std::string::npos);
  EXPECT_EQ(fetched.size(), 5u) << "the running game completes";
  EXPECT_EQ(logged.back(), "Download procedure aborted by user.");
}

TEST(ArtworkFolders, UnsetFoldersAreEmpty) {
  testing::TempDir dir;
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.WriteSetting("TitlesPath", "/art/titles/");
  settings.WriteSetting("SnapPath", "-1");
  std::array<std::string, 6> folders = ArtworkFolders(settings);
  EXPECT_EQ(folders[0], "/art/titles/");
  EXPECT_EQ(folders[1], "");
  EXPECT_EQ(folders[5], "");
}

}  // namespace
}  // namespace zentrova
