#pragma once
// Where a game's entry lies in history.dat, command.dat and mameinfo.dat, as its
// record keeps it ("offset,length", the offset counted from 0 at the file's first
// byte), and the text a sheet shows of each entry. The entries keep the files'
// bytes; the line break next to a marker is one line end as the file has it
// (CR LF, LF or CR).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

// A record's list-field text read as a number: 0 when it begins with "#" (its
// placeholder), else the whole number before its first ";"; nullopt when that is
// no plain decimal number.
std::optional<int64_t> FieldIndexValue(std::string_view value);

// Where a game's entry lies in a data file: byte offset from 0 at the file's
// first byte, and length in bytes.
struct EntrySpan {
  uint64_t offset = 0;
  uint64_t length = 0;
};

enum class SpanState {
  None,       // the field holds its placeholder or no ","
  Found,      // offset and length read
  Malformed,  // there is a "," but the numbers around it are no plain numbers
};

// Reads "offset,length" from a field's value (its placeholder gives None).
SpanState ParseEntrySpan(std::string_view fieldValue, EntrySpan& span);

// Whether an entry's first line names `rom` ("$info=a,b," in today's files,
// "[a]" in the oldest): a data file replaced since the index was built would
// otherwise show another game's text.
bool EntryNamesGame(std::string_view entry, std::string_view rom);

// history.dat: the text after "$bio" and its line break, when there is one, else
// after the "$info=" line that starts the entry, and before the first "$end" and
// the line break in front of it; a line that is only a link (the site's "Edit this
// entry") is left out.
std::string HistoryText(std::string_view entry);
// mameinfo.dat: "$mame" and all before it, with its line break, become "MAME v";
// then the text ends before the last "$end" and the line break in front of it.
std::string MameInfoText(std::string_view entry);
// command.dat: the text up to and including the last "$end".
std::string CommandText(std::string_view entry);

}  // namespace zentrova
