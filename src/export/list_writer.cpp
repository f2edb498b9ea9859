/*
 * Runs the loop every list export shares. It writes the head text, then one game's text per
 * selected record, all into an atomic file that replaces the old one only at commit. Details come
 * from the GameDetailsReader, the formatting from the caller's GameListText, and counting and
 * cancellation from Progress.
 */
#include "export/list_writer.h"

#include "database/details/game_details_reader.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace zentrova {

void WriteGameList(const std::filesystem::path& output, std::string_view head, ListGames games,
                   GameDetailsReader& reader, ListBlock block, Progress& progress, const GameListText& gameText,
                   ListExportResult& result) {
  // Appended rather than assigned, so notes the caller already stored (such as a missing game
  // list) stay ahead of these.
  result.notInDatabase.insert(result.notInDatabase.end(), games.notFound.begin(), games.notFound.end());
  result.notes.insert(result.notes.end(), games.notes.begin(), games.notes.end());
  result.gamesWritten = 0;

  progress.Begin(static_cast<int64_t>(games.records.size()));
  platform::AtomicFileWriter out(output);
  out.Write(head);
  std::string text;  // one game's text, its memory used again for the next
  // The loop also stops at the first failed write; that failure is reported at the commit check
  // below.
  for (size_t k = 0; k < games.records.size() && out.ok(); ++k) {
    progress.ProgressValue = static_cast<int64_t>(k);
    // False means the user cancelled. The temporary output is dropped and the count reset, since
    // no file replaces the old one.
    if (!progress.Tick()) {
      out.Abandon();
      result.outcome = ListExportOutcome::Cancelled;
      result.gamesWritten = 0;
      return;
    }
    std::string rom;
    // No list text holds the user's notes.
    GameDetails d = reader.LoadGameDetails(rom, games.records[k], true, block, NotesRead::Skip);
    // Each part of the game the reader dropped becomes its own note, tagged with the rom name the
    // reader filled in.
    for (const std::string& why : reader.LastReport().dropped)
      result.notes.push_back({ExportNoteKind::GameDataUnreadable, rom, why});
    text.clear();
    gameText(d, reader.Lists(), text);
    out.Write(text);
    ++result.gamesWritten;
  }
  // An earlier write error or a failed commit both end as Failed, with the count reset because the
  // old file stays.
  if (!out.ok() || !out.Commit()) {
    result.outcome = ListExportOutcome::Failed;
    result.gamesWritten = 0;
    result.problem = {ExportNoteKind::ListNotWritten, output.string(), out.error(), 0, 0, out.failure()};
    return;
  }
  result.outcome = ListExportOutcome::Written;
}

}  // namespace zentrova
