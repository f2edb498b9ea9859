#pragma once
// Readers of the files that hold one long text per game: history.dat, mameinfo.dat
// and command.dat. Each finds the entries of the file held in `bytes` and puts, for
// every game an entry names, the entry's span: the byte offset of its "$info" line
// and its length. The texts stay in the file; the game sheet reads that span.
//
// An entry opens at a line beginning "$info" whose "=" is followed by the rom
// names (history.dat and command.dat: several, separated by ","; mameinfo.dat: one),
// each with the blanks around it removed. Lines outside entries are passed over.
// Where an entry ends:
// - mameinfo.dat: after its first "$end" line, line break included;
// - history.dat, command.dat: after its last "$end" line before the next entry,
//   line break included, so that blank lines and the next game's title block
//   between the two entries belong to neither;
// - an entry without an "$end" line ends where the next "$info" line begins, or at
//   the end of the file (noted as NoEndLine).
// A history.dat without any "$info" line is read in its old layout: an entry opens
// at a line holding a rom name between "[" and "]" and ends after a line that
// begins with "." (included), at the next entry, or at the end of the file.
//
// The result's readToEnd is false for an empty file and for a command.dat without
// any "$info" line, true otherwise. `bytes` must stay alive during the call only.
#include <string_view>

#include "database/datafiles/data_sink.h"
#include "database/datafiles/read_result.h"

namespace zentrova {

void ParseHistoryText(std::string_view bytes, DataSink& sink, ReadResult& result);
void ParseMameInfoText(std::string_view bytes, DataSink& sink, ReadResult& result);
void ParseCommandText(std::string_view bytes, DataSink& sink, ReadResult& result);

}  // namespace zentrova
