#include "frontend/layout_list.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "shell/fast_text.h"
#include "shell/file_utilities.h"

namespace zentrova {

namespace {

// The pieces of the file: CR removed everywhere, split at LF.
std::vector<std::string> LayoutPieces(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    if (c != '\r') text += c;
  }
  return FastSplit(text, "\n");
}

std::string_view TrimmedBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool HasAllFields(std::string_view line) { return std::count(line.begin(), line.end(), ';') >= kLayoutFieldCount - 1; }

LayoutListLoad Sorted(LayoutListLoad load) {
  std::sort(load.lines.begin(), load.lines.end());
  return load;
}

}  // namespace

LayoutListLoad LoadExpertLayoutLines(std::string_view bytes) {
  LayoutListLoad load;
  for (std::string& piece : LayoutPieces(bytes)) {
    if (piece.empty()) continue;
    if (!HasAllFields(piece)) {
      ++load.shortLines;
      continue;
    }
    int64_t ninth = InStrNth(piece, ";", kLayoutFieldCount);
    if (ninth > 0 && std::string_view(piece).substr(static_cast<size_t>(ninth)) != "mame") continue;
    load.lines.push_back(std::move(piece));
  }
  return Sorted(std::move(load));
}

LayoutListLoad LoadSimpleLayoutLines(std::string_view bytes) {
  LayoutListLoad load;
  for (std::string& piece : LayoutPieces(bytes)) {
    if (!piece.empty() && !HasAllFields(piece)) {
      ++load.shortLines;
      continue;
    }
    load.lines.push_back(std::move(piece));
  }
  return Sorted(std::move(load));
}

std::optional<std::string> ReadLayoutListFile(const std::filesystem::path& path) {
  if (!FileExists(path.string())) return std::nullopt;
  return platform::ReadFileBytes(path);
}

LayoutFields::LayoutFields(std::string_view line) : fields_(FastSplit(line, ";")) {}

const std::string& LayoutFields::operator[](int number) const {
  static const std::string empty;
  if (number < 1 || static_cast<size_t>(number) > fields_.size()) return empty;
  return fields_[static_cast<size_t>(number - 1)];
}

std::string_view LayoutRomField(std::string_view line) { return line.substr(0, line.find(';')); }

bool HasVerticalMark(std::string_view rom) { return rom.size() >= 2 && rom.substr(rom.size() - 2) == "_v"; }

std::string_view WithoutVerticalMark(std::string_view rom) {
  return HasVerticalMark(rom) ? rom.substr(0, rom.size() - 2) : rom;
}

std::string LayoutDateKey(std::string_view date) {
  auto part = [date](size_t at) { return at < date.size() ? date.substr(at, 2) : std::string_view(); };
  std::string_view yy = part(6);
  std::string key;
  if (yy.size() == 2 && std::isdigit(static_cast<unsigned char>(yy[0])) &&
      std::isdigit(static_cast<unsigned char>(yy[1]))) {
    key = (yy[0] - '0') * 10 + (yy[1] - '0') <= 68 ? "20" : "19";
  }
  key += yy;
  key += part(3);
  key += part(0);
  return key;
}

void SortLayoutLines(std::vector<std::string>& lines, int key) {
  if (key < 1 || key > 4) {
    std::sort(lines.begin(), lines.end());
    return;
  }
  for (std::string& line : lines) {
    LayoutFields fields(line);
    std::string sortKey;
    switch (static_cast<LayoutSortKey>(key)) {
      case LayoutSortKey::Title:
        sortKey = fields[2];
        break;
      case LayoutSortKey::Author:
        sortKey = fields[3];
        break;
      case LayoutSortKey::Date:
        sortKey = LayoutDateKey(fields[4]);
        break;
      default: {
        sortKey = LayoutDateKey(TrimmedBlanks(fields[9]).empty() ? fields[4] : fields[9]);
        break;
      }
    }
    line = sortKey + ";" + line;
  }
  std::sort(lines.begin(), lines.end());
  for (std::string& line : lines) line.erase(0, line.find(';') + 1);
  if (key == 2 || key == 3) std::reverse(lines.begin(), lines.end());
}

void FilterLayoutOrientation(std::vector<std::string>& lines, int choice) {
  if (choice < 1 || choice > 2) return;
  std::erase_if(lines, [choice](const std::string& line) {
    if (line.find(';') == std::string::npos) return false;
    bool vertical = HasVerticalMark(LayoutRomField(line));
    return choice == 1 ? !vertical : vertical;
  });
}

void KeepMissingLayouts(std::vector<std::string>& lines, std::string_view layoutsFolder) {
  const std::string folder = AddPathSeparator(layoutsFolder);
  std::erase_if(lines, [&folder](const std::string& line) {
    std::string_view rom = WithoutVerticalMark(LayoutRomField(line));
    return platform::IsPlainFileName(rom) && FolderExists(folder + std::string(rom));
  });
}

std::vector<std::string> LayoutListNames(const std::vector<std::string>& lines, bool ini) {
  std::vector<std::string> names;
  std::unordered_set<std::string> written;
  for (const std::string& line : lines) {
    if (line.find(';') == std::string::npos) continue;
    std::string rom(LayoutRomField(line));
    if (rom.size() >= 2 && (rom.ends_with("_v") || rom.ends_with("_V"))) rom.resize(rom.size() - 2);
    if (!ini) rom += ".zip";
    if (written.insert(rom).second) names.push_back(std::move(rom));
  }
  return names;
}

bool IsIniListName(std::string_view path) {
  return path.size() >= 4 && platform::EqualsIgnoreCase(path.substr(path.size() - 4), ".ini");
}

}  // namespace zentrova
