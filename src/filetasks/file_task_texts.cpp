#include "filetasks/file_task_texts.h"

#include "texts/ui_text.h"

namespace zentrova {

namespace {

bool IsFrench(UiLanguage language) { return language == UiLanguage::French; }

// The first few names, comma-separated, "..." standing for the rest.
std::string FirstNames(const std::vector<std::string>& names) {
  constexpr size_t kNamed = 5;
  std::string listed;
  for (size_t i = 0; i < names.size() && i < kNamed; ++i) listed += (i ? ", " : "") + names[i];
  if (names.size() > kNamed) listed += ", ...";
  return listed;
}

// The words after the count, for one picture and for several, per language.
struct NoteWords {
  const char* englishOne;
  const char* englishMany;
  const char* frenchOne;
  const char* frenchMany;
};

constexpr NoteWords kPicturesNotes[] = {
    {" picture of the .zip files was left out: the folder's own picture of that name was taken",
     " pictures of the .zip files were left out: the folder's own picture of that name was taken",
     " image des fichiers .zip a été écartée : celle du dossier portant le même nom a été prise",
     " images des fichiers .zip ont été écartées : celles du dossier portant le même nom ont été prises"},
    {" picture already in the destination was replaced; the old one is in the trash",
     " pictures already in the destination were replaced; the old ones are in the trash",
     " image déjà dans la destination a été remplacée ; l'ancienne est dans la corbeille",
     " images déjà dans la destination ont été remplacées ; les anciennes sont dans la corbeille"},
};

}  // namespace

std::string MissingFolderText(const UiText& texts, TextId box, std::string_view folder) {
  const std::string label = texts(box);
  // A label without its own colon gets one, in the language's spacing.
  const bool french = IsFrench(texts.language);
  const std::string lead = label + (!label.empty() && label.back() == ':' ? " " : french ? " : " : ": ");
  if (folder.empty()) return lead + (french ? "aucun dossier n'est indiqué." : "no folder is given.");
  const std::string named(folder);
  return lead + (french ? "le dossier " + named + " n'existe pas." : "the folder " + named + " does not exist.");
}

std::string NoImageKindText(UiLanguage language) {
  return IsFrench(language) ? "aucun type n'est choisi." : "no kind is chosen.";
}

std::string NoRomInDatabaseText(UiLanguage language) {
  return IsFrench(language) ? "Aucune rom dans la base de données." : "No rom in the database.";
}

std::string PicturesNoteLine(UiLanguage language, PicturesNote note, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  const NoteWords& words = kPicturesNotes[static_cast<int>(note)];
  const bool one = names.size() == 1;
  const char* said =
      IsFrench(language) ? (one ? words.frenchOne : words.frenchMany) : (one ? words.englishOne : words.englishMany);
  return "\n" + std::to_string(names.size()) + said + " (" + FirstNames(names) + ").";
}

std::string NoImageToDeleteText(UiLanguage language, std::string_view folder) {
  const std::string named(folder);
  if (IsFrench(language)) {
    return "Aucune image à supprimer : chaque image .png de " + named + " appartient à une rom de la liste.";
  }
  return "No image to delete: every .png image in " + named + " belongs to a listed rom.";
}

std::string DeleteImagesQuestion(UiLanguage language, size_t found, std::string_view folder, size_t listed) {
  const std::string named(folder);
  const bool one = found == 1;
  if (IsFrench(language)) {
    return std::to_string(found) + " des images .png de " + named +
           (one ? " n'appartient" : " n'appartiennent") + " à aucune rom de la liste (sur " + std::to_string(listed) +
           (one ? ").|Elle sera mise à la corbeille. Continuer ?" : ").|Elles seront mises à la corbeille. Continuer ?");
  }
  return std::to_string(found) + " of the .png images in " + named + (one ? " belongs" : " belong") +
         " to no listed rom (of " + std::to_string(listed) +
         (one ? ").|It will be moved to the trash. Continue?" : ").|They will be moved to the trash. Continue?");
}

}  // namespace zentrova
