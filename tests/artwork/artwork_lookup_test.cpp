/*
 * Checks how FindArtwork looks for a picture of one artwork kind. It tries the rom's name and then
 * the parent's, first as files in the art folder and then as entries of the kind's archive,
 * ignoring letter case. Pictures taken from the archive are unpacked into a subfolder of the
 * temporary folder named after the kind. The fixture builds the art and temporary folders, writes
 * archives with ZipWriter, and runs every lookup through one UnzipService while recording its
 * progress percentages. Later tests cover snapshot folders, skipped FIFOs and folders, stale
 * unpacked files, damaged archives, folder settings, kind names, the missing-picture hint and page
 * layout.
 */
#include "artwork/artwork_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error_reporter.h"
#include "platform/progress.h"
#include "settings/image_kinds.h"
#include "settings/settings_store.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

// Dereferenced without a check, so these helpers rely on "Titles" and "Snap" being known kinds;
// for an unknown word FindArtworkKind returns nullptr (see ArtworkKinds below).
const ArtworkKind& Titles() { return *FindArtworkKind("Titles"); }
const ArtworkKind& Snap() { return *FindArtworkKind("Snap"); }

// An artwork folder and the run's temporary folder; archives are written with
// the zip tool's writer from files named as their entries.
class ArtworkLookupTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared. unzip is declared after dir, errors and
  // progress, so those already exist when it takes them; moving unzip above them would hand it
  // unbuilt objects.
  ArtworkLookupTest() : unzip(dir.path(), progress, &errors) { std::filesystem::create_directories(dir / "temp"); }

  // Writes `archive` (inside the art folder) holding one entry per name, each
  // holding "<name> in <archive>".
  void Archive(const std::string& archive, const std::vector<std::string>& entries) {
    // Created here because some tests call Archive without FreshFolders, and the zip writer needs
    // the folder to exist.
    std::filesystem::create_directories(dir / "art");
    testing::TempDir sources;
    zip::ZipWriter zip;
    for (const std::string& name : entries) {
      sources.Write(name, name + " in " + archive);
      zip.FileAdd((sources / name).string(), zip::kBareName);
    }
    // An ASSERT inside a helper only returns from Archive. The calling test keeps running, and its
    // later expectations fail instead.
    ASSERT_TRUE(zip.WriteZip((dir / "art" / archive).string(), true)) << zip.LastError();
  }
  // Empties the art and temporary folders, then writes `files` into the art
  // folder, each holding its own name.
  void FreshFolders(const std::vector<std::string>& files) {
    // The temporary folder is emptied as well, so a picture unpacked for an earlier case cannot
    // answer this one.
    std::filesystem::remove_all(dir / "art");
    std::filesystem::remove_all(dir / "temp");
    std::filesystem::create_directories(dir / "temp");
    std::filesystem::create_directories(dir / "art");
    // Each file holds its own name, so Content shows which candidate was picked.
    for (const std::string& file : files) dir.Write("art/" + file, file);
  }
  ArtworkFound Find(const std::string& rom, const std::string& parent, const ArtworkKind& kind = Titles()) {
    ArtworkLookup lookup;
    lookup.rom = rom;
    lookup.parent = parent;
    lookup.kind = &kind;
    // Folders end in a slash, the same form SheetArtworkFolder returns ("/art/snap/").
    lookup.folder = {(dir / "art").string() + "/", (dir / "art").string() + "/"};
    lookup.tempFolder = (dir / "temp").string() + "/";
    // Each progress percentage is recorded; AnArchiveNamedInLowerCaseIsFound checks the sequence.
    return FindArtwork(lookup, unzip, [this](int percent) { steps.push_back(percent); });
  }
  // An unreadable path gives "(no file)" rather than an empty string, so a wrong path never
  // matches an expected content.
  std::string Content(const ArtworkFound& found) const {
    auto bytes = platform::ReadFileBytes(found.path);
    return bytes ? *bytes : std::string("(no file)");
  }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};  // an archive written over goes here
  // The callback does nothing. Only ErrorCount is read, to show that a missing picture is not
  // reported as an error.
  ErrorReporter errors{dir / "Zentrova.log.txt", [](const std::filesystem::path&) {}};
  Progress progress;
  UnzipService unzip;
  std::vector<int> steps;
};

