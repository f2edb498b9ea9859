#pragma once
// The file-task windows' own messages that the interface text table does not
// hold: French for a French interface, English for any other. Log lines keep
// their English wording and do not come from here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "texts/text_id.h"

namespace zentrova {

class UiText;
enum class UiLanguage;

// "<box label> no folder is given." or "... the folder <folder> does not exist.",
// the label taken from the text table.
[[nodiscard]] std::string MissingFolderText(const UiText& texts, TextId box, std::string_view folder);

// The reason an image task cannot start without an image kind.
[[nodiscard]] std::string NoImageKindText(UiLanguage language);

// The rom list cannot come from an empty database.
[[nodiscard]] std::string NoRomInDatabaseText(UiLanguage language);

// What an image copy did besides copying, each on a line of its own naming the
// first few pictures: pack pictures left out for the folder's own, and pictures
// replaced in the destination. "" when the names are empty.
enum class PicturesNote { LeftOutOfPacks, Replaced };
[[nodiscard]] std::string PicturesNoteLine(UiLanguage language, PicturesNote note,
                                           const std::vector<std::string>& names);

// Deleting unneeded images: nothing to delete in `folder`, or the question that
// gives the count of `found` images against the `listed` roms before any is moved.
[[nodiscard]] std::string NoImageToDeleteText(UiLanguage language, std::string_view folder);
[[nodiscard]] std::string DeleteImagesQuestion(UiLanguage language, size_t found, std::string_view folder,
                                               size_t listed);

}  // namespace zentrova
