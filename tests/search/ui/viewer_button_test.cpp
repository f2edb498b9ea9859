// The search window's viewer button: Zvette started on the current rom with a
// one-launch settings file, the user's own Zvette.inf left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>

#include "search/ui/search_window_support.h"
#include "settings/image_kinds.h"
#include "shell/ui/message_box.h"
#include "support/wait_until.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ViewerButtonTest : public testing::SearchWindowFixture {
 protected:
  std::string WaitForArguments() {
    // The stand-in renames its whole file into place: the sign that it ran.
    (void)testing::WaitUntil([&] { return std::filesystem::exists(f.dir / "args.txt"); });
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
  f.shell->settings.WriteSetting(kImageKinds[kSnapKind].folderKey, "/art/snap/");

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

// With no game line to act on, the viewer starts on the rom typed into the rom box.
TEST_F(ViewerButtonTest, WithoutACurrentLineTheTypedRomIsStarted) {
  struct Case {
    const char* typed;
    bool currentLine;   // the first result line is current
    const char* start;  // the rom started; "" none
    bool warned;
  } cases[] = {
      {"galforce", false, "galforce", false},
      {"  GalForce - Galactic Force (World) ", false, "galforce", false},
      {"skyhawk2", true, "astrofgt", false},  // a current line wins
      {"nothere", false, "", true},
      {"--settings=/tmp/x", false, "", true},
      {"   ", false, "", false},
  };
  UseFakeActions();
  SearchWindow* form = Open();
  testing::SearchControls ui(form);
  const std::vector<std::string>& started = actions.viewerStarts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    actions.viewerStarts.clear();
    SearchShooters(form);
    if (c.currentLine) MakeCurrent(form, 0);
    ui.romPicker->setEditText(c.typed);
    MessageBoxAnswerer ok([](const MessageRequest&) { return MsgAnswer::Ok; });
    form->OnStartViewer();
    EXPECT_EQ(started, *c.start ? std::vector<std::string>{c.start} : std::vector<std::string>{});
    ASSERT_EQ(ok.asked().size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(ok.asked()[0].text.toStdString(), "NO ROM FOUND !");
      EXPECT_EQ(ok.asked()[0].icon, MsgIcon::Warning);
    }
  }
}

}  // namespace
}  // namespace zentrova
