/*
 * Tests the folder-scan window, which is opened through the front-end fixture's main window. Each
 * test writes stored settings, shows the window and reads its Request() to see how the controls
 * were filled, or calls OnScan() and checks what happened. Open() swaps the window's file dialog
 * for one that records each request and returns whatever destination holds. A test therefore sets
 * destination before OnScan() to choose where the list goes, or clears it to act as a cancelled
 * dialog. Message-box texts collect in the fixture's messages vector in the order they were shown.
 */
#include "frontend/ui/folder_scan_window.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "front_end_ui_support.h"
#include "frontend/front_end_list_ini.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class FolderScanWindowTest : public ::testing::Test, public testing::FrontEndFixture {
 protected:
  // Shows the window through the main window's registry and installs the recording dialog only
  // when a window came back; a null result is returned unchanged so the caller's ASSERT_NE reports
  // it.
  FolderScanWindow* Open() {
    FolderScanWindow* window = Show<FolderScanWindow>(given_names::kFolderScanWindow);
    if (window) {
      window->dialogs().fileDialog = [this](QWidget*, std::string_view name, bool save, std::string_view,
                                            std::string_view) {
        // Each request is kept as the dialog's name plus whether it saves or opens, e.g. "List.ini
        // (save)", the exact string the scan test expects.
        asked.push_back(std::string(name) + (save ? " (save)" : " (open)"));
        return destination;
      };
    }
    return window;
  }
  // The path the fake dialog returns; an empty value plays a cancelled dialog.
  std::string destination;
  std::vector<std::string> asked;
};

TEST_F(FolderScanWindowTest, TheCrossedKeysBringEachOptionBackToItsOwnControl) {
  // Every key gets its own value, mixing "0", "1" and distinct texts, so a control read from or
  // written to another option's key shows up as a mismatch.
  const std::pair<std::string_view, const char*> stored[] = {
      {settings_keys::kFolderScanWindowFolder, "/roms"},  {settings_keys::kFolderScanWindowSubfolders, "0"},
      {settings_keys::kFolderScanWindowExtension, "zip"}, {settings_keys::kFolderScanWindowRemoveExtension, "1"},
      {settings_keys::kFolderScanWindowAddAfter, "1"},    {settings_keys::kFolderScanWindowAfterText, "_after"},
      {settings_keys::kFolderScanWindowAddBefore, "0"},   {settings_keys::kFolderScanWindowBeforeText, "before_"}};
  for (const auto& [key, value] : stored) shell->settings.WriteSetting(key, value);
  QPointer<FolderScanWindow> window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Scan dir to make list");
  FolderScanRequest request = window->Request();
  EXPECT_EQ(request.folder, "/roms");
  EXPECT_FALSE(request.subfolders);
  EXPECT_EQ(request.extension, "zip");
  EXPECT_TRUE(request.removeExtension);
  EXPECT_TRUE(request.addAfter);
  EXPECT_EQ(request.afterText, "_after");
  EXPECT_FALSE(request.addBefore);
  EXPECT_EQ(request.beforeText, "before_");
  // Closing and settling make the window store its controls back; the loop then requires each key
  // to hold the very string written before, so nothing moves between keys on the way out.
  window->close();
  Settle();
  for (const auto& [key, value] : stored) EXPECT_EQ(Setting(key), value) << key;
}

TEST_F(FolderScanWindowTest, AFreshWindowScansTheProgramFolderForFiles) {
  QPointer<FolderScanWindow> window = Open();
  ASSERT_NE(window, nullptr);
  FolderScanRequest request = window->Request();
  // With nothing stored, the folder is the fixture's program folder dir.
  EXPECT_EQ(request.folder, dir.path());
  EXPECT_FALSE(request.subfolders);
  EXPECT_FALSE(request.addAfter || request.addBefore || request.removeExtension);
}

TEST_F(FolderScanWindowTest, ScanWritesTheListAndSaysDone) {
  // Two plain subfolders, one dot-named one and a file: the expected list is only a then b, so the
  // dot folder and the file are both left out and the names come sorted.
  for (const char* name : {"b", "a", ".hidden"}) fs::create_directories(dir / "layouts" / name);
  dir.Write("layouts/file.txt", "x");
  // The folder is stored with a trailing slash and the scan still finds its entries.
  shell->settings.WriteSetting(settings_keys::kFolderScanWindowFolder, (dir / "layouts").string() + "/");
  shell->settings.WriteSetting(settings_keys::kFolderScanWindowSubfolders, "1");
  FolderScanWindow* window = Open();
  ASSERT_NE(window, nullptr);
  destination = (dir / "List.ini").string();
  window->OnScan();
  EXPECT_EQ(asked, (std::vector<std::string>{"List.ini (save)"}));
  EXPECT_EQ(messages, (std::vector<std::string>{"Done"}));
  EXPECT_EQ(dir.Read("List.ini"), FrontEndListIniText({"a", "b"}));
}

// A list that cannot be written is said so in the interface's language, the
// system's own words after it.
TEST_F(FolderScanWindowTest, AListThatCannotBeWrittenIsToldInTheInterfaceLanguage) {
  shell->settings.WriteSetting(settings_keys::kFolderScanWindowFolder, dir.path().string());
  destination = (dir / "no/such/folder/List.ini").string();
  struct Case {
    UiLanguage language;
    std::string start;
  } cases[] = {
      {UiLanguage::English, "The list could not be written: " + destination + "\n"},
      {UiLanguage::French, "La liste n'a pas pu être écrite : " + destination + "\n"},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    messages.clear();
    QPointer<FolderScanWindow> window = Open();
    ASSERT_NE(window, nullptr);
    window->OnScan();
    ASSERT_EQ(messages.size(), 1u);
    // rfind at position 0 checks that the message starts with the localized text and the
    // destination; the next check needs more text after it, the system's own error.
    EXPECT_EQ(messages[0].rfind(c.start, 0), 0u) << messages[0];
    EXPECT_GT(messages[0].size(), c.start.size()) << "the system's words follow";
    window->close();
    Settle();
  }
}

TEST_F(FolderScanWindowTest, AMissingFolderIsToldBeforeAnyDialogAndACancelledDialogWritesNothing) {
  // The folder is checked before any dialog, so asked stays empty and the only message is the
  // missing-folder text.
  shell->settings.WriteSetting(settings_keys::kFolderScanWindowFolder, (dir / "nowhere").string());
  FolderScanWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->OnScan();
  EXPECT_EQ(messages, (std::vector<std::string>{"This folder does not exist."}));
  EXPECT_TRUE(asked.empty());
  messages.clear();
  window->close();
  Settle();
  shell->settings.WriteSetting(settings_keys::kFolderScanWindowFolder, dir.path().string());
  window = Open();
  ASSERT_NE(window, nullptr);
  // An empty destination acts as a cancel: the dialog is asked once, yet no message appears and no
  // List.ini is written.
  destination.clear();
  window->OnScan();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(fs::exists(dir / "List.ini"));
}

}  // namespace
}  // namespace zentrova
