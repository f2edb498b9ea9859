/*
 * Builds the texts the search window exports and reads rom list files back. ClipboardText writes
 * each row as shown, and SavedListText reuses it unless a ".zip" rom column is wanted. ReadRomList
 * turns each line into a database record through the rom index. ApplyRomList then adds or
 * withdraws rows for those records, keeping the order of the rows that stay.
 */
#include "search/list_files.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "database/game_database.h"
#include "platform/progress.h"
#include "platform/text_trim.h"
#include "search/result_line.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kClassicZipColumn = 14;

// Zero or negative lengths count as width 0.
size_t Width(int32_t maxRomNameLen) { return maxRomNameLen > 0 ? static_cast<size_t>(maxRomNameLen) : 0; }

}  // namespace

std::string ClipboardText(std::string_view countCaption, const std::vector<ResultRow>& rows) {
  std::string text(countCaption);
  text += kCrLf;
  for (const ResultRow& row : rows) {
    text += row.line;
    text += kCrLf;
  }
  return text;
}

size_t ZipColumnWidth(int32_t maxRomNameLen) {
  // Example: a longest name of 12 gives 16; a longest name of 8 gives 12, so 14 is used.
  return std::max(kClassicZipColumn, Width(maxRomNameLen) + std::string_view(".zip").size());
}

std::string SavedListText(std::string_view countCaption, const std::vector<ResultRow>& rows, int32_t maxRomNameLen,
                          bool addZip) {
  if (!addZip) return ClipboardText(countCaption, rows);
  const size_t w = Width(maxRomNameLen);
  const size_t column = ZipColumnWidth(maxRomNameLen);
  std::string text(countCaption);
  text += kCrLf;
  for (const ResultRow& row : rows) {
    if (!row.IsGame()) {
      text += row.line;
      text += kCrLf;
      continue;
    }
    std::string zip = row.rom + ".zip";
    // resize pads with blanks up to the column width; a name longer than the column would be cut.
    zip.resize(column, ' ');
    text += zip;
    // Characters from w on follow the zip column, replacing the shown rom column; a line no longer
    // than w adds nothing.
    if (w < row.line.size()) text.append(row.line, w);
    text += kCrLf;
  }
  return text;
}

std::string FolderIniText(std::string_view folderName, const std::vector<std::string>& roms, bool addZip) {
  std::string text = "[FOLDER_SETTINGS]\r\nRootFolderIcon cust1\r\nSubFolderIcon cust2\r\n\r\n\r\n[";
  text += folderName;
  text += "]\r\n";
  for (const std::string& rom : roms) {
    text += rom;
    if (addZip) text += ".zip    ";
    text += kCrLf;
  }
  return text;
}

RomListRead ReadRomList(std::string_view bytes, const GameDatabase& db, Progress& progress) {
  RomListRead read;
  const size_t w = Width(db.MaxRomNameLen());
  for (const std::string& raw : SplitLines(bytes)) {
    // The position counts 1 to 99 and then wraps to 0.
    progress.ProgressValue = progress.ProgressValue + 1 > 99 ? 0 : progress.ProgressValue + 1;
    // On cancel, the records already read are kept and returned with the flag set.
    if (!progress.Tick(0)) {
      read.cancelled = true;
      break;
    }
    std::string_view line = platform::TrimBlanks(raw);
    int32_t record = 0;
    // Record 0 means no match, both from the lookup and for lines that are never looked up.
    if (!line.empty() && line.front() != '[' && line.size() <= w) record = db.FindRomIndex(line);
    if (record == 0) {
      ++read.passedOver;
      continue;
    }
    read.records.push_back(record);
  }
  return read;
}

int64_t ApplyRomList(std::vector<ResultRow>& rows, const std::vector<int32_t>& records, RomListAction action,
                     const GameDatabase& db) {
  // A lone non-game row is the message row, dropped so added games do not follow it.
  if (rows.size() == 1 && !rows.front().IsGame()) rows.clear();
  // The rows of each rom, in list order.
  std::unordered_map<std::string, std::deque<size_t>> byRom;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A deque per rom keeps its row indices in list order, so a withdrawal takes the earliest row
    // first.
    if (rows[i].IsGame()) byRom[rows[i].rom].push_back(i);
  }

  int64_t changed = 0;
  std::vector<bool> removed(rows.size(), false);
  for (int32_t record : records) {
    const std::string& rom = db.RomNames()[static_cast<size_t>(record)];
    // operator[] gives an empty deque for a rom that no row has yet.
    std::deque<size_t>& matching = byRom[rom];
    if (action == RomListAction::Add) {
      if (!matching.empty()) continue;
      // Recording the new index stops the same rom from being added twice in one pass, and
      // `removed` grows to stay as long as `rows`.
      matching.push_back(rows.size());
      removed.push_back(false);
      rows.push_back(MakeAddedRow(record, rom, db.GetRomDescription(record), db.MaxRomNameLen()));
    } else {
      if (matching.empty()) continue;
      removed[matching.front()] = true;
      matching.pop_front();
    }
    ++changed;
  }
  if (action == RomListAction::Withdraw && changed > 0) {
    size_t kept = 0;
    // Kept rows move down in their original order.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!removed[i]) rows[kept++] = std::move(rows[i]);
    }
    rows.resize(kept);
  }
  return changed;
}

}  // namespace zentrova
