#pragma once
// Writes the personal notes file (its format: database/details/notes_format.h):
// a fixed header, an example entry, then one entry line per game, sorted by
// bytes, each followed by an empty line for the user's notes. UTF-8. The games
// come from the index through the caller, so this file knows nothing of how the
// index is held.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

struct NotesGame {
  std::string romName;
  std::string description;
};

// The description held in a game record: the text after its first ";B" up to the
// next ";" (to the end when none follows); empty when the record has no ";B".
std::string_view NotesDescription(std::string_view record);

// The entry lines, sorted by bytes. One item of
// `progress` per game; stops at the next game once the operation is cancelled
// and then returns what it has, unsorted (the caller checks CancelRequested).
std::vector<std::string> NotesLines(const std::vector<NotesGame>& games, Progress& progress);

// The whole file for sorted entry lines.
std::string NotesFileText(const std::vector<std::string>& sortedLines);

enum class [[nodiscard]] NotesOutcome{Written, Cancelled, Failed};
struct [[nodiscard]] NotesResult {
  NotesOutcome outcome = NotesOutcome::Failed;
  std::string error;                  // for Failed: why the file could not be written, in English
  platform::PlatformFailure failure;  // the same, for a window to word
};

// Builds and writes the file as one whole; a cancelled run writes nothing.
NotesResult CreateNotesFile(const std::filesystem::path& file, const std::vector<NotesGame>& games, Progress& progress);

}  // namespace zentrova
