#pragma once
// The texts the search window hands to the user (clipboard text, saved list,
// folder INI file) and the rom list files it reads back. Every line the program
// writes ends with CR LF.
//
// A rom list file is read line by line (CR LF, LF or CR): each line is trimmed;
// empty lines, lines beginning with "[" and lines of w + 1 characters or more
// are passed over, and a line counts only when it is exactly a rom name of the
// index. What was passed over is counted, never an error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress.h"
#include "search/result_line.h"

namespace zentrova {

class GameDatabase;

// The count caption, then every row's text, each followed by CR LF.
[[nodiscard]] std::string ClipboardText(std::string_view countCaption, const std::vector<ResultRow>& rows);

// The width of the rom column of a saved list with ".zip" added: 14, or the
// longest rom name with ".zip" when that is longer, so no name is ever cut.
size_t ZipColumnWidth(int32_t maxRomNameLen);
// The saved list: the count caption, then one line per row. With `addZip`, a
// game's rom column becomes its rom ".zip" padded to ZipColumnWidth, followed by
// its text from character w + 1 on (the blank before the title); a message row
// is written as it is shown.
[[nodiscard]] std::string SavedListText(std::string_view countCaption, const std::vector<ResultRow>& rows,
                                        int32_t maxRomNameLen, bool addZip);

// "[FOLDER_SETTINGS]", the two icon lines, two empty lines, "[" folder "]", then
// one rom per line, each followed by ".zip" and four blanks when `addZip`.
[[nodiscard]] std::string FolderIniText(std::string_view folderName, const std::vector<std::string>& roms, bool addZip);

struct [[nodiscard]] RomListRead {
  std::vector<int32_t> records;  // the record of each rom named, in file order
  int64_t passedOver = 0;        // lines that name no rom of the index
  bool cancelled = false;
};

// The roms that a rom list file names. `progress` turns once per line, running
// 0..99 and round again, and the read stops when it is cancelled.
[[nodiscard]] RomListRead ReadRomList(std::string_view bytes, const GameDatabase& db, Progress& progress);

enum class RomListAction { Add, Withdraw };

// Adds to `rows` (at the end, one row per rom not listed yet) or withdraws from
// it (the first row of each rom named) the games of `records`. A row belongs to
// the rom it keeps. When the list holds only a message row ("no rom found"), it
// is emptied first. Returns how many rows changed.
int64_t ApplyRomList(std::vector<ResultRow>& rows, const std::vector<int32_t>& records, RomListAction action,
                     const GameDatabase& db);

}  // namespace zentrova