TEST_F(ArtworkLookupTest, RomThenParentInTheFolderThenInTheArchive) {
  struct Case {
    const char* why;
    std::vector<std::string> files;    // in the art folder
    std::vector<std::string> entries;  // of Titles.zip; none: no archive
    const char* rom;
    const char* parent;
    ArtworkSource source;
    const char* content;
  };
  // Folder files rank above archive entries, and at each level the rom ranks above the parent. In
  // the first case galforcej.png is both in the folder and in the archive, and the folder copy
  // wins. An empty parent must not match a file named ".png". A rom name containing "../" finds
  // nothing. An unpacked entry keeps its own spelling.
  const Case cases[] = {
      {"rom and parent in the folder",
       {"galforcej.png", "galforce.png"},
       {"galforcej.png"},
       "galforcej",
       "galforce",
       ArtworkSource::RomFile,
       "galforcej.png"},
      {"only the parent in the folder",
       {"galforce.png"},
       {"galforcej.png"},
       "galforcej",
       "galforce",
       ArtworkSource::ParentFile,
       "galforce.png"},
      {"the rom's entry in the archive",
       {},
       {"galforce.png", "galforcej.png"},
       "galforcej",
       "galforce",
       ArtworkSource::RomInArchive,
       "galforcej.png in Titles.zip"},
      {"only the parent's entry",
       {},
       {"galforce.png"},
       "galforcej",
       "galforce",
       ArtworkSource::ParentInArchive,
       "galforce.png in Titles.zip"},
      {"an archive without either entry", {}, {"other.png"}, "galforcej", "galforce", ArtworkSource::None, ""},
      {"nothing anywhere", {}, {}, "galforcej", "galforce", ArtworkSource::None, ""},
      {"no parent: a file named .png is no parent's picture",
       {".png"},
       {".png"},
       "mazerun",
       "",
       ArtworkSource::None,
       ""},
      {"a rom name that would leave the folder", {}, {}, "../art/galforce", "", ArtworkSource::None, ""},
      {"the entry's own spelling",
       {},
       {"GalForce.PNG"},
       "galforce",
       "",
       ArtworkSource::RomInArchive,
       "GalForce.PNG in Titles.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FreshFolders(c.files);
    // An empty entry list writes no archive at all, which is a different case from an archive
    // lacking the entry.
    if (!c.entries.empty()) Archive("Titles.zip", c.entries);
    ArtworkFound found = Find(c.rom, c.parent);
    EXPECT_EQ(found.source, c.source);
    if (c.source == ArtworkSource::None) {
      EXPECT_EQ(found.path, "");
    } else {
      EXPECT_EQ(Content(found), c.content);
    }
    // Unpacked pictures go into the temporary folder under the kind's word in lower case
    // ("temp/titles").
    if (c.source == ArtworkSource::RomInArchive || c.source == ArtworkSource::ParentInArchive) {
      EXPECT_EQ(std::filesystem::path(found.path).parent_path(), dir / "temp/titles");
    }
  }
  EXPECT_EQ(errors.ErrorCount(), 0);
}

TEST_F(ArtworkLookupTest, PicturesAreFoundWithoutRegardToCase) {
  struct Case {
    const char* why;
    std::vector<std::string> files;    // in the art folder
    std::vector<std::string> entries;  // of the archive
    const char* archive;
    ArtworkSource source;
    const char* content;
  };
  // The archive's own name differs in case too ("titles.zip", "TITLES.ZIP") and is still found for
  // the Titles kind.
  const Case cases[] = {
      {"the rom's picture in capitals", {"GALFORCEJ.PNG"}, {}, "", ArtworkSource::RomFile, "GALFORCEJ.PNG"},
      {"the parent's picture in mixed case", {"GalForce.Png"}, {}, "", ArtworkSource::ParentFile, "GalForce.Png"},
      {"the rom's entry in capitals, archive in lower case",
       {},
       {"GALFORCEJ.PNG"},
       "titles.zip",
       ArtworkSource::RomInArchive,
       "GALFORCEJ.PNG in titles.zip"},
      {"the parent's entry in mixed case",
       {},
       {"GalForce.png"},
       "TITLES.ZIP",
       ArtworkSource::ParentInArchive,
       "GalForce.png in TITLES.ZIP"},
      {"the rom's picture wins over the parent's whatever their case",
       {"GalForce.png", "galforceJ.png"},
       {},
       "",
       ArtworkSource::RomFile,
       "galforceJ.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FreshFolders(c.files);
    if (!c.entries.empty()) Archive(c.archive, c.entries);
    ArtworkFound found = Find("galforcej", "galforce");
    EXPECT_EQ(found.source, c.source);
    EXPECT_EQ(Content(found), c.content);
  }
  EXPECT_EQ(errors.ErrorCount(), 0);
}

// MAME keeps its own snapshots as "<rom>/0000.png", "<rom>/0001.png", ... in its
// snapshot folder.
TEST_F(ArtworkLookupTest, MameSnapshotFoldersGiveTheirFirstPicture) {
  struct Case {
    const char* why;
    std::vector<std::string> files;  // in the art folder
    ArtworkSource source;
    const char* content;
  };
  // A snapshot name must be exactly four digits followed by .png or .jpg. The lowest number wins,
  // so 0001.jpg beats 0002.png and 0010.png, and for the same number .png comes before .jpg.
  // "0000.png/x" is a folder named 0000.png holding x, so it is no picture.
  const Case cases[] = {
      {"the rom's own picture wins", {"galforcej.png", "galforcej/0000.png"}, ArtworkSource::RomFile, "galforcej.png"},
      {"the lowest number",
       {"galforcej/0002.png", "galforcej/0010.png", "galforcej/0001.jpg"},
       ArtworkSource::RomFile,
       "galforcej/0001.jpg"},
      {".png before .jpg of the same number",
       {"galforcej/0003.jpg", "galforcej/0003.png"},
       ArtworkSource::RomFile,
       "galforcej/0003.png"},
      {"names in any case", {"GalForceJ/0000.PNG"}, ArtworkSource::RomFile, "GalForceJ/0000.PNG"},
      {"the rom's snapshot before the parent's picture",
       {"galforce.png", "galforcej/0005.png"},
       ArtworkSource::RomFile,
       "galforcej/0005.png"},
      {"the parent's snapshot", {"galforce/0000.png"}, ArtworkSource::ParentFile, "galforce/0000.png"},
      {"other names in the folder are no snapshots",
       {"galforcej/snap.png", "galforcej/00001.png", "galforcej/000a.png", "galforcej/0000.gif",
        "galforcej/0000.png/x"},
       ArtworkSource::None,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FreshFolders(c.files);
    ArtworkFound found = Find("galforcej", "galforce", Snap());
    EXPECT_EQ(found.source, c.source);
    // When nothing is found there is no file to read, so the path is compared with "" instead.
    EXPECT_EQ(found.source == ArtworkSource::None ? found.path : Content(found), c.content);
  }
}

// Only regular files are pictures: a FIFO (its reader would wait for ever) or a
// folder of a picture's name, in any case, is passed over for the real file.
TEST_F(ArtworkLookupTest, FifosAndFoldersNamedAsPicturesArePassedOver) {
  auto fifo = [this](const std::string& name) { ASSERT_EQ(::mkfifo((dir / "art" / name).c_str(), 0600), 0); };
  // The two FIFOs have lower numbers than 0004.png and would rank first, so finding 0004.png shows
  // they were skipped.
  FreshFolders({"galforcej/0004.png"});
  fifo("galforcej/0001.jpg");
  fifo("galforcej/0000.PNG");
  ArtworkFound found = Find("galforcej", "", Snap());
  EXPECT_EQ(found.source, ArtworkSource::RomFile);
  EXPECT_EQ(found.path, (dir / "art/galforcej/0004.png").string());

  // A FIFO galforcej.png sits beside the regular file GALFORCEJ.png, and a folder GalForce.png
  // beside galforce.PNG. In each pair only the regular file is returned.
  FreshFolders({"GALFORCEJ.png", "galforce.PNG"});
  fifo("galforcej.png");
  std::filesystem::create_directories(dir / "art/GalForce.png");
  EXPECT_EQ(Find("galforcej", "", Snap()).path, (dir / "art/GALFORCEJ.png").string());
  EXPECT_EQ(Find("", "galforce", Snap()).path, (dir / "art/galforce.PNG").string());

  FreshFolders({});
  // A folder named Snap.zip sits beside the real archive snap.zip, and only the file is opened.
  std::filesystem::create_directories(dir / "art/Snap.zip");
  Archive("snap.zip", {"galforce.png"});
  EXPECT_EQ(Content(Find("galforce", "", Snap())), "galforce.png in snap.zip");
}

TEST_F(ArtworkLookupTest, AnArchiveNamedInLowerCaseIsFound) {
  Archive("snap.zip", {"galforce.png"});
  ArtworkFound found = Find("galforce", "", Snap());
  EXPECT_EQ(found.source, ArtworkSource::RomInArchive);
  EXPECT_EQ(Content(found), "galforce.png in snap.zip");
  EXPECT_EQ(std::filesystem::path(found.path).parent_path(), dir / "temp/snap");
  // One lookup that unpacks from an archive reports exactly 20 and then 30.
  EXPECT_EQ(steps, (std::vector<int>{20, 30}));
}

TEST_F(ArtworkLookupTest, AnEarlierExtractionIsNeverTakenForThisOne) {
  // A snap of galforce taken out earlier lies in the temporary folder.
  Archive("Snap.zip", {"galforce.png"});
  ASSERT_EQ(Find("galforce", "", Snap()).source, ArtworkSource::RomInArchive);
  // The titles archive has no galforce picture: the snap is not shown as its title.
  Archive("Titles.zip", {"other.png"});
  // No FreshFolders runs between these lookups, so the galforce snap unpacked above is still on
  // disk. A titles lookup must not return it.
  EXPECT_EQ(Find("galforce", "").source, ArtworkSource::None);
  // A title taken out for galforce, then the archive changes: the leftover is not shown.
  Archive("Titles.zip", {"galforce.png"});
  ASSERT_EQ(Find("galforce", "").source, ArtworkSource::RomInArchive);
  // Titles.zip is rewritten without galforce while temp/titles/galforce.png remains; that leftover
  // file must not be returned for the rom or for a clone's parent.
  Archive("Titles.zip", {"galforceu.png"});
  EXPECT_EQ(Find("galforce", "").source, ArtworkSource::None);
  EXPECT_EQ(Find("galforcej", "galforce").source, ArtworkSource::None) << "nor as a clone's parent picture";
}

TEST_F(ArtworkLookupTest, ADamagedArchiveIsNothingFoundAndNoRunTimeError) {
  dir.Write("art/Titles.zip", "PK\x05\x06 not much of an archive");
  EXPECT_EQ(Find("galforce", "galforcep").source, ArtworkSource::None);
  // The failure is recorded on the unzip service's ReaderErrors, not counted by the ErrorReporter.
  EXPECT_FALSE(unzip.ReaderErrors.empty());
  EXPECT_EQ(errors.ErrorCount(), 0);
}

TEST_F(ArtworkLookupTest, WithoutATemporaryFolderTheArchiveIsNotOpened) {
  Archive("Titles.zip", {"galforce.png"});
  ArtworkLookup lookup;
  lookup.rom = "galforce";
  lookup.kind = &Titles();
  lookup.folder = {(dir / "art").string() + "/", ""};
  EXPECT_EQ(FindArtwork(lookup, unzip, {}).source, ArtworkSource::None);
  // Neither the entry nor a "titles" unpack folder appears in the test folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "galforce.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "titles"));
}

TEST(ArtworkFolder, FromTheKindsSettingOrTheProgramFolder) {
  testing::TempDir dir;
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  // A trailing backslash becomes a slash ("/art/titles\\" gives "/art/titles/"), and a slash is
  // added when there is none. The value "-1" counts as unset, just like a missing key: the program
  // folder is used and the returned setting is "".
  settings.WriteSetting(kImageKinds[kTitlesKind].folderKey, "/art/titles\\");
  settings.WriteSetting(kImageKinds[kSnapKind].folderKey, "/art/snap");
  settings.WriteSetting(kImageKinds[kFlyersKind].folderKey, "-1");
  struct Case {
    const char* kind;
    std::string path;
    std::string setting;
  } cases[] = {
      {"Titles", "/art/titles/", "/art/titles\\"},
      {"Snap", "/art/snap/", "/art/snap"},
      {"Flyers", "/program/", ""},
      {"Cpanel", "/program/", ""},
  };
  for (const Case& c : cases) {
    ArtworkFolder folder = SheetArtworkFolder(settings, "/program", *FindArtworkKind(c.kind));
    EXPECT_EQ(folder.path, c.path) << c.kind;
    EXPECT_EQ(folder.setting, c.setting) << c.kind;
  }
  // The unpack folder is the run's temporary folder plus the kind's word in lower case and a
  // slash.
  EXPECT_EQ(ArtworkExtractFolder("/tmp/run/", *FindArtworkKind("Cpanel")), "/tmp/run/cpanel/");
}

TEST(ArtworkKinds, ByWordAndByButton) {
  // Lookup by word ignores case. Path-like words and the empty word give nullptr, as do button
  // indexes outside 0 to 5.
  EXPECT_EQ(FindArtworkKind("flyers"), FindArtworkKind("Flyers"));
  EXPECT_EQ(FindArtworkKind("Flyers")->word, "Flyers");
  EXPECT_EQ(FindArtworkKind("../Titles"), nullptr);
  EXPECT_EQ(FindArtworkKind(""), nullptr);
  const char* buttons[] = {"Titles", "Snap", "Flyers", "Cabinets", "Marquees", "Cpanel"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ArtworkKindOfButton(i)->word, buttons[i]);
  EXPECT_EQ(ArtworkKindOfButton(6), nullptr);
  EXPECT_EQ(ArtworkKindOfButton(-1), nullptr);
}

TEST(ArtworkHint, NamesTheFolderOrTheOptions) {
  testing::TempDir dir;
  UiText texts;
  texts.language = UiLanguage::English;
  texts.LoadLanguage(dir.path(), SettingsStore(dir / "Zentrova.inf", nullptr), nullptr);
  // With no folder, the hint names the kind's folder and points to the options; otherwise it
  // quotes the folder as given. The archive named is always the kind's word plus ".zip".
  EXPECT_EQ(MissingArtworkHint(texts, *FindArtworkKind("Titles"), ""),
            "Put your .png images into the folder Titles (set in the options). If you want, these files can be "
            "compressed into the file Titles.zip you put into this folder.");
  EXPECT_EQ(MissingArtworkHint(texts, *FindArtworkKind("Snap"), "/art/snap/"),
            "Put your .png images into the folder /art/snap/. If you want, these files can be compressed into the "
            "file Snap.zip you put into this folder.");
}

TEST(ArtworkLayout, AWidePictureMovesLeftAndNarrowsTheText) {
  struct Case {
    int width;
    ArtworkLayout layout;
  } cases[] = {
      {3135, {4800, 4575}},   // fits beside the text
      {6735, {4800, 4575}},   // ends exactly at the page's edge
      {8000, {3535, 3435}},   // moves left to end at the edge
      {11500, {35, 4575}},    // too little room left for the text: it keeps its width
      {11535, {4800, 4700}},  // as wide as the page
      {15000, {4800, 4700}},  // wider than the page
  };
  // The page is 11535 wide and a picture normally starts at 4800. At width 8000, 4800 + 8000
  // passes 11535, so the picture moves to 11535 − 8000 = 3535 and the text narrows to 3435, which
  // is 100 less. At width 11500 the picture would start at 35, so the text keeps 4575. A picture
  // at least as wide as the page stays at 4800, and the text becomes 4700.
  for (const Case& c : cases) {
    ArtworkLayout layout = FitArtwork(c.width, 11535);
    EXPECT_EQ(layout.pictureLeft, c.layout.pictureLeft) << c.width;
    EXPECT_EQ(layout.textWidth, c.layout.textWidth) << c.width;
  }
}

}  // namespace
}  // namespace zentrova
