/*
 * Tests the Update Data window and the data check at start-up, with a local HTTP server playing
 * the program's site. Publish serves a program version, a zipped Index with a version line and an
 * update.txt pointing at it. It then writes the url settings file and reloads it.
 * MessageBoxAnswerer answers boxes, ModalCloser closes modal dialogs and ShellOpenCapture records
 * opened links, so no test waits on a user.
 */
#include "maintenance/ui/data_update_window.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "app/menu_panel.h"
#include "database/index_file.h"
#include "maintenance/download_fixture.h"
#include "maintenance_ui_support.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class DataUpdateWindowTest : public ::testing::Test, public testing::MaintenanceFixture {
 protected:
  // The program's site on the local server: the program version and the
  // version line of the database it offers.
  void Publish(const std::string& programVersion, const std::string& versionLine) {
    // The program version here is compared with the running one to decide on the new version
    // notice.
    server.Respond("/site/version.txt", 200, programVersion + "\r\n");
    server.Respond("/site/data.zip", 200, testing::ZipOf({{"Index", testing::IndexWithVersion(versionLine)}}));
    // update.txt holds the offered version line, then the address of the zip.
    server.Respond("/site/update.txt", 200, versionLine + "\r\n" + server.Url("/site/data.zip") + "\r\n");
    dir.Write("Zentrova.url.inf", "PROGRAM_SITE=" + server.Url("/site") + "\r\n");
    // The url file is read again so the site just written is the one used.
    sites.LoadUrlFile();
  }
  void InstallOldIndex() {
    // The installed index reports MAME 0.249, which the tests compare with what Publish offers.
    dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.249"));
    ASSERT_TRUE(LoadIndex(database, dir / "DataFiles/Index").ok);
  }
  // Command1, Label1 and Chk are the object names the window gives its controls.
  static QPushButton* CheckNowButton(DataUpdateWindow* form) { return testing::Find<QPushButton>(form, "Command1"); }
  static PressableLabel* AutoCheckCaption(DataUpdateWindow* form) {
    return testing::Find<PressableLabel>(form, "Label1");
  }
  static ImageControl* AutoCheckBox(DataUpdateWindow* form) { return testing::Find<ImageControl>(form, "Chk"); }

  testing::HttpTestServer server;
};

TEST_F(DataUpdateWindowTest, TheBoxShowsAndKeepsTheSetting) {
  struct Case {
    const char* stored;
    bool ticked;
    const char* afterToggle;
  } cases[] = {{nullptr, false, "1"}, {"1", true, ""}, {"2", true, ""}, {"", false, "1"}, {"abc", false, "1"}};
  for (const auto& c : cases) {
    if (c.stored) shell->settings.WriteSetting(settings_keys::kDataUpdateCheck, c.stored);
    QPointer<DataUpdateWindow> form = Show<DataUpdateWindow>(given_names::kDataUpdateWindow);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Update Data");
    EXPECT_EQ(CheckNowButton(form)->text(), "&Check update");
    EXPECT_EQ(AutoCheckCaption(form)->text(), "Automaticaly check if there is a database update on the net.");
    EXPECT_EQ(AutoCheckBox(form)->IsChecked(), c.ticked) << (c.stored ? c.stored : "missing");
    form->close();
    Settle();
    // Closing without a change writes back the stored value when ticked and an empty one
    // otherwise, so "abc" becomes "".
    EXPECT_EQ(Setting(settings_keys::kDataUpdateCheck), c.ticked ? c.stored : "") << "written back unchanged";
    form = Show<DataUpdateWindow>(given_names::kDataUpdateWindow);
    // Clicking the caption toggles the box as clicking the box does, and the box's own click below
    // toggles it back.
    AutoCheckCaption(form)->clicked();
    EXPECT_EQ(AutoCheckBox(form)->SettingText(), c.afterToggle);
    AutoCheckBox(form)->clicked();
    EXPECT_EQ(AutoCheckBox(form)->SettingText(), c.afterToggle[0] ? "" : "1");
    form->close();
    Settle();
  }
}

