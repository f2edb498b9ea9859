/*
 * Checks DownloadFile against a local HTTP test server. Its routes serve a good archive,
 * redirects, an error, a cut body, a stalled body, an endless body and a body of known size. Most
 * tests download over an existing good file. Success must replace that file, while every failure
 * must leave it untouched and leave no temporary file beside it. A failure comes back as a report
 * with a negative status, an error text, and, where the cause is known, a structured refusal or a
 * platform failure naming the path and errno.
 */
#include "downloads/download.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/progress.h"
#include "support/full_disk.h"
#include "support/http_test_server.h"
#include "support/own_mounts.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using namespace std::chrono_literals;

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Respond("/history.zip", 200, "PK\x03\x04 archive bytes");
    // This redirect stays on the server and must be followed, while /to-file redirects to another
    // scheme and must be refused.
    server.Respond("/moved", 302, "", "Location: /history.zip\r\n");
    server.Respond("/to-file", 302, "", "Location: file:///etc/passwd\r\n");
    server.Route("/cut", [](int s) {
      // The header promises 100000 bytes but only seven arrive before the handler ends, so the
      // transfer ends short.
      testing::HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
    });
    server.Route("/stall", [this](int s) {
      testing::HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nab");
      // Two of the ten promised bytes are sent and then the socket is held open, so only the stall
      // timeout or a cancel can end the transfer.
      server.HoldUntilHungUp(s);
    });
    server.Route("/endless", [](int s) {
      // No length announced: only the bytes received can tell it is too long.
      testing::HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      std::string chunk(64 * 1024, 'x');
      // 64 chunks of 64 KiB make 4 MiB, twice the 2 MiB cap used below, and no length is ever
      // announced.
      for (int i = 0; i < 64; ++i) testing::HttpTestServer::SendAll(s, chunk);
    });
    // A body of exactly 4096 bytes, which a 1024-byte cap must refuse and a 4096-byte cap must
    // accept.
    server.Respond("/announced", 200, std::string(4096, 'y'));
    dir.Write("DataFiles/history.zip", "good old file");
  }
  DownloadOptions Quick() {
    DownloadOptions options;
    // A one-second stall timeout keeps the /stall case from slowing the suite.
    options.stallTimeout = 1s;
    return options;
  }
  testing::HttpTestServer server;
  testing::TempDir dir;
};

TEST_F(DownloadTest, WritesTheFileAndFollowsHttpRedirects) {
  auto report = DownloadFile(server.Url("/moved"), (dir / "DataFiles/history.zip").string(), false, Quick());
  EXPECT_EQ(report.status, kDownloadDone) << report.error;
  EXPECT_EQ(dir.Read("DataFiles/history.zip"), "PK\x03\x04 archive bytes");
}

TEST_F(DownloadTest, AsksForAFreshCopyNeverACachedOne) {
  auto report = DownloadFile(server.Url("/history.zip"), (dir / "DataFiles/history.zip").string(), false, Quick());
  ASSERT_EQ(report.status, kDownloadDone) << report.error;
  const std::string request = server.LastRequest();
  // Each header must appear as a whole line, so the search includes the CRLF on both sides.
  EXPECT_NE(request.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nPragma: no-cache\r\n"), std::string::npos) << request;
}

TEST_F(DownloadTest, PreparesAMissingFolder) {
  // The third argument, true here, lets DownloadFile create missing folders. A plain file standing
  // where a folder should be gives kDownloadNoFolder instead.
  auto report = DownloadFile(server.Url("/history.zip"), (dir / "new/sub/h.zip").string(), true, Quick());
  EXPECT_EQ(report.status, kDownloadDone) << report.error;
  EXPECT_EQ(dir.Read("new/sub/h.zip"), "PK\x03\x04 archive bytes");
  dir.Write("blocker", "a file where a folder should be");
  EXPECT_EQ(DownloadFile(server.Url("/history.zip"), (dir / "blocker/h.zip").string(), true, Quick()).status,
            kDownloadNoFolder);
}

TEST_F(DownloadTest, FailuresNeverReplaceTheGoodFile) {
  struct Case {
    const char* path;
    const char* why;
  } cases[] = {{"/missing", "an HTTP error status"},
               {"/to-file", "a redirect to another scheme"},
               {"/cut", "a dropped connection"},
               {"/stall", "a server that stalls"}};
  for (const auto& c : cases) {
    auto report = DownloadFile(server.Url(c.path), (dir / "DataFiles/history.zip").string(), false, Quick());
    // Any failure must show as a negative status with a non-empty error, and the existing file
    // must still hold its old bytes.
    EXPECT_LT(report.status, 0) << c.why;
    EXPECT_FALSE(report.error.empty()) << c.why;
    EXPECT_EQ(dir.Read("DataFiles/history.zip"), "good old file") << c.why;
  }
  // The server's status is kept in httpStatus, here 404 for a route that was never set up.
  EXPECT_EQ(DownloadFile(server.Url("/missing"), (dir / "x").string(), false, Quick()).httpStatus, 404);
  // After four failed attempts only history.zip may remain in DataFiles.
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "DataFiles")) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(DownloadTest, ABodyPastItsCapFailsAndLeavesNothing) {
  struct Case {
    const char* path;
    uint64_t cap;
    const char* limit;
  } cases[] = {{"/endless", 2 * kMiB, "limit of 2 MB"}, {"/announced", 1024, "limit of 1024 bytes"}};
  for (const auto& c : cases) {
    DownloadOptions options = Quick();
    options.maxBytes = c.cap;
    auto report = DownloadFile(server.Url(c.path), (dir / "DataFiles/history.zip").string(), false, options);
    EXPECT_LT(report.status, 0) << c.path;
    EXPECT_NE(report.error.find(c.limit), std::string::npos) << c.path << ": " << report.error;
    // The refusal records the cap that was exceeded, whether or not the body announced a length,
    // and its address field stays empty.
    EXPECT_EQ(report.refusal, (DownloadRefusal{DownloadRefusalKind::LargerThanLimit, {}, c.cap})) << c.path;
    EXPECT_EQ(dir.Read("DataFiles/history.zip"), "good old file") << c.path;
    // A target that did not exist before must not be created, not even in part.
    auto fresh = DownloadFile(server.Url(c.path), (dir / "new.bin").string(), false, options);
    EXPECT_LT(fresh.status, 0) << c.path;
    EXPECT_FALSE(std::filesystem::exists(dir / "new.bin")) << c.path;
  }
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "DataFiles")) ++entries;
  EXPECT_EQ(entries, 1u);
  DownloadOptions roomy = Quick();
  roomy.maxBytes = 4096;
  EXPECT_EQ(DownloadFile(server.Url("/announced"), (dir / "exact.bin").string(), false, roomy).status, kDownloadDone)
      << "a body of exactly the cap is taken";
}

