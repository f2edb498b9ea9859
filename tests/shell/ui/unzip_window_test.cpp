#include "shell/ui/unzip_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include "support/temp_dir.h"
#include "ui_test_support.h"
#include "zip/crafted_zip.h"

namespace zentrova {
namespace {

// The one application object of the test program, shared with the other window tests.
using testing::App;

QFrame* Bar(const UnzipWindow& window) { return window.findChild<QFrame*>("Shape1"); }
QString Status(const UnzipWindow& window) { return window.findChild<QLabel*>("Label1")->text(); }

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
  progress.SetYieldHook(
      [&] {
        for (UnzipWindow* w : OpenWindows()) {
          visible = visible || w->isVisible();
          if (seen.empty() || seen.back() != Status(*w)) seen.push_back(Status(*w));
        }
      },
      std::chrono::milliseconds(0));

  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "hidden").string(), true).ok);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "shown").string(), false).ok);
  EXPECT_TRUE(visible);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Ouverture du Zip"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Extraction ...\\a.txt"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Extraction ...\\b.txt"), seen.end());
  EXPECT_TRUE(OpenWindows().empty());
}

}  // namespace
}  // namespace zentrova
