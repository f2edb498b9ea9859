/*
 * Line readers for nplayers.ini, cheat.dat and hiscore.dat that put one value per game line
 * through a ValueEmitter. Each reads its lines with NextShownLine, which counts them, advances the
 * progress and stops on a cancel. Each then calls Finish, so readToEnd is false only after a
 * cancel. Lines that do not fit are noted and passed over.
 */
#include "database/datafiles/players_marks_files.h"

#include "database/datafiles/line_reader.h"
#include "database/datafiles/value_emitter.h"

namespace zentrova {

namespace {

bool IsCommentOrEmpty(std::string_view trimmed) { return trimmed.empty() || trimmed.front() == ';'; }

}  // namespace

void ParseNPlayersText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  // Up to the first section, without turning the window.
  while (NextLine(reader, line, result)) {
    // These lines add their length to ProgressValue directly instead of going through Tick, so
    // they count toward the progress but no cancel is asked before the first section.
    if (progress) progress->ProgressValue += static_cast<int64_t>(line.text.size());
    if (StartsWith(line.text, "[")) break;
  }
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = TrimBlanks(line.text);
    if (IsCommentOrEmpty(text)) continue;
    std::string_view rom, players;
    if (!SplitPair(text, '=', rom, players)) {
      // Later section lines such as "[NPlayers]" have no "=" and are passed over without a note.
      if (text.front() != '[') out.Note(LineIssue::NoSeparator, line);
      continue;
    }
    out.Put(DataField::Players, rom, players, line);
  }
  Finish(result);
}

void ParseCheatText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  std::string_view last;
  bool haveLast = false;
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = line.text;
    if (IsCommentOrEmpty(TrimBlanks(text))) continue;
    // Dropping the later layout's leading ":" lets both layouts take the rom name from before the
    // first remaining ":".
    if (text.front() == ':') text.remove_prefix(1);
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      out.Note(LineIssue::NoSeparator, line);
      continue;
    }
    std::string_view rom = TrimBlanks(text.substr(0, colon));
    // Only adjacent repeats are skipped: pacman, mspacman, pacman puts pacman twice, and the store
    // keeps the first value.
    if (haveLast && rom == last) continue;  // the same game as the line before
    last = rom;
    haveLast = true;
    out.Put(DataField::Cheat, rom, "1", line);
  }
  Finish(result);
}

void ParseHiscoreText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = line.text;
    if (text.empty() || text.front() == '0' || text.front() == '@' || text.front() == ';') continue;
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      if (!TrimBlanks(text).empty()) out.Note(LineIssue::NoSeparator, line);
      continue;
    }
    out.Put(DataField::Hiscore, TrimBlanks(text.substr(0, colon)), "1", line);
  }
  Finish(result);
}

}  // namespace zentrova
