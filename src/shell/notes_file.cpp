/*
 * Builds the notes file in memory and writes it in one atomic step: NotesLines makes and sorts one
 * entry line per game, NotesFileText puts the fixed header before them, and CreateNotesFile checks
 * for a cancel between the two and writes only when none came.
 */
#include "shell/notes_file.h"

#include <algorithm>

#include "database/details/notes_format.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace zentrova {

namespace {

using notes_format::kLineEnd;

// Written verbatim before the entries, each line ended by kLineEnd.
constexpr std::string_view kHeader[] = {
    "; Here you can put whatever you want to write about roms.",
    "; Just write under the line of the rom you want to comment.",
    ";",
    "; Vous pouvez écrire ici ce que vous voulez sur les roms.",
    "; Écrivez vos commentaires sous le nom de la rom.",
    ";",
    "[Example]",
    "This game is terrific !",
    "",
};

}  // namespace

std::string_view NotesDescription(std::string_view record) {
  // A record "x;Bname;y" gives "name"; with no later ";" the rest of the record is taken.
  size_t start = record.find(";B");
  if (start == std::string_view::npos) return {};
  std::string_view rest = record.substr(start + 2);
  return rest.substr(0, rest.find(';'));
}

std::vector<std::string> NotesLines(const std::vector<NotesGame>& games, Progress& progress) {
  std::vector<std::string> lines;
  lines.reserve(games.size());
  for (const auto& game : games) {
    lines.push_back(notes_format::EntryLine(game.romName, game.description));
    // A false Tick returns at once, with the lines gathered so far left unsorted.
    if (!progress.Tick()) return lines;
  }
  // Lets a cancel raised after the last tick be seen before the sort is spent.
  progress.YieldNow();
  if (progress.CancelRequested) return lines;
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string NotesFileText(const std::vector<std::string>& sortedLines) {
  // 512 bytes cover the header; each entry needs its text plus two line ends, so the appends below
  // fit in one allocation.
  size_t size = 512;
  for (const auto& line : sortedLines) size += line.size() + 2 * kLineEnd.size();
  std::string out;
  out.reserve(size);
  for (auto line : kHeader) {
    out += line;
    out += kLineEnd;
  }
  for (const auto& line : sortedLines) {
    out += line;
    out += kLineEnd;
    out += kLineEnd;
  }
  return out;
}

NotesResult CreateNotesFile(const std::filesystem::path& file, const std::vector<NotesGame>& games,
                            Progress& progress) {
  std::vector<std::string> lines = NotesLines(games, progress);
  // Checked before writing, so a cancelled run leaves any existing file untouched.
  if (progress.CancelRequested) return {NotesOutcome::Cancelled, {}, {}};
  platform::PlatformResult written = platform::WriteFileAtomically(file, NotesFileText(lines));
  if (!written) return {NotesOutcome::Failed, written.error, std::move(written.failure)};
  return {NotesOutcome::Written, {}, {}};
}

}  // namespace zentrova