TEST_F(DataUpdateWindowTest, ANewerDatabaseIsOfferedAndLoadedAfterYes) {
  InstallOldIndex();
  Publish(ZentrovaVersion(), "MAME 0.260");
  QPointer<DataUpdateWindow> form = Show<DataUpdateWindow>(given_names::kDataUpdateWindow);
  MessageBoxAnswerer answers(
      [](const MessageRequest& box) { return box.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok; });
  CheckNowButton(form)->click();
  // Yes answers every YesNo box. The second box shows both version lines and the third reports
  // success.
  ASSERT_EQ(answers.asked().size(), 3u);
  EXPECT_TRUE(answers.asked()[1].text.contains("MAME 0.249\nThe version of the data on the internet is:\nMAME 0.260"));
  EXPECT_EQ(answers.asked()[2].text, "Data updated.");
  // Both the loaded database and the menu panel's caption take the offered version line.
  EXPECT_EQ(database.MameVersionLine, "MAME 0.260");
  EXPECT_GT(database.GameCount(), 0);
  auto* panel = qobject_cast<MenuPanel*>(main->windows().Loaded(given_names::kMenuPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("Label1")->text(), "Source database : MAME 0.260");
  // The window is enabled again once the check ends.
  EXPECT_TRUE(form->isEnabled());
}

TEST_F(DataUpdateWindowTest, ANewProgramVersionShowsTheNotice) {
  InstallOldIndex();
  // The program version differs while the data version matches, so the new program notice is
  // shown.
  Publish("9.99", "MAME 0.249");
  QPointer<DataUpdateWindow> form = Show<DataUpdateWindow>(given_names::kDataUpdateWindow);
  testing::ModalCloser closer;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Yes; });
  ShellOpenCapture opened;
  bool noticeLinked = false;
  // Being queued, the call runs once the event loop turns while the notice is the active modal
  // widget. It checks that the link shows the site, then clicks it. If no notice is up,
  // noticeLinked stays false.
  QMetaObject::invokeMethod(
      &testing::App(),
      [&] {
        auto* notice = qobject_cast<NewVersionNotice*>(QApplication::activeModalWidget());
        if (!notice) return;
        noticeLinked =
            testing::Find<PressableLabel>(notice, "Label2")->text() == QString::fromStdString(server.Url("/site"));
        testing::Find<PressableLabel>(notice, "Label2")->clicked();
      },
      Qt::QueuedConnection);
  CheckNowButton(form)->click();
  ASSERT_FALSE(closer.shown.empty());
  EXPECT_EQ(closer.shown[0], std::string(given_names::kNewVersionNotice) +
                                 ": Your version of Zentrova is 2.20. It seems that a new version is available. "
                                 "Please visit the link below to download new version :");
  EXPECT_TRUE(noticeLinked);
  // The link click opened exactly the site, captured instead of launched.
  EXPECT_EQ(opened.opened(), std::vector<std::string>{server.Url("/site")});
}

TEST_F(DataUpdateWindowTest, TheStartCheckRunsAsTheSettingSays) {
  InstallOldIndex();
  Publish(ZentrovaVersion(), "MAME 0.249");
  struct Case {
    const char* setting;
    bool firstLaunch;
    size_t boxes;  // the data are up to date: a silent start shows nothing
    bool checked;
  } cases[] = {
      {"1", false, 0, true}, {"", true, 2, true}, {"", false, 0, false}, {"2", false, 0, false}, {"1", true, 0, true}};
  for (const auto& c : cases) {
    shell->settings.WriteSetting(settings_keys::kDataUpdateCheck, c.setting);
    shell->FirstLaunch = c.firstLaunch;
    // Removing the downloaded version.txt lets its presence afterwards show whether this case
    // checked.
    fs::remove(dir / "Downloads/version.txt");
    // Yes to the access, No to a download of the same data.
    MessageBoxAnswerer answers(
        [](const MessageRequest& box) { return box.text.contains("allow Zentrova") ? MsgAnswer::Yes : MsgAnswer::No; });
    OpenMain();
    EXPECT_EQ(answers.asked().size(), c.boxes) << c.setting << " " << c.firstLaunch;
    EXPECT_EQ(fs::exists(dir / "Downloads/version.txt"), c.checked) << c.setting << " " << c.firstLaunch;
    main->windows().CloseAll();
    Settle();
    // The main window is dropped after each case so the next OpenMain runs the start check anew.
    main.reset();
  }
}

TEST_F(DataUpdateWindowTest, WithoutASiteTheFirstStartAsksNothing) {
  // No Publish here, so no site is known.
  shell->settings.WriteSetting(settings_keys::kDataUpdateCheck, "");
  shell->FirstLaunch = true;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Yes; });
  OpenMain();
  EXPECT_TRUE(answers.asked().empty()) << "nothing can be checked, so a new user is not bothered";
  main->windows().CloseAll();
  Settle();
  main.reset();
}

TEST_F(DataUpdateWindowTest, WithoutASiteTheCheckSaysSo) {
  QPointer<DataUpdateWindow> form = Show<DataUpdateWindow>(given_names::kDataUpdateWindow);
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  CheckNowButton(form)->click();
  ASSERT_EQ(answers.asked().size(), 1u);
  // The single box names the PROGRAM_SITE setting that no url file provides here.
  EXPECT_TRUE(answers.asked()[0].text.contains("PROGRAM_SITE"));
}

}  // namespace
}  // namespace zentrova
