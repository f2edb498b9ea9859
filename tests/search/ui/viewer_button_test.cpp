// The search window's viewer button: Zvette started on the current rom with a
// one-launch settings file, the user's own Zvette.inf left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <thread>

#include "search/ui/search_window_support.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ViewerButtonTest : public testing::SearchWindowFixture {
 protected:
  std::string WaitForArguments() {
    auto end = std::chrono::steady_clock::now() + 10s;
    while (f.dir.Read("args.txt").empty() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
    return f.dir.Read("args.txt");
  }
};

TEST_F(ViewerButtonTest, StartsTheViewerOnTheCurrentRom) {
  // A stand-in viewer that writes down its arguments and the settings it was given.
  f.dir.Write("Zvette",
              "#!/bin/sh\nsettings=${1#--settings=}\ncp \"$settings\" \"$(dirname \"$0\")/given.inf\"\n"
              "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\nmv \"$(dirname \"$0\")/args.tmp\" "
              "\"$(dirname \"$0\")/args.txt\"\n");
  ::chmod((f.dir / "Zvette").c_str(), 0755);
  f.dir.Write("Zvette.inf", "the user's own\r\n");
  f.shell->settings.WriteSetting("SnapPath", "/art/snap/");

  SearchWindow* form = Open();
  ASSERT_TRUE(testing::Child<QPushButton>(form, "Command15")->isEnabled());
  SearchShooters(form);
  MakeCurrent(form, 1);
  testing::Child<QPushButton>(form, "Command15")->click();
  std::string arguments = WaitForArguments();
  ASSERT_NE(arguments, "");
  EXPECT_EQ(arguments.substr(0, 11), "--settings=");
  EXPECT_EQ(arguments.substr(arguments.find('\n') + 1), "galforce\n");
  std::string given = f.dir.Read("given.inf");
  EXPECT_NE(given.find("TitlesPath=\r\nSnapPath=/art/snap/\r\n"), std::string::npos);
  EXPECT_NE(given.find("Color=White\r\nBackColor=Black\r\nCenter\r\n"), std::string::npos);
  EXPECT_EQ(f.dir.Read("Zvette.inf"), "the user's own\r\n");
  fs::remove(arguments.substr(11, arguments.find('\n') - 11));
}

TEST_F(ViewerButtonTest, NoViewerProgramOrNoCurrentRomDoesNothing) {
  SearchWindow* form = Open();
  testing::Child<QPushButton>(form, "Command15")->click();  // no result line
  SearchShooters(form);
  MakeCurrent(form, 0);
  testing::Child<QPushButton>(form, "Command15")->click();  // no viewer program
  EXPECT_FALSE(fs::exists(f.dir / "Zvette.inf"));
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace zentrova
