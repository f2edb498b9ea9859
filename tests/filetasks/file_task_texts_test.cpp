/*
 * Checks the file tasks' messages against exact English and French sentences from the built-in
 * text table. The messages covered are notes on pictures left out, replaced or left aside, the
 * question before trashing images, missing-folder messages named by a box's label, image-task
 * refusals and image failures. Each case pairs one call with its two expected strings. The same
 * call runs with English, with the language-file setting and with French, and the language-file
 * setting must give the English words. Counts pick the singular or plural sentence, and a list of
 * names is cut after five.
 */
#include "filetasks/file_task_texts.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/built_in_texts.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

using platform::FailureKind;

// Each message in both languages, from the text table: French for French,
// English for English and for a language file (which does not reach these texts).
TEST(FileTaskTextsTest, EachMessageSpeaksTheInterfaceLanguage) {
  // Six names, one more than a note shows: the Replaced note over this list names a.png to e.png
  // and then "...", while its count still says 6.
  const std::vector<std::string> names = {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"};
  struct Case {
    // A std::function, so that a plain text function such as NoRomInDatabaseText and lambdas that
    // bind the remaining arguments fit the same field.
    std::function<std::string(const UiText&)> text;
    // The note lines begin with a newline, while the plain messages and the questions do not; the
    // question's two sentences are joined by "|".
    std::string english, french;
  } cases[] = {
      {NoRomInDatabaseText, "No rom in the database.", "Aucune rom dans la base de données."},
      {[&](const UiText& l) { return PicturesNoteLine(l, PicturesNote::LeftOutOfPacks, {"pacman.png"}); },
       "\n1 picture of the .zip files was left out: the folder's own picture of that name was taken (pacman.png).",
       "\n1 image des fichiers .zip a été écartée : celle du dossier portant le même nom a été prise (pacman.png)."},
      {[&](const UiText& l) { return PicturesNoteLine(l, PicturesNote::Replaced, names); },
       "\n6 pictures already in the destination were replaced; the old ones are in the trash "
       "(a.png, b.png, c.png, d.png, e.png, ...).",
       "\n6 images déjà dans la destination ont été remplacées ; les anciennes sont dans la corbeille "
       "(a.png, b.png, c.png, d.png, e.png, ...)."},
      {[&](const UiText& l) { return PicturesNoteLine(l, PicturesNote::LeftAside, {"dkong.png"}); },
       "\n1 picture was left where it is (dkong.png): another picture of that name, case aside, was taken.",
       "\n1 image est restée où elle était (dkong.png) : une autre image du même nom, à la casse près, a été prise."},
      {[&](const UiText& l) {
         // Two names take the plural sentence and add "for each" ("pour chacune"); one name keeps
         // the singular, as the dkong.png case shows.
         return PicturesNoteLine(l, PicturesNote::LeftAside, {"a.png", "b.png"});
       },
       "\n2 pictures were left where they are (a.png, b.png): for each, another picture of that name, case aside, "
       "was taken.",
       "\n2 images sont restées où elles étaient (a.png, b.png) : pour chacune, une autre image du même nom, à la "
       "casse près, a été prise."},
      {[](const UiText& l) { return NoImageToDeleteText(l, "/snap"); },
       "No image to delete: every .png image in /snap belongs to a listed rom.",
       "Aucune image à supprimer : chaque image .png de /snap appartient à une rom de la liste."},
      {[](const UiText& l) { return DeleteImagesQuestion(l, 3, "/snap", 10); },
       "3 of the .png images in /snap belong to no listed rom (of 10).|They will be moved to the trash. Continue?",
       "3 des images .png de /snap n'appartiennent à aucune rom de la liste (sur 10).|"
       "Elles seront mises à la corbeille. Continuer ?"},
      {[&](const UiText& l) { return PicturesNoteLine(l, PicturesNote::Replaced, {"a.png"}); },
       "\n1 picture already in the destination was replaced; the old one is in the trash (a.png).",
       "\n1 image déjà dans la destination a été remplacée ; l'ancienne est dans la corbeille (a.png)."},
      {[](const UiText& l) { return DeleteImagesQuestion(l, 1, "/snap", 10); },
       "1 of the .png images in /snap belongs to no listed rom (of 10).|It will be moved to the trash. Continue?",
       "1 des images .png de /snap n'appartient à aucune rom de la liste (sur 10).|"
       "Elle sera mise à la corbeille. Continuer ?"},
  };
  // Each case is called afresh with each language's texts, so one lambda serves all three checks.
  for (const Case& c : cases) {
    EXPECT_EQ(c.text(testing::BuiltInTexts(UiLanguage::English)), c.english);
    // The language-file setting must fall back to the English sentences.
    EXPECT_EQ(c.text(testing::BuiltInTexts(UiLanguage::LanguageFile)), c.english);
    EXPECT_EQ(c.text(testing::BuiltInTexts(UiLanguage::French)), c.french);
  }
  // An empty list gives no line at all, not a note about zero pictures, even in French.
  EXPECT_EQ(PicturesNoteLine(testing::BuiltInTexts(UiLanguage::French), PicturesNote::Replaced, {}), "");
}

// The box is named by its label's text in the interface language. An empty folder gives the "no
// folder is given" sentence, and any other folder gives the sentence naming it as absent.
TEST(FileTaskTextsTest, MissingFolderNamesTheBoxByItsLabel) {
  struct Case {
    UiLanguage language;
    TextId box;
    std::string folder, expected;
  } cases[] = {
      {UiLanguage::English, TextId::ImagesSourceFolder, "", "Images source folder: no folder is given."},
      {UiLanguage::English, TextId::SourcePath, "/gone", "Source path : the folder /gone does not exist."},
      {UiLanguage::French, TextId::ImagesSourceFolder, "", "Dossier source des images : aucun dossier n'est indiqué."},
      {UiLanguage::French, TextId::SourcePath, "/gone", "Chemin source : le dossier /gone n'existe pas."},
  };
  for (const Case& c : cases) {
    // The label comes from the same texts as the sentence, so the French line starts with the
    // French label.
    EXPECT_EQ(MissingFolderText(testing::BuiltInTexts(c.language), c.box, c.folder), c.expected);
  }
}

// Why an image task did nothing is a kind; the window words it in the
// interface's language.
TEST(FileTaskTextsTest, ImageTaskRefusalsSpeakTheInterfaceLanguage) {
  // Each refusal kind with its sentence in both languages; None words to the empty string, so a
  // run that was not refused adds no text.
  struct Case {
    ImageTaskRefusal refusal;
    std::string english, french;
  } cases[] = {
      {ImageTaskRefusal::None, "", ""},
      {ImageTaskRefusal::NoImageKind, "Images : no kind is chosen.", "Images : aucun type n'est choisi."},
      {ImageTaskRefusal::FoldersMissing, "The source and the destination must be existing folders.",
       "La source et la destination doivent être des dossiers existants."},
      {ImageTaskRefusal::SameFolder, "The source and the destination are the same folder.",
       "La source et la destination sont le même dossier."},
  };
  // Both text tables are built once and shared by every case.
  const UiText english = testing::BuiltInTexts(UiLanguage::English), french = testing::BuiltInTexts(UiLanguage::French);
  for (const Case& c : cases) {
    EXPECT_EQ(ImageTaskRefusalText(english, c.refusal), c.english);
    EXPECT_EQ(ImageTaskRefusalText(french, c.refusal), c.french);
  }
}

// What an image task could not take is a kind with its name; each is worded in
// the interface's language, and what the system or the unpacker said is kept as
// it was given.
TEST(FileTaskTextsTest, ImageFailuresSpeakTheInterfaceLanguage) {
  // The cases fill each failure by position: a kind, the name it concerns, the words that came
  // with it, a size limit and a platform failure.
  struct Case {
    // PackOverLimit's 16 << 30 is 17179869184 bytes, worded 16 GB and 16 Go. The unpacker's words
    // ("output limit", "crc error in a.png") and the zip tool's stay as given, in English, inside
    // the French lines.
    ImageFailure failure;
    // A platform failure is worded after the name: LookAlikeKept puts the system's sentence on a
    // second line, and Said joins it to the name with a colon, spaced in French.
    std::string english, french;
  } cases[] = {
      {{ImageFailureKind::NotPlainName, "../escape", {}},
       "Not a plain file name, passed over: ../escape",
       "Pas un simple nom de fichier, laissé de côté : ../escape"},
      {{ImageFailureKind::NotPlainImageName, "a/b.png", {}},
       "Not a plain file name: a/b.png",
       "Pas un simple nom de fichier : a/b.png"},
      {{ImageFailureKind::NotRegularFile, "pacman.png", {}},
       "Not a regular file, left where it is: pacman.png",
       "Pas un fichier ordinaire, laissé où il est : pacman.png"},
      {{ImageFailureKind::NoPackFolder, {}, {}},
       "No temporary folder for the packs; they were not opened.",
       "Aucun dossier temporaire pour les packs ; ils n'ont pas été ouverts."},
      {{ImageFailureKind::PackNotExtracted, "snap.zip", "crc error in a.png"},
       "Not every image could be extracted from: snap.zip\ncrc error in a.png",
       "Toutes les images n'ont pas pu être extraites de : snap.zip\ncrc error in a.png"},
      {{ImageFailureKind::PackOverLimit, "snap.zip", "output limit", uint64_t{16} << 30},
       "Not every image could be extracted from: snap.zip\noutput limit (an artwork pack may unpack to 16 GB at most)",
       "Toutes les images n'ont pas pu être extraites de : snap.zip\noutput limit (un pack d'images peut se "
       "décompresser en 16 Go au plus)"},
      {{ImageFailureKind::LookAlikeKept,
        "GALAGA.PNG",
        {},
        0,
        platform::KindFailure(FailureKind::TrashFull, "/i/GALAGA.PNG").failure},
       "Could not go to the trash, so it stays beside the new copy: GALAGA.PNG\ncannot delete /i/GALAGA.PNG: the trash "
       "holds too many items of that name",
       "N'a pas pu aller à la corbeille et reste donc à côté de la nouvelle copie : GALAGA.PNG\nimpossible de "
       "supprimer /i/GALAGA.PNG : la corbeille contient trop d'éléments de ce nom"},
      {{ImageFailureKind::Said,
        "PACMAN.PNG",
        {},
        0,
        platform::KindFailure(FailureKind::FolderStandsThere, "/i/pacman.png").failure},
       "PACMAN.PNG: cannot replace /i/pacman.png: a folder stands there",
       "PACMAN.PNG : impossible de remplacer /i/pacman.png : un dossier s'y trouve"},
      {{ImageFailureKind::Said,
        "galaga.png",
        {},
        0,
        platform::PlatformResult::Failure("the zip tool's own words").failure},
       "galaga.png: the zip tool's own words",
       "galaga.png : the zip tool's own words"},
  };
  // All failures go to ImageFailureLines as one list, and the expected lines are gathered in the
  // same order, so the result must hold one line per failure, in order.
  std::vector<ImageFailure> failures;
  std::vector<std::string> englishLines, frenchLines;
  for (const Case& c : cases) {
    failures.push_back(c.failure);
    englishLines.push_back(c.english);
    frenchLines.push_back(c.french);
  }
  EXPECT_EQ(ImageFailureLines(UiLanguage::English, failures), englishLines);
  // As for the notes, the language-file setting gives English.
  EXPECT_EQ(ImageFailureLines(UiLanguage::LanguageFile, failures), englishLines);
  EXPECT_EQ(ImageFailureLines(UiLanguage::French, failures), frenchLines);
}

}  // namespace
}  // namespace zentrova