TEST_F(DownloadTest, RefusesOtherSchemes) {
  // A file address, an ftp address, a javascript: address and the empty text are all refused, and
  // each address is kept in the refusal.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", ""}) {
    auto report = DownloadFile(url, (dir / "DataFiles/history.zip").string(), false, Quick());
    EXPECT_LT(report.status, 0) << url;
    EXPECT_EQ(report.refusal, (DownloadRefusal{DownloadRefusalKind::NotWebAddress, url, 0})) << url;
  }
  EXPECT_EQ(dir.Read("DataFiles/history.zip"), "good old file");
}

TEST_F(DownloadTest, CancelStopsTheTransfer) {
  Progress progress;
  // The hook runs with no delay and asks to cancel on its first call. The stalled transfer must
  // therefore stop well within 10 seconds, not wait out the 30-second timeout, and report exactly
  // "cancelled".
  progress.SetYieldHook([&] { progress.CancelRequested = true; }, 0ms);
  DownloadOptions options = Quick();
  options.stallTimeout = 30s;
  options.progress = &progress;
  auto started = std::chrono::steady_clock::now();
  auto report = DownloadFile(server.Url("/stall"), (dir / "DataFiles/history.zip").string(), false, options);
  EXPECT_LT(report.status, 0);
  EXPECT_EQ(report.error, "cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(dir.Read("DataFiles/history.zip"), "good old file");
}

// What this machine cannot write is the disk's failure, named with the file (or
// the folder) and the system's reason: a body the writer held to the end, one
// that filled its buffer during the transfer, a folder that cannot be made.
TEST_F(DownloadTest, AFullDiskNamesWhatCannotBeWrittenAndTheSystemsReason) {
  server.Respond("/small.png", 200, std::string(2000, 's'));
  server.Respond("/large.png", 200, std::string(2 * kMiB, 'l'));
  const std::filesystem::path disk = dir / "disk";
  // WithOwnMounts gives the test its own filesystem: a 64 KiB disk with 32 inodes, which is filled
  // so that writes to it fail with ENOSPC.
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(disk, "size=64k,nr_inodes=32,mode=0755"));
    std::filesystem::create_directories(disk / "titles");
    ASSERT_TRUE(testing::FillDisk(disk));
    // The small and the large body both fail as Write and name the file. The third case first uses
    // up the inodes so the snap folder cannot be made, which fails as Create and names the folder.
    struct Case {
      const char* address;
      std::string target;
      bool inodesLeft;
      platform::FailureKind kind;
      std::string named;
    } const cases[] = {
        {"/small.png", (disk / "titles/a.png").string(), true, platform::FailureKind::Write,
         (disk / "titles/a.png").string()},
        {"/large.png", (disk / "titles/b.png").string(), true, platform::FailureKind::Write,
         (disk / "titles/b.png").string()},
        {"/small.png", (disk / "snap/c.png").string(), false, platform::FailureKind::Create, (disk / "snap").string()},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target);
      if (!c.inodesLeft) {
        ASSERT_TRUE(testing::UseUpInodes(disk));
      }
      auto report = DownloadFile(server.Url(c.address), c.target, true, Quick());
      EXPECT_NE(report.status, kDownloadDone);
      EXPECT_EQ(report.failure.kind, c.kind) << report.error;
      EXPECT_EQ(report.failure.path, c.named) << report.error;
      EXPECT_EQ(report.failure.err, ENOSPC) << report.error;
      // The error text holds the named path, then ": ", then the system's English words for
      // ENOSPC.
      EXPECT_NE(report.error.find(c.named + ": " + platform::EnglishErrorWords(ENOSPC)), std::string::npos)
          << report.error;
      // No partial file may remain at the target.
      EXPECT_FALSE(std::filesystem::exists(c.target));
    }
  });
}

}  // namespace
}  // namespace zentrova
