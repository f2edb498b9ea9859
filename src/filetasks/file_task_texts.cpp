/*
 * Builds the file-task windows' messages by looking up entries of the UiText table and splicing
 * names, counts and folder paths between them. Counted phrases go through ForCount, so their
 * wording follows the count given. A French text gets a spaced colon " : " where English gets ":
 * ". ImageFailureLines takes only a language and reads BuiltInText, so it needs no UiText object.
 */
#include "filetasks/file_task_texts.h"

#include "filetasks/unzip_limit.h"
#include "texts/counted_names.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

std::string MissingFolderText(const UiText& texts, TextId box, std::string_view folder) {
  const std::string label = texts(box);
  // A label without its own colon gets one, spaced as the language spaces it.
  const bool french = texts.language == UiLanguage::French;
  const std::string lead = label + (!label.empty() && label.back() == ':' ? " " : french ? " : " : ": ");
  // An empty folder string gets its own sentence, so no empty name is spliced between the two
  // table pieces below.
  if (folder.empty()) return lead + texts(TextId::NoFolderIsGiven);
  // No space is added around the folder, so any spacing around it comes from the two table
  // entries.
  return lead + texts(TextId::TheFolderNamed) + std::string(folder) + texts(TextId::DoesNotExistEnd);
}

std::string NoRomInDatabaseText(const UiText& texts) { return texts(TextId::NoRomInDatabase); }

std::string PicturesNoteLine(const UiText& texts, PicturesNote note, const std::vector<std::string>& names) {
  // An empty list yields "", never a line that counts zero pictures.
  if (names.empty()) return {};
  // Each note picks its own table entry; LeftAside is reached through the last branch.
  const TextId plural = note == PicturesNote::LeftOutOfPacks ? TextId::PicturesLeftOutOfPacks
                        : note == PicturesNote::Replaced     ? TextId::PicturesReplacedInTrash
                                                             : TextId::PicturesLeftAsideForOneOfTheirName;
  const auto count = static_cast<int64_t>(names.size());
  // The text says where the names go, beside the words for the pictures they
  // are: a picture left never reads as the one taken in its stead.
  std::string words = texts.ForCount(count, plural);
  // Only the first "%1" is replaced by FirstNames(names); a text without "%1" is kept as it is and
  // names no picture.
  if (const size_t at = words.find("%1"); at != std::string::npos) words.replace(at, 2, FirstNames(names));
  // The count is glued to the words with nothing between, and the line starts with a newline.
  // Example: 3 names give "\n3" + words + ".".
  return "\n" + std::to_string(count) + words + ".";
}

std::string ImageTaskRefusalText(const UiText& texts, ImageTaskRefusal refusal) {
  switch (refusal) {
    case ImageTaskRefusal::None:
      return {};
    case ImageTaskRefusal::NoImageKind:
      return texts(TextId::ImagesLabel) + " " + texts(TextId::NoImageKindChosen);
    case ImageTaskRefusal::FoldersMissing:
      return texts(TextId::ImageFoldersMustExist);
    case ImageTaskRefusal::SameFolder:
      return texts(TextId::SourceIsDestinationFolder);
  }
  // Reached only by a value outside the four enumerators.
  return {};
}

std::vector<std::string> ImageFailureLines(UiLanguage language, const std::vector<ImageFailure>& failures) {
  std::vector<std::string> lines;
  // One line per failure, in the order of `failures`.
  lines.reserve(failures.size());
  for (const ImageFailure& failure : failures) {
    const auto worded = [&](TextId lead) {
      return FailureText(BuiltInText(language, lead), failure.name, failure.detail);
    };
    switch (failure.kind) {
      case ImageFailureKind::NotPlainName:
        lines.push_back(worded(TextId::NotPlainNamePassedOver));
        break;
      case ImageFailureKind::NotPlainImageName:
        lines.push_back(worded(TextId::NotPlainFileName));
        break;
      case ImageFailureKind::NotRegularFile:
        lines.push_back(worded(TextId::NotRegularFileLeft));
        break;
      case ImageFailureKind::NoPackFolder:
        lines.push_back(worded(TextId::NoPackScratchFolder));
        break;
      case ImageFailureKind::PackNotExtracted:
        lines.push_back(worded(TextId::PackNotAllExtracted));
        break;
      case ImageFailureKind::PackOverLimit:
        // Uses the PackNotAllExtracted words too, but the unpack limit note is appended to the
        // failure's own detail.
        lines.push_back(
            FailureText(BuiltInText(language, TextId::PackNotAllExtracted), failure.name,
                        failure.detail + UnpackLimitNote(language, TextId::ArtworkPackMayUnpackTo, failure.limit)));
        break;
      case ImageFailureKind::LookAlikeKept:
        // The look-alike line carries the platform failure's text instead of `detail`.
        lines.push_back(FailureText(BuiltInText(language, TextId::LookAlikeKeptBeside), failure.name,
                                    PlatformFailureText(language, failure.failure)));
        break;
      case ImageFailureKind::Said: {
        const std::string why = PlatformFailureText(language, failure.failure);
        // A nameless failure is just its platform text; otherwise the name and a colon, spaced as
        // the language spaces it, come first.
        lines.push_back(failure.name.empty() ? why
                                             : failure.name + (language == UiLanguage::French ? " : " : ": ") + why);
        break;
      }
    }
  }
  return lines;
}

std::string NoImageToDeleteText(const UiText& texts, std::string_view folder) {
  return texts(TextId::NoImageToDeleteIn) + std::string(folder) + texts(TextId::BelongsToListedRom);
}

std::string DeleteImagesQuestion(const UiText& texts, size_t found, std::string_view folder, size_t listed) {
  const auto count = static_cast<int64_t>(found);
  // Both counted pieces take their form from `found`, not `listed`. Example: found 2, listed 10
  // gives "2" + OfPngImagesIn + folder + the plural entry + "10" + the plural entry.
  return std::to_string(found) + texts(TextId::OfPngImagesIn) + std::string(folder) +
         texts.ForCount(count, TextId::BelongToNoListedRomOf) + std::to_string(listed) +
         texts.ForCount(count, TextId::TheyGoToTrashContinue);
}

}  // namespace zentrova
