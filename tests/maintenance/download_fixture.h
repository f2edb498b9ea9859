#pragma once
// What the download and update-check tests share: a program folder with its
// shell state, the local HTTP server, and archives built for the case at hand.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/shell_state.h"
#include "support/http_test_server.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "zip/crafted_zip.h"

namespace zentrova::testing {

// A zip archive of (name, content) pairs.
inline std::string ZipOf(std::initializer_list<std::pair<std::string, std::string>> files) {
  CraftedZip zip;
  for (const auto& [name, data] : files) zip.entries.push_back({.name = name, .data = data});
  return zip.Build();
}

// A self-extracting program as such archives come: a program stub, then a zip
// whose offsets count from the start of the whole file.
inline std::string SelfExtractorOf(std::initializer_list<std::pair<std::string, std::string>> files) {
  const std::string stub = "MZ" + std::string(510, '\x90');
  CraftedZip zip;
  for (const auto& [name, data] : files) zip.entries.push_back({.name = name, .data = data});
  std::string bytes = zip.Build();
  for (size_t i = 0; i < zip.centralOffsets.size(); ++i) {
    Poke32(bytes, zip.centralOffsets[i] + 42, static_cast<uint32_t>(zip.localOffsets[i] + stub.size()));
  }
  Poke32(bytes, zip.endOffset + 16, static_cast<uint32_t>(zip.directoryOffset + stub.size()));
  return stub + bytes;
}

// The fixture index with its version line replaced.
inline std::string IndexWithVersion(const std::string& versionLine) {
  auto bytes = platform::ReadFileBytes(std::filesystem::path(ZENTROVA_FIXTURES) / "database/Index");
  std::string index = bytes ? *bytes : std::string();
  return versionLine + index.substr(index.find("\r\n"));
}

class DownloadFixture {
 public:
  DownloadFixture() : shell(std::make_unique<ShellState>(dir.path(), [](const std::filesystem::path&) {})) {
    shell->texts.language = UiLanguage::English;
    shell->texts.LoadLanguage(dir.path(), shell->settings, nullptr);
    server.Route("/cut",
                 [](int s) { HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial"); });
    server.Route("/stall.zip", [this](int s) {
      HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nab");
      server.HoldUntilHungUp(s);
    });
    // Sends a little, then nothing for as long as the client waits.
    server.Route("/slow.zip", [this](int s) {
      HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nab");
      server.HoldUntilHungUp(s);
    });
    server.Respond("/to-file.zip", 302, "", "Location: file:///etc/passwd\r\n");
    server.Respond("/page.zip", 200, "<html><body>Moved to our new site</body></html>");
  }

  std::string Log() const { return dir.Read("Zentrova.log.txt"); }
  // The last line of the log that starts with `start`, without its line end;
  // empty when there is none.
  std::string LastLogLine(const std::string& start) const {
    const std::string log = Log();
    const size_t at = log.rfind(start);
    if (at == std::string::npos) return {};
    std::string line = log.substr(at, log.find('\n', at) - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // What the full-disk tests serve under `folder`: "big.zip", a data file far
  // larger than a 64 KiB disk, and "damaged.zip", whose entry fails its checksum.
  void ServeFullDiskArchives(const std::string& folder) {
    server.Respond(folder + "/big.zip", 200, ZipOf({{"history.dat", std::string(256 << 10, 'h')}}));
    CraftedZip damaged;
    damaged.entries.push_back({.name = "history.dat", .data = "new history", .crc = 1234});
    server.Respond(folder + "/damaged.zip", 200, damaged.Build());
  }

  void SpeakFrench() {
    shell->texts.language = UiLanguage::French;
    shell->texts.LoadLanguage(dir.path(), shell->settings, nullptr);
  }

  TempDir dir;
  ScopedTrash trash{dir.path() / "xdg-data"};  // replaced data files go to <dir>/xdg-data/Trash
  HttpTestServer server;
  std::unique_ptr<ShellState> shell;
};

}  // namespace zentrova::testing
