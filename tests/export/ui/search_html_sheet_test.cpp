// The search window's HTML option: the selected game's page is written and opened.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "search/ui/search_window_support.h"
#include "settings/settings_keys.h"
#include "shell/ui/shell_open.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class SearchHtmlSheetTest : public testing::SearchWindowFixture {};

TEST_F(SearchHtmlSheetTest, TheSelectedGamesPageOpens) {
  ASSERT_EQ(f.shell->folder.InitTempFolder(f.dir / "systemp"), "");
  f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, "1");
  SearchWindow* form = Open();
  ASSERT_NE(form, nullptr);
  // The program's own HTML sheet is linked in; the test watches what the desktop would open.
  ASSERT_TRUE(testing::SearchControls(form).htmlCheck->isEnabled());
  ShellOpenCapture capture;
  const std::vector<std::string>& opened = capture.opened();
  testing::Child<QLineEdit>(form, "Text1")->setText("galactic force (world");
  testing::SearchControls(form).find->click();
  ASSERT_EQ(form->Lines().size(), 1u);
  MakeCurrent(form, 0);
  form->ShowSelectedRom();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]).filename(), "Found.htm");
  std::string page = platform::ReadFileBytes(opened[0]).value_or("");
  EXPECT_NE(page.find("Galactic Force (World)"), std::string::npos);
  EXPECT_TRUE(form->OpenSheets().empty());
}

}  // namespace
}  // namespace zentrova
