// The wiring of the tool windows: every name the menus, the menu panel and the
// other windows open by brings up the window that plays that role.
#include "app/install_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "search/search_fixture.h"
#include "settings/window_names.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

TEST(InstallToolWindows, EachGivenNameOpensTheWindowOfItsRole) {
  ShellFixture f;
  testing::WriteSearchProgramFolder(f.dir);
  GameDatabase database;
  SiteAddresses sites(f.dir / "Zentrova.url.inf", f.dir / "maws.inf", nullptr);
  // Nothing listens there: the layout windows' list download fails at once.
  sites.LayoutsSite = sites.AtomicSite = "http://127.0.0.1:9/";
  auto main = std::make_unique<MainWindow>(*f.shell);
  InstallToolWindows(main->host(), *f.shell, database, sites);
  // The check runs at the end of the main window's load; this test asks no site.
  EXPECT_TRUE(main->host().CheckDataUpdateAtStart);
  main->host().CheckDataUpdateAtStart = nullptr;
  main->Load();
  // A window that cannot reach its site says so and still opens.
  testing::DoneCloser closer([](std::vector<std::string>& shown) {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back(box->text().toStdString());
      box->done(QMessageBox::Ok);
    }
  });

  const struct {
    const char* name;
    const char* role;
  } windows[] = {
      {given_names::kDatabaseWindow, "zentrova::DatabaseWindow"},
      {given_names::kSearchWindow, "zentrova::SearchWindow"},
      {given_names::kListWindow, "zentrova::ListWindow"},
      {given_names::kTranslationWindow, "zentrova::TranslationWindow"},
      {given_names::kRomZipWindow, "zentrova::RomZipWindow"},
      {given_names::kArtworkWindow, "zentrova::ArtworkWindow"},
      {given_names::kOptionsWindow, "zentrova::OptionsWindow"},
      {given_names::kCategoryIniWindow, "zentrova::CategoryIniWindow"},
      {given_names::kDataUpdateWindow, "zentrova::DataUpdateWindow"},
      {given_names::kExpertLayoutsWindow, "zentrova::ExpertLayoutsWindow"},
      {given_names::kNewVersionNotice, "zentrova::NewVersionNotice"},
      {given_names::kLayoutsWindow, "zentrova::SimpleLayoutsWindow"},
      {given_names::kFolderScanWindow, "zentrova::FolderScanWindow"},
      {given_names::kXmlToListWindow, "zentrova::XmlToListWindow"},
      {given_names::kCopyTaskWindow, "zentrova::CopyTaskWindow"},
  };
  for (const auto& window : windows) {
    QWidget* shown = main->windows().Show(window.name);
    ASSERT_NE(shown, nullptr) << window.name;
    EXPECT_EQ(std::string(shown->metaObject()->className()), window.role) << window.name;
    EXPECT_EQ(shown->objectName().toStdString(), window.name);
    ShellFixture::Settle();
  }
  f.shell->SearchWindowClosesForGood = true;
  main->windows().CloseAll();
  ShellFixture::Settle();
}

}  // namespace
}  // namespace zentrova
