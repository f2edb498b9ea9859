#pragma once
// The file-task windows' own messages, worded from the text table in the
// interface's language. Log lines keep their English wording and do not come
// from here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "filetasks/artwork_task.h"
#include "texts/text_id.h"

namespace zentrova {

class UiText;
enum class UiLanguage;

// "<box label> no folder is given." or "... the folder <folder> does not exist.",
// the label taken from the text table.
[[nodiscard]] std::string MissingFolderText(const UiText& texts, TextId box, std::string_view folder);

// The rom list cannot come from an empty database.
[[nodiscard]] std::string NoRomInDatabaseText(const UiText& texts);

// What an image copy did besides copying, each on a line of its own naming the
// first few pictures where its text puts them: pack pictures left out for the
// folder's own, pictures replaced in the destination, and pictures of the
// folder left where they are for another of their name, named right after the
// words for them. "" when the names are empty.
enum class PicturesNote { LeftOutOfPacks, Replaced, LeftAside };
[[nodiscard]] std::string PicturesNoteLine(const UiText& texts, PicturesNote note,
                                           const std::vector<std::string>& names);

// Why an image task did nothing; "" for None.
[[nodiscard]] std::string ImageTaskRefusalText(const UiText& texts, ImageTaskRefusal refusal);

// One line for each failure in `language` (the activity log takes English):
// the table's words and the name, then the words that came with the failure as
// they were given.
[[nodiscard]] std::vector<std::string> ImageFailureLines(UiLanguage language,
                                                         const std::vector<ImageFailure>& failures);

// Deleting unneeded images: nothing to delete in `folder`, or the question that
// gives the count of `found` images against the `listed` roms before any is moved.
[[nodiscard]] std::string NoImageToDeleteText(const UiText& texts, std::string_view folder);
[[nodiscard]] std::string DeleteImagesQuestion(const UiText& texts, size_t found, std::string_view folder,
                                               size_t listed);

}  // namespace zentrova
