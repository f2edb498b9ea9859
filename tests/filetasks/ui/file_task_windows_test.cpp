/*
 * Drives the file task windows (Zip & Unzip, Images, Copy tasks) through their Qt controls and
 * checks what each shows, what it leaves on disk, what it sends to the trash, what it logs and
 * what it saves as settings. The fixture builds a main window on a shell fixture, installs the
 * file task windows and loads it, over a scratch folder that has its own trash. Tests fill the
 * named controls, call a window's handler directly, then read the messages a DoneCloser collected
 * or the questions a MessageBoxAnswerer was asked. Language cases load texts first and check the
 * shown words in that language, while the activity log keeps English. Settings are read only after
 * the window is closed and queued events have run.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/install_windows.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "filetasks/filetasks_support.h"
#include "filetasks/ui/artwork_window.h"
#include "filetasks/ui/copy_task_window.h"
#include "filetasks/ui/file_task_feedback.h"
#include "filetasks/ui/rom_zip_window.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/ui_test_support.h"
#include "support/own_mounts.h"
#include "texts/platform_failure_text.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

using testing::DoneCloser;

// Both shell and scratch fixtures bring a member named `dir`, so every use names its base:
// ShellFixture::dir holds the program's own files (activity log, copy task log, the zip tool, the
// site files), while ScratchWithTrash::dir holds the task folders and "data", under which the
// trash lies.
class FileTaskWindowsTest : public ::testing::Test, public testing::ShellFixture, public testing::ScratchWithTrash {
 protected:
  // The program version is set on the shell before the main window is built from it, and the file
  // task windows are installed into its host before Load.
  FileTaskWindowsTest() : sites(ShellFixture::dir / "Zentrova.url.inf", ShellFixture::dir / "maws.inf", nullptr) {
    shell->ProgramVersion = "2.20";
    main = std::make_unique<MainWindow>(*shell);
    InstallFileTaskWindows(main->host(), *shell, database, sites);
    main->Load();
  }
  // Closes any window a test left open and lets queued events run while the shell, the database
  // and the scratch folders the windows point at still exist.
  ~FileTaskWindowsTest() override {
    main->windows().CloseAll();
    Settle();
  }
  // Null both when no window answers to `name` and when the one shown is not a `Window`; tests
  // assert on that null before using it.
  template <class Window>
  Window* Show(const char* name) {
    return qobject_cast<Window*>(main->windows().Show(name));
  }
  // A missing control is reported by its object name as a non-fatal failure, and null is returned.
  template <class Control>
  static Control* Find(QWidget* form, const char* name) {
    Control* control = form->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // The root of the task folders (roms, zips, out, snap, dest...), not the shell's folder.
  fs::path Scratch() const { return ScratchWithTrash::dir.path(); }
  // The Zip & Unzip window with its folders and its "Delete when done" set.
  RomZipWindow* ShowRomZip(const fs::path& source, const fs::path& destination, bool deleteWhenDone) {
    // Null is passed back as it came, so callers keep their own assertion.
    auto* form = Show<RomZipWindow>(given_names::kRomZipWindow);
    if (form == nullptr) return nullptr;
    Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString(source.string()));
    Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString(destination.string()));
    // The check box is a picture control, set through SetCheck rather than a Qt check state.
    Find<ImageControl>(form, "deleteWhenDoneCheck")
        ->SetCheck(deleteWhenDone ? PictureCheck::Checked : PictureCheck::Unchecked);
    return form;
  }
  // The Images window with the roms of the folder "roms" as its list, on the page of `task`.
  ArtworkWindow* ShowImagesForRomFolder(int task) {
    auto* form = Show<ArtworkWindow>(given_names::kArtworkWindow);
    if (form == nullptr) return nullptr;
    // Any folder question the window asks is answered with the scratch "roms" folder, whatever its
    // parent, title or flags, so no dialog is shown.
    form->dialogs.Folder = [this](QWidget*, std::string_view, std::string_view, bool) {
      return (Scratch() / "roms").string();
    };
    // Checked, the rom list comes from a folder; unchecked, it comes from the database, which is
    // empty here (see ImagesWithAnEmptyDatabaseSayItOnce).
    Find<ImageControl>(form, "useFolderCheck")->SetCheck(PictureCheck::Checked);
    // Builds the rom list and moves to the task's page: with task 0 the window ends on page 1 (see
    // ArtworkWindowCopiesFromAFolderAndASnapPackForTheRomsOfAFolder).
    form->OnPrepareTask(task);
    return form;
  }
  // What Zip all from "roms" to "zips" shows, in `language`, each folder to go once zipped.
  std::vector<std::string> ZipAllShows(UiLanguage language) {
    // Texts are loaded before the window is shown, so both its refusals and its result are worded
    // in `language`.
    LoadTexts(language);
    // A QPointer turns null if the window is deleted, so the checks after close never reach a
    // freed window.
    QPointer<RomZipWindow> form = ShowRomZip(Scratch() / "roms", Scratch() / "zips", true);
    EXPECT_NE(form, nullptr);
    if (form == nullptr) return {};
    DoneCloser closer;
    // The window is closed and events settled before returning, so the next language's case shows
    // a fresh window.
    form->OnZipAll();
    form->close();
    Settle();
    return closer.shown;
  }
  // What an Images copy of the first kind from "snap" to "dest" shows, in `language`.
  std::vector<std::string> ImagesCopyShows(UiLanguage language) {
    LoadTexts(language);
    QPointer<ArtworkWindow> form = ShowImagesForRomFolder(0);
    EXPECT_NE(form, nullptr);
    if (form == nullptr) return {};
    // Index -1 would leave no kind chosen, which the window refuses (see
    // ImagesNameTheMissingFolder).
    Find<QComboBox>(form, "kindCombo")->setCurrentIndex(1);
    Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "snap").string()));
    Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "dest").string()));
    DoneCloser closer;
    form->OnRunTask();
    form->close();
    Settle();
    return closer.shown;
  }

  // Left empty: the Images window can only list roms from a folder here.
  GameDatabase database;
  SiteAddresses sites;
  std::unique_ptr<MainWindow> main;
};

// A full round trip: Zip all with "Delete when done" moves the sources to the trash, then Unzip
// all of the new archives into "out" must give back the very tree that was zipped.
TEST_F(FileTaskWindowsTest, RomZipWindowZipsVerifiesTrashesAndUnzipsBack) {
  const fs::path roms = Scratch() / "roms";
  // One file of 5000 bytes beside a short one, so the round trip covers more than tiny files.
  ScratchWithTrash::dir.Write("roms/pacman/pacman.6e", std::string(5000, 'p'));
  ScratchWithTrash::dir.Write("roms/galaga/gg1.bin", "galaga");
  fs::create_directories(Scratch() / "zips");
  fs::create_directories(Scratch() / "out");
  // A map from each file's path under "roms" to its bytes, compared whole after unzipping.
  auto before = testing::FilesUnder(roms);

  QPointer<RomZipWindow> form = Show<RomZipWindow>(given_names::kRomZipWindow);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Zip & Unzip");
  EXPECT_TRUE(Find<QPushButton>(form, "zipAllCommand")->isEnabled());  // the zip tool was written out
  // The zip tool is written into the shell's folder when the window opens, which is what enables
  // the Zip all button.
  EXPECT_TRUE(fs::exists(ShellFixture::dir / "Plico"));
  Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString(roms.string()));
  Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "zips").string()));
  Find<ImageControl>(form, "deleteWhenDoneCheck")->SetCheck(PictureCheck::Checked);
  {
    DoneCloser closer;
    form->OnZipAll();
    // With "Delete when done" and nothing failed or replaced, "Done." is the only message.
    EXPECT_EQ(closer.shown, std::vector<std::string>{"Done."});
  }
  EXPECT_FALSE(fs::exists(roms / "pacman"));
  // Each source folder goes to the trash whole, under its own name.
  EXPECT_TRUE(fs::exists(Trash() / "galaga/gg1.bin"));

  Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "zips").string()));
  Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "out").string()));
  Find<ImageControl>(form, "deleteWhenDoneCheck")->SetCheck(PictureCheck::Unchecked);
  {
    DoneCloser closer;
    form->OnUnzipAll();
    EXPECT_TRUE(closer.shown.empty());  // without "Delete when done" nothing is said
  }
  // Each archive unzips into a folder of its own name, so "out" holds the same relative paths with
  // the same bytes.
  EXPECT_EQ(testing::FilesUnder(Scratch() / "out"), before);

  form->close();
  // Settings are saved on close; events are settled before they are read.
  Settle();
  EXPECT_EQ(Setting(settings_keys::kRomZipWindowSource), (Scratch() / "zips").string());
  EXPECT_EQ(Setting(settings_keys::kRomZipWindowDestination), (Scratch() / "out").string());
  // An unchecked "Delete when done" is saved as an empty string.
  EXPECT_EQ(Setting(settings_keys::kRomZipWindowDeleteWhenDone), "");
}

// Each case holds one bad or empty folder, and Zip all must show one message naming it and change
// nothing.
TEST_F(FileTaskWindowsTest, RomZipWindowSaysWhyItDidNothing) {
  ScratchWithTrash::dir.Write("files/readme.txt", "only a file");
  fs::create_directories(Scratch() / "files/inner");
  struct Case {
    fs::path source, destination;
    std::string message;
  } cases[] = {
      {Scratch() / "files/inner", Scratch() / "files", "No folder has been found."},
      {Scratch() / "files", Scratch() / "files/inner", "The destination folder lies inside the source folder."},
      {"", Scratch() / "files", "Source path : no folder is given."},
      {Scratch() / "files", " ", "Destination path : no folder is given."},
      {Scratch() / "gone", Scratch() / "files",
       "Source path : the folder " + (Scratch() / "gone").string() + " does not exist."},
      {Scratch() / "files", Scratch() / "gone",
       "Destination path : the folder " + (Scratch() / "gone").string() + " does not exist."},
  };
  QPointer<RomZipWindow> form = Show<RomZipWindow>(given_names::kRomZipWindow);
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString(c.source.string()));
    Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString(c.destination.string()));
    DoneCloser closer;
    form->OnZipAll();
    EXPECT_EQ(closer.shown, std::vector<std::string>{c.message});
  }
  // None of the cases touched the one file of "files".
  EXPECT_EQ(ScratchWithTrash::dir.Read("files/readme.txt"), "only a file");
}

// A long list of failures shows its first lines and says, in the interface's
// language, how many more the activity log holds; the log holds every one.
TEST_F(FileTaskWindowsTest, ALongFailureListSaysHowManyMoreAreInTheLog) {
  // The log path appears in the last line of a long message.
  const std::string log = shell->errors.logFile().string();
  struct Case {
    UiLanguage language;
    size_t failures;
    std::string last;  // the message's last line
  } cases[] = {
      {UiLanguage::English, 20, "f19: Permission denied"},
      {UiLanguage::English, 21, "... 1 more line is in " + log},
      {UiLanguage::English, 23, "... 3 more lines are in " + log},
      {UiLanguage::French, 21, "... 1 autre ligne est dans " + log},
      {UiLanguage::French, 23, "... 3 autres lignes sont dans " + log},
  };
  // Worked case: 23 failures show f0 to f19, then "... 3 more lines are in <log>", 21 lines and so
  // 20 newlines; with exactly 20 failures every line is shown, the last being f19, with 19
  // newlines. One more line takes the singular form in each language.
  for (const Case& c : cases) {
    LoadTexts(c.language);
    std::vector<std::string> failures;
    for (size_t i = 0; i < c.failures; ++i) failures.push_back("f" + std::to_string(i) + ": Permission denied");
    DoneCloser closer;
    EXPECT_TRUE(ReportFailures(*shell, "Zip all", failures));
    ASSERT_EQ(closer.shown.size(), 1u);
    const std::string& shown = closer.shown[0];
    EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), c.last);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), c.failures > 20 ? 20 : 19);
  }
  // f22 was never shown, yet the log holds it, led by the task's name.
  EXPECT_NE(ShellFixture::dir.Read("Zentrova.log.txt").find("Zip all: f22: Permission denied"), std::string::npos);
}

// Unzip all names the files of the destination it replaced (their old bytes in
// the trash) in its result, in the interface language, one form for one file and
// one for more; "Done." leads only when the archives were to go.
TEST_F(FileTaskWindowsTest, UnzipAllNamesTheFilesItReplaced) {
  // The archive and "out" start with the same bytes for both files; the files listed in `replaced`
  // are rewritten with other bytes, and only those are named and sent to the trash.
  struct Case {
    UiLanguage language;
    bool deleteWhenDone;
    std::vector<std::string> replaced;  // files of out/pacman that hold other bytes (named in the archive's order)
    std::string shown;
  } cases[] = {
      {UiLanguage::English,
       false,
       {"pacman.6e"},
       "1 file already in the destination was replaced; the old one is in the trash: pacman/pacman.6e"},
      {UiLanguage::English,
       true,
       {"82s123.7f", "pacman.6e"},
       "Done.\n2 files already in the destination were replaced; the old ones are in the trash: pacman/pacman.6e, "
       "pacman/82s123.7f"},
      {UiLanguage::French,
       false,
       {"82s123.7f", "pacman.6e"},
       "2 fichiers déjà dans la destination ont été remplacés ; les anciens sont dans la corbeille : "
       "pacman/pacman.6e, pacman/82s123.7f"},
      {UiLanguage::French,
       true,
       {"pacman.6e"},
       "Opération terminée.\n1 fichier déjà dans la destination a été remplacé ; l'ancien est dans la corbeille : "
       "pacman/pacman.6e"},
  };
  // Each case starts from empty zips, out and data folders, so the trash, under "data", holds only
  // what this case sent there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    LoadTexts(c.language);
    for (const char* folder : {"zips", "out", "data"}) fs::remove_all(Scratch() / folder);
    fs::create_directories(Scratch() / "zips");
    {
      zip::ZipWriter writer;
      for (const char* name : {"pacman.6e", "82s123.7f"}) {
        // Write returns the path it wrote; the archive stores bare names, in the order added:
        // pacman.6e, then 82s123.7f, which is the order the message names them.
        writer.FileAdd(ScratchWithTrash::dir.Write(std::string("rom/") + name, "new").string(), zip::kBareName);
      }
      ASSERT_TRUE(writer.WriteZip((Scratch() / "zips/pacman.zip").string(), true));
    }
    ScratchWithTrash::dir.Write("out/pacman/pacman.6e", "new");
    ScratchWithTrash::dir.Write("out/pacman/82s123.7f", "new");
    for (const std::string& name : c.replaced) ScratchWithTrash::dir.Write("out/pacman/" + name, "old");
    QPointer<RomZipWindow> form = ShowRomZip(Scratch() / "zips", Scratch() / "out", c.deleteWhenDone);
    ASSERT_NE(form, nullptr);
    DoneCloser closer;
    form->OnUnzipAll();
    EXPECT_EQ(closer.shown, std::vector<std::string>{c.shown});
    // With "Delete when done" the archive itself is the one extra item in the trash.
    EXPECT_EQ(testing::FilesUnder(Trash()).size(), c.replaced.size() + (c.deleteWhenDone ? 1 : 0));
  }
}

// Zip all names the archives of the destination it replaced (their old bytes in
// the trash) in its result, in the interface language; the log keeps English.
TEST_F(FileTaskWindowsTest, ZipAllNamesTheOlderArchivesItSentToTheTrash) {
  // The archives in `older` hold other bytes than Zip all writes, so each is replaced and its old
  // bytes go to the trash; unlike Unzip all, "Done." leads even without "Delete when done".
  struct Case {
    UiLanguage language;
    bool deleteWhenDone;
    std::vector<std::string> older;  // archives of the destination that hold other bytes
    std::string shown;
  } cases[] = {
      {UiLanguage::English,
       false,
       {"pacman.zip"},
       "Done.\n1 archive already in the destination was replaced; the old one is in the trash: pacman.zip"},
      {UiLanguage::French,
       true,
       {"galaga.zip", "pacman.zip"},
       "Opération terminée.\n2 archives déjà dans la destination ont été remplacées ; les anciennes sont dans la "
       "corbeille : galaga.zip, pacman.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    LoadTexts(c.language);
    for (const char* folder : {"roms", "zips", "data"}) fs::remove_all(Scratch() / folder);
    ScratchWithTrash::dir.Write("roms/pacman/pacman.6e", "pacman");
    ScratchWithTrash::dir.Write("roms/galaga/gg1.bin", "galaga");
    fs::create_directories(Scratch() / "zips");
    for (const std::string& name : c.older) ScratchWithTrash::dir.Write("zips/" + name, "older");
    QPointer<RomZipWindow> form = ShowRomZip(Scratch() / "roms", Scratch() / "zips", c.deleteWhenDone);
    ASSERT_NE(form, nullptr);
    DoneCloser closer;
    form->OnZipAll();
    EXPECT_EQ(closer.shown, std::vector<std::string>{c.shown});
    // With "Delete when done" the two source folders join the replaced archives in the trash.
    EXPECT_EQ(testing::FilesUnder(Trash()).size(), c.older.size() + (c.deleteWhenDone ? 2 : 0));
    form->close();
    Settle();
  }
  const std::string log = ShellFixture::dir.Read("Zentrova.log.txt");
  // Only the French case had a second older archive, so finding this English line shows the log
  // stays in English under a French interface.
  EXPECT_NE(log.find("Zip all: galaga.zip held other bytes; the old archive is in the trash"), std::string::npos)
      << log;
}

// From a source folder mounted read-only, Zip all and Unzip all with Delete when
// done name each source with why it stays, in the interface language, and do
// not say "Done"; nothing of the sources is copied to the trash.
TEST_F(FileTaskWindowsTest, FromAReadOnlySourceZipAllAndUnzipAllNameEachSourceAndDoNotSayDone) {
  // The sources are written under "shown" and reached through a read-only bind mount at "source",
  // so deleting them fails while the files themselves stay writable through "shown".
  ScratchWithTrash::dir.Write("shown/roms/pacman/pacman.6e", "pacman");
  fs::create_directories(Scratch() / "shown/zips");
  fs::create_directories(Scratch() / "zips");
  fs::create_directories(Scratch() / "out");
  zip::ZipWriter writer;
  // The pattern adds the files of the rom folder, so the second source archive holds that folder's
  // file.
  writer.FileAdd((Scratch() / "shown/roms/pacman/*.*").string(), zip::kBareName);
  ASSERT_TRUE(writer.WriteZip((Scratch() / "shown/zips/galaga.zip").string(), true)) << writer.LastError();
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path source = Scratch() / "source";
    ASSERT_TRUE(mounts.Bind(Scratch() / "shown", source));
    // Remounting a bind mount with MS_RDONLY makes only that mount point read-only, leaving
    // "shown" writable.
    ASSERT_EQ(::mount(nullptr, source.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    struct Case {
      UiLanguage language;
      bool zip;
      std::string shown;
    } const cases[] = {
        {UiLanguage::English, true,
         "pacman: cannot delete " + (source / "roms/pacman").string() + ": the disk is read-only"},
        {UiLanguage::French, false,
         "galaga.zip: impossible de supprimer " + (source / "zips/galaga.zip").string() +
             " : le disque est en lecture seule"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.shown);
      LoadTexts(c.language);
      QPointer<RomZipWindow> form =
          ShowRomZip(source / (c.zip ? "roms" : "zips"), Scratch() / (c.zip ? "zips" : "out"), true);
      ASSERT_NE(form, nullptr);
      DoneCloser closer;
      if (c.zip) {
        form->OnZipAll();
      } else {
        form->OnUnzipAll();
      }
      // With a source kept, the only message names it with the reason, and "Done." is not said.
      EXPECT_EQ(closer.shown, std::vector<std::string>{c.shown});
      form->close();
      Settle();
    }
    // The check for read-only happens without first copying any source into the trash: no trash
    // folder is even made.
    EXPECT_FALSE(fs::exists(Scratch() / "data/Trash")) << "a trash was made for the sources";
  });
}

// A folder the zip tool refuses is named with the tool's own reason, in the
// interface's language around the tool's words; the activity log keeps English.
TEST_F(FileTaskWindowsTest, ZipAllSaysWhyTheToolRefusedAFolder) {
  // Two files named a.bin at different depths would be stored under one bare name, so the tool
  // refuses the folder; its own English words stay as they are inside the French sentence.
  struct Case {
    UiLanguage language;
    std::string shown;
  } cases[] = {
      {UiLanguage::English,
       "pacman: the zip tool wrote no archive (exit code 1): two files would be stored as a.bin; no archive "
       "written; the folder is kept"},
      {UiLanguage::French,
       "pacman: l'outil zip n'a écrit aucune archive (code de sortie 1) : two files would be stored as a.bin; no "
       "archive written ; le dossier est gardé"},
  };
  ScratchWithTrash::dir.Write("roms/pacman/a.bin", "top");
  ScratchWithTrash::dir.Write("roms/pacman/sub/a.bin", "below");
  fs::create_directories(Scratch() / "zips");
  for (const Case& c : cases) {
    EXPECT_EQ(ZipAllShows(c.language), std::vector<std::string>{c.shown});
    // A refused folder is kept, down to its deeper file.
    EXPECT_EQ(ScratchWithTrash::dir.Read("roms/pacman/sub/a.bin"), "below");
  }
  const std::string log = ShellFixture::dir.Read("Zentrova.log.txt");
  const std::string logged =
      "Zip all: pacman: the zip tool wrote no archive (exit code 1): two files would be "
      "stored as a.bin; no archive written; the folder is kept";
  EXPECT_NE(log.find(logged), std::string::npos) << log;
  // Searching again past the first match proves the log holds the English line twice, once for
  // each language run.
  EXPECT_NE(log.find(logged, log.find(logged) + 1), std::string::npos) << "English under French too";
}

// A zip tool that cannot start is named with the system's reason, both in the
// interface's language; the activity log keeps English.
TEST_F(FileTaskWindowsTest, ZipAllSaysWhyTheToolDidNotStartInTheInterfaceLanguage) {
  // An executable whose interpreter is missing: found, but its start fails.
  const fs::path plico = ShellFixture::dir / "Plico";
  // The tool written at startup is replaced by a script whose interpreter does not exist: the file
  // is found and executable, yet starting it fails with ENOENT.
  fs::remove(plico);
  ShellFixture::dir.Write("Plico", "#!/nonexistent/interpreter\n");
  fs::permissions(plico, fs::perms::owner_all);
  ScratchWithTrash::dir.Write("roms/pacman/pacman.6e", "pacman");
  fs::create_directories(Scratch() / "zips");
  const std::string english = "pacman: the zip tool did not run: cannot start " + plico.string() +
                              ": No such file or directory; the folder is kept";
  struct Case {
    UiLanguage language;
    std::string shown;
  } cases[] = {
      {UiLanguage::English, english},
      {UiLanguage::French, "pacman: l'outil zip n'a pas pu être lancé : impossible de lancer " + plico.string() +
                               " : " + SystemErrorWords(UiLanguage::French, ENOENT) + " ; le dossier est gardé"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZipAllShows(c.language), std::vector<std::string>{c.shown});
    // A tool that never ran leaves its source where it was.
    EXPECT_EQ(ScratchWithTrash::dir.Read("roms/pacman/pacman.6e"), "pacman");
  }
  const std::string log = ShellFixture::dir.Read("Zentrova.log.txt");
  EXPECT_NE(log.find("Zip all: " + english), std::string::npos) << log;
  EXPECT_NE(log.find("Zip all: " + english, log.find("Zip all: " + english) + 1), std::string::npos)
      << "English under French too";
}

// Images names the pictures it replaced also when others failed; a picture it
// could not take is told in the interface's language, and the activity log
// keeps it in English.
TEST_F(FileTaskWindowsTest, ImagesNameWhatTheyReplacedWhenSomePicturesFailed) {
  // One picture is a named pipe, so it is refused as not a regular file; the other replaces a
  // differing picture in the destination, and both facts share one message.
  struct Case {
    UiLanguage language;
    std::string shown;
  } cases[] = {
      {UiLanguage::English,
       "Not a regular file, left where it is: pacman.png\n1 picture already in the destination was replaced; the old "
       "one is in the trash (galaga.png)."},
      {UiLanguage::French,
       "Pas un fichier ordinaire, laissé où il est : pacman.png\n1 image déjà dans la destination a été remplacée ; "
       "l'ancienne est dans la corbeille (galaga.png)."},
  };
  for (const Case& c : cases) {
    for (const char* folder : {"snap", "dest", "data"}) fs::remove_all(Scratch() / folder);
    ScratchWithTrash::dir.Write("roms/pacman.zip", "rom");
    ScratchWithTrash::dir.Write("roms/galaga.zip", "rom");
    // The source spelling differs in case from the rom name, yet the picture lands in the
    // destination under the rom's lower-case name.
    ScratchWithTrash::dir.Write("snap/GalAga.PNG", "new galaga");
    // A named pipe at the picture's name, which the copy must leave in place rather than read.
    ASSERT_EQ(::mkfifo((Scratch() / "snap/pacman.png").c_str(), 0644), 0);
    ScratchWithTrash::dir.Write("dest/galaga.png", "old galaga");
    EXPECT_EQ(ImagesCopyShows(c.language), std::vector<std::string>{c.shown});
    EXPECT_EQ(testing::FilesUnder(Scratch() / "dest"),
              (std::map<std::string, std::string>{{"galaga.png", "new galaga"}}));
    // The replaced picture's old bytes are found under the trash's "files" folder.
    EXPECT_EQ(ScratchWithTrash::dir.Read("data/Trash/files/galaga.png"), "old galaga");
  }
  const std::string log = ShellFixture::dir.Read("Zentrova.log.txt");
  const std::string logged = "Images: Not a regular file, left where it is: pacman.png";
  EXPECT_NE(log.find(logged), std::string::npos);
  EXPECT_NE(log.find(logged, log.find(logged) + 1), std::string::npos) << "English under French too";
}

// What the file layer could not do with a picture (a folder stands at its
// name) is told in the interface's language; the log keeps it in English.
TEST_F(FileTaskWindowsTest, ImagesWordAFolderAtAPicturesNameInTheInterfaceLanguage) {
  // A folder stands at the destination's picture name; the message names the source by its own
  // spelling and the target by the lower-case rom name.
  const std::string target = (Scratch() / "dest" / "pacman.png").string();
  struct Case {
    UiLanguage language;
    std::string shown;
  } cases[] = {
      {UiLanguage::English, "PACMAN.PNG: cannot replace " + target + ": a folder stands there"},
      {UiLanguage::French, "PACMAN.PNG : impossible de remplacer " + target + " : un dossier s'y trouve"},
  };
  for (const Case& c : cases) {
    for (const char* folder : {"snap", "dest", "roms"}) fs::remove_all(Scratch() / folder);
    ScratchWithTrash::dir.Write("roms/pacman.zip", "rom");
    ScratchWithTrash::dir.Write("snap/PACMAN.PNG", "picture");
    ScratchWithTrash::dir.Write("dest/pacman.png/inside.txt", "the user's");
    EXPECT_EQ(ImagesCopyShows(c.language), std::vector<std::string>{c.shown});
    // The folder standing there keeps what it held.
    EXPECT_EQ(ScratchWithTrash::dir.Read("dest/pacman.png/inside.txt"), "the user's");
  }
  const std::string log = ShellFixture::dir.Read("Zentrova.log.txt");
  const std::string logged = "Images: PACMAN.PNG: cannot replace " + target + ": a folder stands there";
  EXPECT_NE(log.find(logged), std::string::npos) << log;
  EXPECT_NE(log.find(logged, log.find(logged) + 1), std::string::npos) << "English under French too";
}

// A second spelling of a picture's name (GalAga.PNG beside galaga.png) stays in
// the folder, and the end message names it in the interface's language, for
// the lower-case rom names of a rom folder too.
TEST_F(FileTaskWindowsTest, ImagesNameTheSecondSpellingOfAPictureTheyLeft) {
  // Two spellings of one picture name sit in the source: only the lower-case one is copied, and
  // the other stays and is named after "Done.".
  struct Case {
    UiLanguage language;
    std::string shown;
  } cases[] = {
      {UiLanguage::English,
       "Done.\n1 picture was left where it is (GalAga.PNG): another picture of that name, case aside, was taken."},
      {UiLanguage::French,
       "Opération terminée.\n1 image est restée où elle était (GalAga.PNG) : une autre image du même nom, à la casse "
       "près, a été prise."},
  };
  for (const Case& c : cases) {
    for (const char* folder : {"roms", "snap", "dest"}) fs::remove_all(Scratch() / folder);
    ScratchWithTrash::dir.Write("roms/galaga.zip", "rom");
    ScratchWithTrash::dir.Write("snap/galaga.png", "the lower one");
    ScratchWithTrash::dir.Write("snap/GalAga.PNG", "the mixed one");
    fs::create_directories(Scratch() / "dest");
    EXPECT_EQ(ImagesCopyShows(c.language), std::vector<std::string>{c.shown});
    EXPECT_EQ(testing::FilesUnder(Scratch() / "dest"),
              (std::map<std::string, std::string>{{"galaga.png", "the lower one"}}));
    EXPECT_EQ(ScratchWithTrash::dir.Read("snap/GalAga.PNG"), "the mixed one");
  }
}

// Roms come from a zip file and a subfolder of "roms" alike; one picture is matched across case,
// the other is found inside a zip of the source because "fromPacksCheck" is checked.
TEST_F(FileTaskWindowsTest, ArtworkWindowCopiesFromAFolderAndASnapPackForTheRomsOfAFolder) {
  ScratchWithTrash::dir.Write("roms/pacman.zip", "rom");
  ScratchWithTrash::dir.Write("roms/mslug/rom.bin", "rom");
  ScratchWithTrash::dir.Write("snap/PacMan.png", "pac");
  ScratchWithTrash::dir.Write("pack/mslug.png", "mslug");
  fs::create_directories(Scratch() / "dest");
  {
    zip::ZipWriter writer;
    writer.FileAdd((Scratch() / "pack/mslug.png").string(), zip::kBareName);
    ASSERT_TRUE(writer.WriteZip((Scratch() / "snap/snap.zip").string(), true));
  }
  // The shell's temp folder is set to the scratch root first; an empty string back is what the
  // test takes as success.
  ASSERT_EQ(shell->folder.InitTempFolder(Scratch()), "");

  QPointer<ArtworkWindow> form = ShowImagesForRomFolder(0);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->CurrentPage(), 1);
  // A rom's name drops the ".zip" of an archive and is the bare name of a folder.
  EXPECT_EQ(form->RomList(), (std::vector<std::string>{"pacman", "mslug"}));
  EXPECT_EQ(Find<QLabel>(form, "summaryLabel")->text(), "Only images of the 2 listed roms will be copied.");
  Find<QComboBox>(form, "kindCombo")->setCurrentIndex(1);
  Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "snap").string()));
  Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "dest").string()));
  Find<ImageControl>(form, "fromPacksCheck")->SetCheck(PictureCheck::Checked);
  {
    DoneCloser closer;
    form->OnRunTask();
    EXPECT_EQ(closer.shown, std::vector<std::string>{"Done."});
  }
  EXPECT_EQ(testing::FilesUnder(Scratch() / "dest"),
            (std::map<std::string, std::string>{{"pacman.png", "pac"}, {"mslug.png", "mslug"}}));
  form->close();
  Settle();
  // The source folder is saved under a key built from a number, with a trailing slash.
  EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kArtworkWindowSourceFolder, 2)),
            (Scratch() / "snap").string() + "/");
  EXPECT_EQ(Setting(settings_keys::kArtworkWindowLastFolder), (Scratch() / "roms").string());
}

// The delete task removes source pictures no listed rom names, but asks first with their count; a
// No leaves them, a Yes sends them to the trash.
TEST_F(FileTaskWindowsTest, ArtworkDeleteAsksWithTheCountFirst) {
  ScratchWithTrash::dir.Write("roms/Galaga/rom.bin", "rom");
  ScratchWithTrash::dir.Write("snap/galaga.png", "g");
  ScratchWithTrash::dir.Write("snap/dkong.png", "d");
  QPointer<ArtworkWindow> form = ShowImagesForRomFolder(1);
  ASSERT_NE(form, nullptr);
  Find<QComboBox>(form, "kindCombo")->setCurrentIndex(1);
  Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "snap").string()));
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    MessageBoxAnswerer answerer([answer](const MessageRequest&) { return answer; });
    DoneCloser closer;
    form->OnRunTask();
    ASSERT_EQ(answerer.asked().size(), 1u);
    // The question starts with the count: only the unlisted picture is to go.
    EXPECT_EQ(answerer.asked()[0].text.left(2), "1 ");
    EXPECT_EQ(fs::exists(Scratch() / "snap/dkong.png"), answer == MsgAnswer::No);
  }
  // The rom folder's name is capitalised, yet its picture is kept.
  EXPECT_TRUE(fs::exists(Scratch() / "snap/galaga.png"));  // "Galaga" lists it, whatever the case
  EXPECT_EQ(ScratchWithTrash::dir.Read("data/Trash/files/dkong.png"), "d");
}

TEST_F(FileTaskWindowsTest, CopyTaskFromAListFileCopiesTheMatchesAndOpensItsLog) {
  // A list with CRLF line ends: a name with extension, a relative path that leaves the folder, and
  // a name in upper case.
  ScratchWithTrash::dir.Write("list.ini", "pacman.zip\r\n../escape\r\nGALAGA\r\n");
  ScratchWithTrash::dir.Write("source/PacMan.zip", "pac");
  ScratchWithTrash::dir.Write("source/galaga.zip", "gal");
  ScratchWithTrash::dir.Write("escape.zip", "outside");
  // The compare folder holds one subfolder per rom, matched against the list.
  fs::create_directories(Scratch() / "compare/pacman");
  fs::create_directories(Scratch() / "compare/galaga");
  fs::create_directories(Scratch() / "dest");

  QPointer<CopyTaskWindow> form = Show<CopyTaskWindow>(given_names::kCopyTaskWindow);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Copy tasks");
  EXPECT_EQ(Find<QLineEdit>(form, "romExtText")->text(), "zip");
  // The compare list's option 5 is the one checked when the window opens; option 3 is chosen
  // below.
  EXPECT_TRUE(Find<QRadioButton>(form, "listOption5")->isChecked());
  Find<QLineEdit>(form, "listText0")->setText(QString::fromStdString((Scratch() / "list.ini").string()));
  Find<QRadioButton>(form, "listOption3")->setChecked(true);
  Find<QLineEdit>(form, "listText3")->setText(QString::fromStdString((Scratch() / "compare").string()));
  Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "source").string()));
  Find<QLineEdit>(form, "sourceExtText")->setText("zip");
  Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "dest").string()));

  // Records the paths the window asks to open, opening nothing.
  ShellOpenCapture opened;
  DoneCloser closer;
  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Yes; });
  form->OnGo();
  ASSERT_GE(answerer.asked().size(), 1u);
  // The run starts only once this question is answered Yes.
  EXPECT_EQ(answerer.asked()[0].title, "Start processing ?");
  EXPECT_EQ(answerer.asked()[0].text.toStdString(),
            "If the roms listed in the file \r\nlist.ini\r\nmatch with the subfolders in the folder\r\ncompare\r\n"
            "then the files from source path\r\nwill be copied into destination path.");
  EXPECT_EQ(ScratchWithTrash::dir.Read("dest/pacman.zip"), "pac");
  EXPECT_EQ(ScratchWithTrash::dir.Read("dest/galaga.zip"), "gal");
  // The escaping name is refused before any copy, so the file outside the source is never reached.
  EXPECT_FALSE(fs::exists(Scratch() / "dest/escape.zip"));
  const fs::path log = ShellFixture::dir / "Zentrova.CopyTasks.LOG.txt";
  EXPECT_EQ(opened.opened(), std::vector<std::string>{log.string()});
  std::string text = ShellFixture::dir.Read("Zentrova.CopyTasks.LOG.txt");
  // The copy task log starts with "START - " and uses CRLF line ends.
  EXPECT_EQ(text.rfind("START - ", 0), 0u);
  EXPECT_NE(text.find("\r\n2 roms found\r\n  REFUSED ../escape : not a plain file name, nothing done\r\n"),
            std::string::npos)
      << text;
  // The copy reads the source under its own spelling and writes the destination under the listed
  // name in lower case.
  EXPECT_NE(text.find("   COPY " + (Scratch() / "source/PacMan.zip").string()), std::string::npos);
  // The refused line is a failure: it is listed, not answered with "Done".
  EXPECT_EQ(closer.shown, std::vector<std::string>{"../escape: not a plain file name"});

  form->close();
  Settle();
  // The compare list option is saved as its number.
  EXPECT_EQ(Setting(settings_keys::kCopyTaskCompareList), "3");
  EXPECT_EQ(Setting(settings_keys::kCopyTaskSourceExtension), "zip");
}

// Each case leaves one box empty or pointing nowhere; the refusal names that box, is asked as a
// warning, and stops the run before the copy task log is begun.
TEST_F(FileTaskWindowsTest, CopyTaskNamesTheBoxThatStopsIt) {
  ScratchWithTrash::dir.Write("list.ini", "pacman\r\n");
  fs::create_directories(Scratch() / "source");
  fs::create_directories(Scratch() / "dest");
  QPointer<CopyTaskWindow> form = Show<CopyTaskWindow>(given_names::kCopyTaskWindow);
  ASSERT_NE(form, nullptr);
  Find<QRadioButton>(form, "listOption0")->setChecked(true);
  Find<QRadioButton>(form, "listOption5")->setChecked(true);
  struct Case {
    const char* box;
    std::string text;
    std::string message;
  } cases[] = {
      {"listText0", "", "List of roms: no file is given."},
      {"listText5", (Scratch() / "gone.ini").string(),
       "Compare list: the file " + (Scratch() / "gone.ini").string() + " does not exist."},
      {"destinationText", " ", "Destination folder: no folder is given."},
      {"sourceText", (Scratch() / "gone").string(),
       "Source files folder: the folder " + (Scratch() / "gone").string() + " does not exist."},
  };
  const char* boxes[] = {"listText0", "listText5", "destinationText", "sourceText"};
  for (const Case& c : cases) {
    // Every box is emptied and the valid ones filled again, so only `c.box` differs from a
    // runnable setup.
    for (const char* box : boxes) Find<QLineEdit>(form, box)->setText("");
    Find<QLineEdit>(form, "listText0")->setText(QString::fromStdString((Scratch() / "list.ini").string()));
    Find<QLineEdit>(form, "listText5")->setText(QString::fromStdString((Scratch() / "list.ini").string()));
    Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "source").string()));
    Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "dest").string()));
    Find<QLineEdit>(form, c.box)->setText(QString::fromStdString(c.text));
    MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::No; });
    form->OnGo();
    ASSERT_EQ(answerer.asked().size(), 1u) << c.box;
    EXPECT_EQ(answerer.asked()[0].text.toStdString(), c.message);
    EXPECT_EQ(answerer.asked()[0].icon, MsgIcon::Warning);
  }
  // No case reached the run, so no copy task log was written.
  EXPECT_FALSE(fs::exists(ShellFixture::dir / "Zentrova.CopyTasks.LOG.txt"));
}

TEST_F(FileTaskWindowsTest, ACancelledCopyTaskLogsItOpensTheLogAndSaysDone) {
  ScratchWithTrash::dir.Write("list.ini", "pacman\r\ngalaga\r\n");
  ScratchWithTrash::dir.Write("source/pacman", "pac");
  fs::create_directories(Scratch() / "dest");
  QPointer<CopyTaskWindow> form = Show<CopyTaskWindow>(given_names::kCopyTaskWindow);
  ASSERT_NE(form, nullptr);
  for (const char* box : {"listText0", "listText5"}) {
    Find<QLineEdit>(form, box)->setText(QString::fromStdString((Scratch() / "list.ini").string()));
  }
  Find<QRadioButton>(form, "listOption0")->setChecked(true);
  Find<QRadioButton>(form, "listOption5")->setChecked(true);
  Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString((Scratch() / "source").string()));
  // An empty extension lets the extension-less source file match the listed name.
  Find<QLineEdit>(form, "sourceExtText")->setText("");
  Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString((Scratch() / "dest").string()));

  // The user presses the progress window's Cancel as soon as the run gives it a turn.
  QTimer cancel;
  // A zero-interval timer fires at the first turn the run gives the event loop, setting the
  // shell's cancel flag as the progress window's Cancel would.
  cancel.setInterval(0);
  QObject::connect(&cancel, &QTimer::timeout, [this] { shell->progress.CancelRequested = true; });
  cancel.start();
  ShellOpenCapture opened;
  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Yes; });
  form->OnGo();
  cancel.stop();
  const fs::path log = ShellFixture::dir / "Zentrova.CopyTasks.LOG.txt";
  EXPECT_NE(ShellFixture::dir.Read("Zentrova.CopyTasks.LOG.txt").find("\r\nCANCELED BY USER.\r\n"), std::string::npos);
  EXPECT_EQ(opened.opened(), std::vector<std::string>{log.string()});
  // The first question is the start confirmation; the second is the "Done" said even after a
  // cancel.
  ASSERT_EQ(answerer.asked().size(), 2u);
  EXPECT_EQ(answerer.asked()[1].text, "Done");
}

// An empty database is said once: no second "no rom available" after it.
TEST_F(FileTaskWindowsTest, ImagesWithAnEmptyDatabaseSayItOnce) {
  // With the folder unchecked the list comes from the database, which is empty here.
  auto* form = Show<ArtworkWindow>(given_names::kArtworkWindow);
  ASSERT_NE(form, nullptr);
  Find<ImageControl>(form, "useFolderCheck")->SetCheck(PictureCheck::Unchecked);
  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
  DoneCloser closer;
  form->OnPrepareTask(0);
  // One message box and no result message: the empty database is told once, and the window stays
  // on its first page.
  ASSERT_EQ(answerer.asked().size(), 1u);
  EXPECT_TRUE(answerer.asked()[0].text.startsWith("No rom in the database")) << answerer.asked()[0].text.toStdString();
  EXPECT_TRUE(closer.shown.empty());
  EXPECT_EQ(form->CurrentPage(), 0);
}

TEST_F(FileTaskWindowsTest, ImagesNameTheMissingFolder) {
  fs::create_directories(Scratch() / "snap");
  ScratchWithTrash::dir.Write("roms/pacman.zip", "rom");
  QPointer<ArtworkWindow> form = ShowImagesForRomFolder(0);
  ASSERT_NE(form, nullptr);
  struct Case {
    int kind;
    std::string source, destination, message;
  } cases[] = {
      {-1, (Scratch() / "snap").string(), (Scratch() / "snap").string(), "Images : no kind is chosen."},
      {1, "", (Scratch() / "snap").string(), "Images source folder: no folder is given."},
      {1, (Scratch() / "snap").string(), (Scratch() / "gone").string(),
       "Images destination folder: the folder " + (Scratch() / "gone").string() + " does not exist."},
  };
  for (const Case& c : cases) {
    Find<QComboBox>(form, "kindCombo")->setCurrentIndex(c.kind);
    Find<QLineEdit>(form, "sourceText")->setText(QString::fromStdString(c.source));
    Find<QLineEdit>(form, "destinationText")->setText(QString::fromStdString(c.destination));
    MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
    form->OnRunTask();
    ASSERT_EQ(answerer.asked().size(), 1u) << c.message;
    EXPECT_EQ(answerer.asked()[0].text.toStdString(), c.message);
  }
}

// The refusals follow the interface language.
TEST_F(FileTaskWindowsTest, RefusalsSpeakFrenchInAFrenchInterface) {
  // French texts are loaded before either window is shown.
  LoadTexts(UiLanguage::French);
  fs::create_directories(Scratch() / "snap");
  ScratchWithTrash::dir.Write("roms/pacman.zip", "rom");
  const std::string gone = (Scratch() / "gone").string();
  QPointer<RomZipWindow> zip = Show<RomZipWindow>(given_names::kRomZipWindow);
  ASSERT_NE(zip, nullptr);
  Find<QLineEdit>(zip, "sourceText")->setText(QString::fromStdString(gone));
  {
    DoneCloser closer;
    zip->OnZipAll();
    EXPECT_EQ(closer.shown, std::vector<std::string>{"Chemin source : le dossier " + gone + " n'existe pas."});
  }
  QPointer<ArtworkWindow> images = ShowImagesForRomFolder(0);
  ASSERT_NE(images, nullptr);
  struct Case {
    int kind;
    std::string source, message;
  } cases[] = {
      {-1, (Scratch() / "snap").string(), "Images : aucun type n'est choisi."},
      {1, "", "Dossier source des images : aucun dossier n'est indiqué."},
  };
  for (const Case& c : cases) {
    Find<QComboBox>(images, "kindCombo")->setCurrentIndex(c.kind);
    Find<QLineEdit>(images, "sourceText")->setText(QString::fromStdString(c.source));
    Find<QLineEdit>(images, "destinationText")->setText(QString::fromStdString((Scratch() / "snap").string()));
    MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
    images->OnRunTask();
    ASSERT_EQ(answerer.asked().size(), 1u) << c.message;
    EXPECT_EQ(answerer.asked()[0].text.toStdString(), c.message);
  }
}

}  // namespace
}  // namespace zentrova
