/*
 * Drives the simple and expert layout windows against a local HTTP test server. The server serves
 * a layout list built from a fixture, four zip files and one preview picture. The fixture points
 * the site addresses at that server, gives each run a fresh ToolWindows registry and registers
 * both layout windows again with dialogs the test supplies. Each test then shows a window and
 * calls its slot methods directly. It reads back list rows, the details box, message-box
 * questions, files written under dir and stored settings. Questions are answered with packAnswer
 * unless a test makes its own answerer to look at the window while a question is up.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/install_windows.h"
#include "common/fast_text.h"
#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "frontend/ui/layouts/expert_layouts_window.h"
#include "frontend/ui/layouts/simple_layouts_window.h"
#include "platform/atomic_file.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/ui_test_support.h"
#include "shell/ui/window_host.h"
#include "support/http_test_server.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// Reads a file from the layouts fixture folder; a missing file gives an empty string, which the
// server would then serve as an empty body.
std::string Fixture(const std::string& name) {
  return platform::ReadFileBytes(std::string(ZENTROVA_FIXTURES) + "/frontend/layouts/" + name).value_or("");
}

// Encodes a 64×48 single-colour image as JPEG in memory, so the server has a real picture to serve
// as the Pac-Man preview.
std::string JpegBytes() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(40, 90, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes.toStdString();
}

// A missing control throws with its name, so no test goes on to use a null pointer.
template <class T>
T* Find(const QWidget* window, const char* name) {
  T* control = testing::Child<T>(*window, name);
  if (!control) throw std::runtime_error(std::string("no control ") + name);
  return control;
}

// The layout windows on a fresh program folder, the site-address file naming a
// server the test starts, every message box answered and kept.
class LayoutWindowsTest : public ::testing::Test, public testing::ShellFixture {
 protected:
  LayoutWindowsTest()
      : sites(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr),
        answers([this](const MessageRequest&) { return packAnswer; }) {
    // The pack address is put into the list in place of {PACK}, and {SERVER} becomes the server's
    // root, so every link the list gives leads back to this server.
    packUrl = server.Url("/Downloads/Layouts3/hyperSkinMameSet001_640x480(15khz).zip");
    layoutList = FastReplace(FastReplace(Fixture("layouts.txt"), "{SERVER}", server.Url("")), "{PACK}", packUrl);
    server.Respond("/atomic/layouts.txt", 200, layoutList);
    // Each zip fixture is served under /zips/ by its own name.
    for (const char* zip : {"pacman.zip", "galaga_v.zip", "dkong.zip", "frogger.zip"}) {
      server.Respond(std::string("/zips/") + zip, 200, Fixture(zip));
    }
    server.Respond("/jpg/pacman.jpg", 200, JpegBytes());
    // The list is fetched from LayoutsSite plus /atomic/layouts.txt, the path served above, as the
    // stored list URL in the closing test confirms.
    sites.LayoutsSite = server.Url("");
    sites.AtomicSite = server.Url("");
    // The folder that layouts unzip into exists from the start; tests that need it type it into
    // Text1 or pick it through the folder dialog.
    fs::create_directories(dir / "front" / "layouts");
  }
  ~LayoutWindowsTest() override {
    host.windows.CloseAll();
    Settle();
  }
  // Starts from an empty ToolWindows so that windows from an earlier Install in the same test are
  // dropped. Tests that loop over languages or sites call Install again. The installer registers
  // everything, then the two layout windows are registered again under the same names, so Show
  // builds them with the test's dialogs.
  void Install(LayoutDialogs dialogs) {
    host.windows = ToolWindows();
    InstallLayoutWindows(host, *shell, database, sites);
    // The dialogs are the test's: the installer's windows are remade with them.
    host.windows.Register(given_names::kLayoutsWindow, [this, dialogs] {
      auto* w = new SimpleLayoutsWindow(Links(dialogs));
      // Load runs before Show returns, so a test can read rows and details at once.
      w->Load();
      return w;
    });
    host.windows.Register(given_names::kExpertLayoutsWindow, [this, dialogs] {
      auto* w = new ExpertLayoutsWindow(Links(dialogs));
      w->Load();
      return w;
    });
  }
  LayoutLinks Links(LayoutDialogs dialogs) {
    // LayoutSitesFrom reads the current sites fields, so a test that changes LayoutsSite must call
    // Install after the change.
    return LayoutLinks{*shell, host, LayoutSitesFrom(sites.LayoutsSite, sites.AtomicSite), dir / "nowine",
                       std::move(dialogs)};
  }
  // The folder dialog always returns folder and the save dialog returns file; the empty defaults
  // play cancelled choices.
  LayoutDialogs Answering(std::string folder, std::string file = {}) {
    LayoutDialogs dialogs;
    dialogs.Folder = [folder](QWidget*, std::string_view, std::string_view) { return folder; };
    dialogs.SaveFile = [file](QWidget*, std::string_view, std::string_view, std::string_view) { return file; };
    return dialogs;
  }
  std::vector<std::string> Rows(const QWidget* window) {
    std::vector<std::string> rows;
    auto* list = Find<QListWidget>(window, "List1");
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
  }
  std::string Details(const QWidget* window) {
    return Find<QPlainTextEdit>(window, "Text2")->toPlainText().toStdString();
  }

  testing::HttpTestServer server;
  std::string packUrl;
  std::string layoutList;  // the list the server gives
  GameDatabase database;
  SiteAddresses sites;
  WindowHost host;
  // No declines the offered pack, so packed layouts stay not downloaded.
  MsgAnswer packAnswer = MsgAnswer::No;
  MessageBoxAnswerer answers;
};

TEST_F(LayoutWindowsTest, TheExpertWindowListsTheFixtureAndShowsAPreview) {
  Install(Answering(""));
  QPointer<ExpertLayoutsWindow> form =
      qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "AToMic Layouts");
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"Evil", "Donkey Kong", "Frogger", "Galaga [Vertical]", "Packed Game",
                                                  "Pac-Man"}));
  EXPECT_NE(Details(form).find("List of layouts downloaded and updated."), std::string::npos) << Details(form);
  EXPECT_NE(Details(form).find("6 layouts listed."), std::string::npos);
  // Without settings both boxes are ticked and the window has its designed size.
  EXPECT_TRUE(Find<ImageControl>(form, "Chk1")->IsChecked());
  EXPECT_TRUE(Find<ImageControl>(form, "Chk2")->IsChecked());
  // Designed size is 11460/15 by 5370/15, that is 764 by 358 pixels.
  EXPECT_EQ(form->size(), QSize(11460 / 15, 5370 / 15));
  EXPECT_EQ(Find<QLabel>(form, "Label6")->toolTip().toStdString(), server.Url("/atomic/"));

  auto* list = Find<QListWidget>(form, "List1");
  // Row 5 is Pac-Man in the default order checked above.
  list->setCurrentRow(5);
  form->OnShowDetails();
  std::string details = Details(form);
  for (const char* part : {"Rom: pacman\n", "Title: Pac-Man\n\n", "Author: Alice\n", "Note: first try\n",
                           "Modified by: Bob\nDate: 02/01/07\n"}) {
    EXPECT_NE(details.find(part), std::string::npos) << part << " in " << details;
  }
  auto* preview = Find<QLabel>(form, "Picture2");
  ASSERT_FALSE(preview->pixmap().isNull()) << "the preview is drawn";
  EXPECT_EQ(preview->pixmap().size(), QSize(320, 240));
  // Showing details also keeps the downloaded preview under Layouts/Previews in the program
  // folder.
  EXPECT_TRUE(fs::is_regular_file(dir / "Layouts" / "Previews" / "pacman.jpg"));
}

// The page's address beside Save List, in both languages, as the window is made
// wider and narrower again: whole where it fits (a short one at the window's
// least width), else its two ends about a "…", never cut at its end; the whole
// address is in its tooltip.
TEST_F(LayoutWindowsTest, ThePageAddressShowsWholeOrWithBothEnds) {
  // A path long enough that the address cannot fit at the least width; the list is served there
  // too so the window still loads.
  const std::string longPath = "/mirrors/of/the/arcade/artwork/site/that/keeps/the/layouts";
  server.Respond(longPath + "/atomic/layouts.txt", 200, layoutList);
  struct Size {
    int width;  // 0: the window's least width
    bool whole;
  };
  struct Case {
    const char* what;
    std::string site;
    std::vector<Size> sizes;
  } cases[] = {
      {"a short address", server.Url(""), {{0, true}}},
      {"a long address", server.Url(longPath), {{0, false}, {1260, true}, {0, false}}},
  };
  for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
    LoadTexts(language);
    for (const Case& c : cases) {
      sites.LayoutsSite = c.site;
      Install(Answering(""));
      QPointer<ExpertLayoutsWindow> form =
          qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
      ASSERT_NE(form, nullptr);
      const QString address = QString::fromStdString(c.site + "/atomic/");
      auto* link = Find<QLabel>(form, "Label6");
      for (const Size& size : c.sizes) {
        // Width 0 means the window's least width. 1260 is wide enough for the long address to show
        // whole, and the return to 0 checks that it is shortened again.
        form->resize(size.width == 0 ? form->minimumWidth() : size.width, form->height());
        Settle();
        const QString shown = link->text();
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(form->width()) + " wide: \"" +
                     shown.toStdString() + "\"");
        EXPECT_EQ(link->toolTip().toStdString(), address.toStdString());
        // Whatever the case, the shown text must fit the label's content width in the label's
        // font.
        EXPECT_LE(link->fontMetrics().horizontalAdvance(shown), link->contentsRect().width()) << "the text is cut";
        if (size.whole) {
          EXPECT_EQ(shown.toStdString(), address.toStdString());
          continue;
        }
        // U+2026 is the ellipsis. It must come after at least one character, the text before it
        // must start the address, the text after it must end the address, and it must not be last.
        const qsizetype dots = shown.indexOf(QChar(0x2026));
        ASSERT_GT(dots, 0) << "the address is shortened in its middle";
        EXPECT_TRUE(address.startsWith(shown.left(dots)));
        EXPECT_TRUE(address.endsWith(shown.mid(dots + 1)));
        EXPECT_FALSE(shown.endsWith(QChar(0x2026))) << "its end shows";
      }
      form->close();
      Settle();
    }
  }
}

TEST_F(LayoutWindowsTest, APreviewThatCannotBeShownIsNotKept) {
  // A body the window cannot show as a picture: no pixmap is drawn, and neither the preview nor
  // its .dl download file is left behind.
  server.Respond("/jpg/pacman.jpg", 200, std::string("\xFF\xD8\xFF\xE0") + " not really a picture");
  Install(Answering(""));
  QPointer<ExpertLayoutsWindow> form =
      qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
  ASSERT_NE(form, nullptr);
  Find<QListWidget>(form, "List1")->setCurrentRow(5);
  form->OnShowDetails();
  EXPECT_TRUE(Find<QLabel>(form, "Picture2")->pixmap().isNull());
  EXPECT_FALSE(fs::exists(dir / "Layouts" / "Previews" / "pacman.jpg"));
  EXPECT_FALSE(fs::exists(dir / "Layouts" / "Previews" / "pacman.jpg.dl"));
}

TEST_F(LayoutWindowsTest, SortsFiltersAndTheMissingOnlyView) {
  // Folders for pacman and galaga make those two count as present in the missing-only view.
  fs::create_directories(dir / "front" / "layouts" / "pacman");
  fs::create_directories(dir / "front" / "layouts" / "galaga");
  Install(Answering(""));
  QPointer<ExpertLayoutsWindow> form =
      qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
  ASSERT_NE(form, nullptr);
  auto* sort = Find<QComboBox>(form, "Combo1");
  struct SortCase {
    int row;
    std::vector<std::string> titles;
  } sorts[] = {
      {1, {"Donkey Kong", "Evil", "Frogger", "Galaga [Vertical]", "Pac-Man", "Packed Game"}},
      {2, {"Evil", "Donkey Kong", "Pac-Man", "Frogger", "Packed Game", "Galaga [Vertical]"}},
      {3, {"Evil", "Pac-Man", "Donkey Kong", "Frogger", "Packed Game", "Galaga [Vertical]"}},
      {4, {"Donkey Kong", "Pac-Man", "Frogger", "Galaga [Vertical]", "Packed Game", "Evil"}},
      {0, {"Evil", "Donkey Kong", "Frogger", "Galaga [Vertical]", "Packed Game", "Pac-Man"}},
  };
  for (const SortCase& c : sorts) {
    sort->setCurrentIndex(c.row);
    form->OnSort();
    EXPECT_EQ(Rows(form), c.titles) << sort->currentText().toStdString();
  }
  auto* orientation = Find<QComboBox>(form, "Combo2");
  // Orientation row 1 keeps only the vertical layout; row 2 keeps the other five.
  orientation->setCurrentIndex(1);
  form->OnOrientation();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"Galaga [Vertical]"}));
  orientation->setCurrentIndex(2);
  form->OnOrientation();
  EXPECT_EQ(Rows(form).size(), 5u);

  Find<QLineEdit>(form, "Text1")->setText(QString::fromStdString((dir / "front" / "layouts").string()));
  auto* missing = Find<QPushButton>(form, "Command6");
  EXPECT_EQ(missing->text(), "&Show only missing");
  // Orientation goes back to row 0 before the toggle so that only the missing check filters.
  // Pac-Man and Galaga drop out, leaving four rows, and the button flips to Show all.
  orientation->setCurrentIndex(0);
  form->OnOrientation();
  form->OnToggleMissingOnly();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"Evil", "Donkey Kong", "Frogger", "Packed Game"}));
  EXPECT_EQ(missing->text(), "&Show all");
  EXPECT_EQ(Details(form), "4 layouts listed.");
  form->OnToggleMissingOnly();
  EXPECT_EQ(Rows(form).size(), 6u);
  EXPECT_EQ(missing->text(), "&Show only missing");
}

TEST_F(LayoutWindowsTest, DownloadAndUnzipSelectedRowsThenSaveTheList) {
  std::string listFile = (dir / "List.ini").string();
  Install(Answering("", listFile));
  QPointer<ExpertLayoutsWindow> form =
      qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
  ASSERT_NE(form, nullptr);
  Find<QLineEdit>(form, "Text1")->setText(QString::fromStdString((dir / "front" / "layouts").string()));
  auto* list = Find<QListWidget>(form, "List1");
  // In the default order rows 3, 4 and 5 are Galaga, Packed Game and Pac-Man.
  for (int row : {3, 4, 5}) list->item(row)->setSelected(true);  // galaga_v, packed, pacman
  bool enabledDuringRun = true;
  bool progressOverTheQuestion = true;
  // Runs while the pack question is up and records whether Command3 and the window were enabled
  // and whether the progress window was visible; the test needs all of these false.
  MessageBoxAnswerer pack([&](const MessageRequest&) {
    enabledDuringRun = Find<QPushButton>(form, "Command3")->isEnabled() && form->isEnabled();
    progressOverTheQuestion = ProgressWindow::Loaded() && ProgressWindow::Loaded()->isVisible();
    return MsgAnswer::No;
  });
  form->OnDownloadAndUnzip();
  EXPECT_FALSE(enabledDuringRun) << "the buttons are off while a run goes";
  EXPECT_FALSE(progressOverTheQuestion) << "the progress window, always on top, would hide the question";
  ASSERT_EQ(pack.asked().size(), 1u) << "the pack is offered once";
  EXPECT_TRUE(pack.asked()[0].text.startsWith("1 layout was not downloaded\nbecause it is in the pack."));
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/galaga/galaga.lay"));
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/pacman/pacman.lay"));
  // The downloaded zip is removed after unzipping because Delete after is ticked.
  EXPECT_FALSE(fs::exists(dir / "Layouts/pacman.zip")) << "Delete after is ticked";
  std::string details = Details(form);
  EXPECT_NE(details.find("packed.zip not downloaded beacause part of the pack."), std::string::npos) << details;
  EXPECT_NE(details.find("pacman.zip unzipped."), std::string::npos) << details;
  std::string log = platform::ReadFileBytes(dir / "Zentrova.log.txt").value_or("");
  EXPECT_NE(log.find("3 layouts selected to download."), std::string::npos) << log;
  EXPECT_TRUE(form->isEnabled());

  // Save List writes, with CRLF line ends, a folder-settings section and then one folder name per
  // listed row. pack sees "Done" as its second question.
  form->OnSaveList();
  EXPECT_EQ(platform::ReadFileBytes(listFile).value_or(""),
            "[FOLDER_SETTINGS]\r\nRootFolderIcon = cust1.ico\r\nSubFolderIcon = cust2.ico\r\n\r\n[ROOT_FOLDER]\r\n"
            "../evil\r\ndkong\r\nfrogger\r\ngalaga\r\npacked\r\npacman\r\n");
  ASSERT_EQ(pack.asked().size(), 2u);
  EXPECT_EQ(pack.asked().back().text.toStdString(), "Done");
}

// A list that cannot be saved is said so in the interface's language, the
// system's own words after it, and never "Done".
TEST_F(LayoutWindowsTest, AListThatCannotBeSavedIsToldInTheInterfaceLanguage) {
  const std::string listFile = (dir / "no/such/folder/List.ini").string();
  struct Case {
    UiLanguage language;
    std::string start;
  } cases[] = {
      {UiLanguage::English, "The list could not be written: " + listFile + "\n"},
      {UiLanguage::French, "La liste n'a pas pu être écrite : " + listFile + "\n"},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    Install(Answering("", listFile));
    QPointer<ExpertLayoutsWindow> form =
        qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
    ASSERT_NE(form, nullptr);
    // Counting before the save makes exactly one new question expected, whatever earlier
    // iterations left in answers.
    const size_t before = answers.asked().size();
    form->OnSaveList();
    ASSERT_EQ(answers.asked().size(), before + 1);
    const std::string shown = answers.asked().back().text.toStdString();
    EXPECT_EQ(shown.rfind(c.start, 0), 0u) << shown;
    EXPECT_GT(shown.size(), c.start.size()) << "the system's words follow";
    form->close();
    Settle();
  }
}

TEST_F(LayoutWindowsTest, ClosingStoresTheBoxesAndTheFoldersAsTyped) {
  Install(Answering(""));
  QPointer<ExpertLayoutsWindow> form =
      qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
  ASSERT_NE(form, nullptr);
  Find<QLineEdit>(form, "Text1")->setText("typed folder");
  form->close();
  Settle();
  EXPECT_EQ(Setting(settings_keys::kLayoutPreview), "-1") << "the box gives back what it read";
  // Width is stored as pixels times 15, so 764 pixels gives 11460.
  EXPECT_EQ(Setting(settings_keys::kExpertLayoutsWindowWidth), std::to_string(11460 / 15 * 15));
  EXPECT_EQ(Setting(settings_keys::kLayoutListUrl), server.Url("/atomic/layouts.txt"));
  std::string inf = platform::ReadFileBytes(dir / "AtomicLayouts.inf").value_or("");
  // AtomicLayouts.inf starts with the zip folder, dir/Layouts with a slash, and then the layouts
  // folder exactly as typed, with no slash added.
  EXPECT_TRUE(inf.starts_with((dir / "Layouts").string() + "/\r\ntyped folder\r\n")) << inf;
}

TEST_F(LayoutWindowsTest, AFolderBoxThatGetsTheFocusIsTrimmed) {
  Install(Answering(""));
  QPointer<ExpertLayoutsWindow> form =
      qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
  ASSERT_NE(form, nullptr);
  // Both folder boxes are trimmed on a FocusIn event; sendEvent delivers it straight to the box
  // without moving real focus.
  for (const char* name : {"Text1", "Text3"}) {
    auto* box = Find<QLineEdit>(form, name);
    box->setText("  /games/layouts  ");
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(box, &focus);
    Settle();
    EXPECT_EQ(box->text(), "/games/layouts") << name;
  }
}

TEST_F(LayoutWindowsTest, TheSimpleWindowInstallsAllMissingWithItsLogAndMessage) {
  Install(Answering((dir / "front" / "layouts").string()));
  QPointer<SimpleLayoutsWindow> form =
      qobject_cast<SimpleLayoutsWindow*>(host.windows.Show(given_names::kLayoutsWindow));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Layouts for Atomic");
  EXPECT_TRUE(Find<QRadioButton>(form, "Option1")->isChecked());
  // The log box starts hidden and is visible within the form after the run.
  EXPECT_FALSE(Find<QPlainTextEdit>(form, "Text1")->isVisible());
  form->OnInstallAllMissing();
  std::string log = Find<QPlainTextEdit>(form, "Text1")->toPlainText().toStdString();
  for (const char* line : {"Layouts path: ", "List of layouts downloaded and updated.", "pacman.zip downloaded.",
                           "- packed part of the pack so not downloaded.", "10 roms to analyse."}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " in " << log;
  }
  EXPECT_TRUE(Find<QPlainTextEdit>(form, "Text1")->isVisibleTo(form));
  ASSERT_FALSE(answers.asked().empty());
  EXPECT_EQ(answers.asked().back().text.toStdString(), "There was at least one error.\nPlease check Zentrova.log.txt.");
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/pacman/pacman.lay"));
  form->close();
  Settle();
  std::string inf = platform::ReadFileBytes(dir / "AtomicLayouts.inf").value_or("");
  // Closing stores the folder chosen in the dialog, with a trailing slash, on its own line of
  // AtomicLayouts.inf.
  EXPECT_NE(inf.find("\r\n" + (dir / "front" / "layouts").string() + "/\r\n"), std::string::npos) << inf;
}

// The folders a user picked in the simple window are the ones the expert
// window opens on from its Expert mode button, and still the stored ones once
// the expert window closes; the simple window's place is kept too.
TEST_F(LayoutWindowsTest, ExpertModeOpensOnTheFoldersTheSimpleWindowChose) {
  const fs::path layouts = dir / "front" / "layouts";
  const fs::path zips = dir / "zips";
  fs::create_directories(zips);
  LayoutDialogs dialogs = Answering("");
  // The folder dialog answers by title: the layouts-folder title gets layouts, any other title
  // gets zips.
  dialogs.Folder = [&](QWidget*, std::string_view, std::string_view title) {
    return (title == shell->texts(TextId::FolderLayouts) ? layouts : zips).string();
  };
  Install(dialogs);
  QPointer<SimpleLayoutsWindow> simple =
      qobject_cast<SimpleLayoutsWindow*>(host.windows.Show(given_names::kLayoutsWindow));
  ASSERT_NE(simple, nullptr);
  simple->OnInstallAllMissing();
  simple->OnDownloadAllMissing();
  // Position is stored as pixels times 15: 40 and 50 become 600 and 750.
  simple->move(40, 50);
  // Clicking Command3 closes the simple window and opens the expert one on the folders it chose.
  Find<QPushButton>(simple, "Command3")->click();
  Settle();
  EXPECT_TRUE(simple.isNull()) << "the simple window made way for the expert one";
  QPointer<QWidget> expert = host.windows.Loaded(given_names::kExpertLayoutsWindow);
  ASSERT_NE(expert, nullptr);
  EXPECT_EQ(Find<QLineEdit>(expert, "Text1")->text().toStdString(), layouts.string() + "/");
  EXPECT_EQ(Find<QLineEdit>(expert, "Text3")->text().toStdString(), zips.string() + "/");
  EXPECT_EQ(Setting(settings_keys::kLayoutsWindowLeft), std::to_string(40 * 15));
  EXPECT_EQ(Setting(settings_keys::kLayoutsWindowTop), std::to_string(50 * 15));
  expert->close();
  Settle();
  const std::string inf = dir.Read("AtomicLayouts.inf");
  // After the expert window closes, the inf still holds zips first and then layouts, each with a
  // trailing slash.
  EXPECT_TRUE(inf.starts_with(zips.string() + "/\r\n" + layouts.string() + "/\r\n")) << inf;
}

// Without a site for the list both windows say how to set one, in the
// interface's language, and fetch nothing; the log keeps the English words.
TEST_F(LayoutWindowsTest, WithoutASiteTheWindowsSaySoAndFetchNothing) {
  sites.LayoutsSite.clear();
  struct Case {
    UiLanguage language;
    std::string text;
  } cases[] = {
      {UiLanguage::English,
       "No address for the list of layouts: add a line LAYOUTS_SITE=<http or https address> to Zentrova.url.inf."},
      {UiLanguage::French,
       "Aucune adresse pour la liste des layouts : ajoutez une ligne LAYOUTS_SITE=<adresse http ou https> à "
       "Zentrova.url.inf."},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    Install(Answering((dir / "front" / "layouts").string()));
    QPointer<SimpleLayoutsWindow> form =
        qobject_cast<SimpleLayoutsWindow*>(host.windows.Show(given_names::kLayoutsWindow));
    ASSERT_NE(form, nullptr);
    // The message box and the simple window's log both show the localized text.
    form->OnDownloadAllMissing();
    ASSERT_FALSE(answers.asked().empty());
    EXPECT_EQ(answers.asked().back().text.toStdString(), c.text);
    EXPECT_NE(Find<QPlainTextEdit>(form, "Text1")->toPlainText().toStdString().find(c.text), std::string::npos);
    form->close();
    QPointer<ExpertLayoutsWindow> expert =
        qobject_cast<ExpertLayoutsWindow*>(host.windows.Show(given_names::kExpertLayoutsWindow));
    ASSERT_NE(expert, nullptr);
    // The expert window's details box starts with the same text.
    EXPECT_EQ(Details(expert).rfind(c.text, 0), 0u) << Details(expert);
    expert->close();
    Settle();
  }
  // Nothing was fetched: no list file appears under Layouts.
  EXPECT_FALSE(fs::exists(dir / "Layouts" / "layouts.txt"));
  // The log holds the English text even after the French run.
  EXPECT_NE(dir.Read("Zentrova.log.txt").find(cases[0].text), std::string::npos);
}

TEST_F(LayoutWindowsTest, ACancelledFolderChoiceSaysSo) {
  Install(Answering(""));
  QPointer<SimpleLayoutsWindow> form =
      qobject_cast<SimpleLayoutsWindow*>(host.windows.Show(given_names::kLayoutsWindow));
  ASSERT_NE(form, nullptr);
  // The folder dialog returns empty, which counts as a cancel: one message is shown and no list is
  // downloaded.
  form->OnInstallAllMissing();
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].text.toStdString(), "Operation canceled");
  EXPECT_FALSE(fs::exists(dir / "Layouts" / "layouts.txt"));
}

}  // namespace
}  // namespace zentrova
