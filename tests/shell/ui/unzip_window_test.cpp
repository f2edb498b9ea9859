/*
 * Checks the unzip window: its bar width follows the percent and its label the status, a close
 * request is refused while it is shown, UseUnzipWindow opens it only for an unzip that is not
 * hidden and only for the length of the call, and it opens beside the progress window. The tests
 * watch windows created inside UnzipArchive through the Progress yield hook, which runs while the
 * call is still working.
 */
#include "shell/ui/unzip_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <optional>

#include "settings/settings_keys.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_utilities.h"
#include "support/temp_dir.h"
#include "ui_test_support.h"
#include "zip/crafted_zip.h"

namespace zentrova {
namespace {

// The one application object of the test program, shared with the other window tests.
using testing::App;

// The bar is the frame named "Shape1", whose width the window sets, and the status is the label
// named "Label1".
QFrame* Bar(const UnzipWindow& window) { return window.findChild<QFrame*>("Shape1"); }
QString Status(const UnzipWindow& window) { return window.findChild<QLabel*>("Label1")->text(); }

// Collects every top-level UnzipWindow, so a test can see a window that UnzipArchive creates and
// removes within one call.
std::vector<UnzipWindow*> OpenWindows() {
  std::vector<UnzipWindow*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* f = qobject_cast<UnzipWindow*>(w)) out.push_back(f);
  }
  return out;
}

TEST(UnzipWindow, TheBarFollowsThePercentAndTheLabelTheStatus) {
  App();
  UnzipWindow window;
  EXPECT_EQ(window.windowTitle(), "Unzip with zLib");
  EXPECT_EQ(Bar(window)->width(), 0);
  EXPECT_EQ(Status(window), "");
  window.ShowProgress(50);
  // The expected width uses integer division, so an odd FullWidth rounds down: a full width of 301
  // expects 150.
  EXPECT_EQ(Bar(window)->width(), window.FullWidth() / 2);
  window.ShowProgress(100);
  EXPECT_EQ(Bar(window)->width(), window.FullWidth());
  window.ShowStatus("Extraction terminée");
  EXPECT_EQ(Status(window), QString::fromUtf8("Extraction terminée"));
}

TEST(UnzipWindow, TheUserCannotCloseItWhileItWorks) {
  App();
  UnzipWindow window;
  window.show();
  // A freshly made QCloseEvent starts accepted, so isAccepted being false shows the window ignored
  // it.
  QCloseEvent close;
  QApplication::sendEvent(&window, &close);
  EXPECT_FALSE(close.isAccepted());
}

TEST(UnzipWindow, AShownUnzipOpensTheWindowForTheCallOnly) {
  App();
  testing::TempDir dir;
  testing::CraftedZip zip;
  zip.entries.push_back({.name = "a.txt", .data = "a"});
  zip.entries.push_back({.name = "b.txt", .data = "b"});
  std::string archive = dir.Write("a.zip", zip.Build()).string();

  Progress progress;
  UnzipService service(dir.path(), progress, nullptr);
  UseUnzipWindow(service);
  std::vector<QString> seen;
  bool visible = false;
  // With a 0 ms interval the hook runs at every yield, sampling each status shown; `seen` stores a
  // status only when it differs from the last one stored.
  progress.SetYieldHook(
      [&] {
        for (UnzipWindow* w : OpenWindows()) {
          visible = visible || w->isVisible();
          if (seen.empty() || seen.back() != Status(*w)) seen.push_back(Status(*w));
        }
      },
      std::chrono::milliseconds(0));

  // With true as the third argument, the "hidden" run, no unzip window exists during the call, so
  // the hook records nothing.
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "hidden").string(), true).ok);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "shown").string(), false).ok);
  EXPECT_TRUE(visible);
  // The expected statuses are French, and each entry name follows a backslash.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Ouverture du Zip"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Extraction ...\\a.txt"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Extraction ...\\b.txt"), seen.end());
  // Once UnzipArchive returns, no unzip window is left open.
  EXPECT_TRUE(OpenWindows().empty());
}

// The operation that unzips shows its progress window, centred on a first run or
// where the user left it: the unzip window opens beside it, and neither covers
// the other's title or text.
TEST(UnzipWindow, OpensBesideTheProgressWindowWhollyOnTheScreen) {
  testing::ShellFixture fixture;
  testing::CraftedZip zip;
  zip.entries.push_back({.name = "a.txt", .data = "a"});
  const std::string archive = fixture.dir.Write("a.zip", zip.Build()).string();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    bool firstLaunch;
    int top;  // the progress window's stored top, in pixels; -1 for none
  } cases[] = {
      {"centred on a first run", true, -1},
      {"left near the bottom of the screen", false, screen.bottom() - 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture.shell->FirstLaunch = c.firstLaunch;
    // Settings hold twips, so the pixel top is multiplied by kTwipsPerPixel; the first-run case
    // stores no top.
    if (c.top >= 0) fixture.shell->settings.WriteSetting(settings_keys::kProgressWindowTop, c.top * kTwipsPerPixel);
    ProgressWindow* progress = ProgressWindow::Show(*fixture.shell, "Downloading...");
    Progress unzipProgress;
    UnzipService service(fixture.dir.path(), unzipProgress, nullptr);
    UseUnzipWindow(service);
    std::optional<QRect> unzipPlace;
    unzipProgress.SetYieldHook(
        [&] {
          for (UnzipWindow* w : OpenWindows()) {
            // Only the last visible frame seen during the call is kept.
            if (w->isVisible()) unzipPlace = w->frameGeometry();
          }
        },
        std::chrono::milliseconds(0));
    EXPECT_TRUE(service.UnzipArchive(archive, (fixture.dir / "out").string(), false).ok);
    ASSERT_TRUE(unzipPlace.has_value()) << "the unzip window showed";
    const QRect progressPlace = progress->frameGeometry();
    EXPECT_FALSE(unzipPlace->intersects(progressPlace))
        << "the unzip window at " << unzipPlace->y() << " to " << unzipPlace->bottom() << " covers the progress window at "
        << progressPlace.y() << " to " << progressPlace.bottom();
    EXPECT_TRUE(screen.contains(*unzipPlace));
    EXPECT_TRUE(screen.contains(progressPlace));
    // Closing the progress window and running deferred deletes lets the next case show a fresh
    // one.
    ProgressWindow::Unload();
    testing::ShellFixture::Settle();
  }
}

}  // namespace
}  // namespace zentrova
