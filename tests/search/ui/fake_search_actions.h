#pragma once
// A stand-in for what the search window asks of the rest of the program: it
// answers each dialog with what the test set (cancelled until then), writes down
// every question, download, HTML sheet and viewer start, and fetches a download
// by writing the bytes the test set into the file asked for.
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/ui/search_window_actions.h"

namespace zentrova::testing {

class FakeSearchActions final : public SearchWindowActions {
 public:
  struct FolderAsk {
    std::string start;
    std::string title;
  };
  struct FileAsk {
    std::string fileName;
    bool save = false;
    std::string title;
  };
  struct InputAsk {
    std::string prompt;
    std::string title;
    std::string answer;
  };
  struct PageShown {
    std::string rom;
    std::string skin;
    bool imagesOnline = false;
  };

  [[nodiscard]] std::string BrowseFolder(QWidget*, std::string_view start, std::string_view title) override {
    folderAsks.push_back({std::string(start), std::string(title)});
    return folderAnswer;
  }
  [[nodiscard]] std::string FileDialog(QWidget*, std::string_view fileName, bool save, std::string_view,
                                       std::string_view title) override {
    fileAsks.push_back({std::string(fileName), save, std::string(title)});
    return fileAnswer;
  }
  [[nodiscard]] std::optional<std::string> InputBox(QWidget*, std::string_view prompt, std::string_view title,
                                                    std::string_view answer) override {
    inputAsks.push_back({std::string(prompt), std::string(title), std::string(answer)});
    return inputAnswer;
  }
  [[nodiscard]] DownloadReport Download(const std::string& url, const std::string& path) override {
    downloads.push_back(url);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path), std::ios::binary) << downloadedBytes;
    return {};
  }
  [[nodiscard]] bool ShowsHtmlSheets() const override { return true; }
  void ShowHtmlSheet(QWidget*, const std::string& rom, const std::string& skin, bool imagesOnline) override {
    pagesShown.push_back({rom, skin, imagesOnline});
  }
  [[nodiscard]] bool StartsViewer() const override { return true; }
  void StartViewer(const std::string& rom) override { viewerStarts.push_back(rom); }

  // The answers.
  std::string folderAnswer;
  std::string fileAnswer;
  std::optional<std::string> inputAnswer;
  std::string downloadedBytes;

  // What was asked.
  std::vector<FolderAsk> folderAsks;
  std::vector<FileAsk> fileAsks;
  std::vector<InputAsk> inputAsks;
  std::vector<std::string> downloads;
  std::vector<PageShown> pagesShown;
  std::vector<std::string> viewerStarts;
};

}  // namespace zentrova::testing
