#include "search/list_files.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "database/datafiles/line_reader.h"
#include "database/game_database.h"
#include "platform/progress.h"
#include "search/result_line.h"
#include "shell/settings_store.h"

namespace zentrova {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kClassicZipColumn = 14;

size_t Width(int32_t maxRomNameLen) { return maxRomNameLen > 0 ? static_cast<size_t>(maxRomNameLen) : 0; }

std::string RomKey(std::string_view rom, size_t width) {
  std::string key(rom.substr(0, width));
  key.resize(width, ' ');
  return key;
}

}  // namespace

std::string ClipboardText(std::string_view countCaption, const std::vector<std::string>& lines) {
  std::string text(countCaption);
  text += kCrLf;
  for (const std::string& line : lines) {
    text += line;
    text += kCrLf;
  }
  return text;
}

size_t ZipColumnWidth(int32_t maxRomNameLen) {
  return std::max(kClassicZipColumn, Width(maxRomNameLen) + std::string_view(".zip").size());
}

std::string SavedListText(std::string_view countCaption, const std::vector<std::string>& lines, int32_t maxRomNameLen,
                          bool addZip) {
  if (!addZip) return ClipboardText(countCaption, lines);
  const size_t w = Width(maxRomNameLen);
  const size_t column = ZipColumnWidth(maxRomNameLen);
  std::string text(countCaption);
  text += kCrLf;
  for (const std::string& line : lines) {
    std::string zip = RomOfLine(line, maxRomNameLen) + ".zip";
    zip.resize(column, ' ');
    text += zip;
    if (w < line.size()) text.append(line, w);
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
    progress.ProgressValue = progress.ProgressValue + 1 > 99 ? 0 : progress.ProgressValue + 1;
    if (!progress.Tick(0)) {
      read.cancelled = true;
      break;
    }
    std::string_view line = TrimBlanks(raw);
    int32_t record = 0;
    if (!line.empty() && line.front() != '[' && line.size() <= w) record = db.FindRomIndex(line);
    if (record == 0) {
      ++read.passedOver;
      continue;
    }
    read.records.push_back(record);
  }
  return read;
}

int64_t ApplyRomList(std::vector<std::string>& lines, const std::vector<int32_t>& records, RomListAction action,
                     const GameDatabase& db, std::string_view noResultLine) {
  if (lines.size() == 1 && lines.front() == noResultLine) lines.clear();
  const int32_t maxLen = db.MaxRomNameLen();
  const size_t w = Width(maxLen);
  // The lines of each rom key, in list order.
  std::unordered_map<std::string, std::deque<size_t>> byKey;
  for (size_t i = 0; i < lines.size(); ++i) byKey[RomKey(lines[i], w)].push_back(i);

  int64_t changed = 0;
  std::vector<bool> removed(lines.size(), false);
  for (int32_t record : records) {
    const std::string& rom = db.RomNames()[static_cast<size_t>(record)];
    std::deque<size_t>& matching = byKey[RomKey(rom, w)];
    if (action == RomListAction::Add) {
      if (!matching.empty()) continue;
      matching.push_back(lines.size());
      removed.push_back(false);
      lines.push_back(MakeAddedLine(rom, db.GetRomDescription(record), maxLen));
    } else {
      if (matching.empty()) continue;
      removed[matching.front()] = true;
      matching.pop_front();
    }
    ++changed;
  }
  if (action == RomListAction::Withdraw && changed > 0) {
    size_t kept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!removed[i]) lines[kept++] = std::move(lines[i]);
    }
    lines.resize(kept);
  }
  return changed;
}

}  // namespace zentrova
