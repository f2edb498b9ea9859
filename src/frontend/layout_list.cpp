/*
 * Reads the layouts list, sorts and filters its lines, and maps them to folders and names.
 * LayoutListReader takes the bytes in chunks, drops CRs and splits on LF. It counts lines with too
 * few ';' fields, keeps the kind's wanted lines and stops at a byte or line limit, marking the
 * load as cut. Each line is a ';'-separated record whose first field is the rom. A trailing "_v"
 * marks a vertical layout whose folder is the rom without it. LayoutFolderIndex answers whether a
 * rom's folder exists, matching names case-insensitively from one cached directory listing.
 */
#include "frontend/layout_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include "common/fast_text.h"
#include "common/file_utilities.h"
#include "frontend/ini_entry_name.h"
#include "platform/path_names.h"
#include "platform/text_trim.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// A line needs at least kLayoutFieldCount - 1 separators; more are allowed.
bool HasAllFields(std::string_view line) { return std::count(line.begin(), line.end(), ';') >= kLayoutFieldCount - 1; }

// Takes a list a chunk at a time: every CR is dropped, the pieces between LFs
// go through the kind's filter, and reading stops at the limits.
class LayoutListReader {
 public:
  LayoutListReader(LayoutListKind kind, const LayoutListLimits& limits) : kind_(kind) { load_.limits = limits; }

  // False once a limit is reached: the rest is not wanted.
  bool Feed(std::string_view chunk) {
    if (load_.cut) return false;
    // `bytes_` never exceeds maxBytes, so `room` cannot wrap. The chunk is cut to the room left
    // and the load is marked cut.
    uint64_t room = load_.limits.maxBytes - bytes_;
    if (chunk.size() > room) {
      chunk = chunk.substr(0, static_cast<size_t>(room));
      load_.cut = true;
    }
    bytes_ += chunk.size();
    // Each LF ends a piece. A line split across two chunks is joined in `pending_` before it is
    // taken.
    for (size_t at = chunk.find('\n'); at != std::string_view::npos; at = chunk.find('\n')) {
      Append(chunk.substr(0, at));
      chunk.remove_prefix(at + 1);
      if (!TakePending()) return false;
    }
    Append(chunk);
    return !load_.cut;
  }

  // The last piece (after the last LF, maybe empty) unless the list was cut in it.
  LayoutListLoad Finish() {
    // A cut list drops its last, partial piece. An uncut one takes it, even when it is empty after
    // a final LF.
    if (!load_.cut) TakePending();
    // The lines are sorted by their bytes, whatever order the file gave.
    std::sort(load_.lines.begin(), load_.lines.end());
    return std::move(load_);
  }

 private:
  void Append(std::string_view part) {
    for (size_t cr = part.find('\r'); cr != std::string_view::npos; cr = part.find('\r')) {
      pending_.append(part.substr(0, cr));
      part.remove_prefix(cr + 1);
    }
    pending_.append(part);
  }

  bool TakePending() {
    // Every piece counts toward maxLines, dropped ones included. Piece maxLines + 1 marks the load
    // cut at lines and stops reading.
    if (pieces_ >= load_.limits.maxLines) {
      load_.cut = load_.cutAtLines = true;
      return false;
    }
    ++pieces_;
    // A copy holds just the line; the pending buffer keeps its room for the next.
    std::string_view piece = pending_;
    bool keep = Wanted(piece);
    if (keep) load_.lines.emplace_back(piece);
    pending_.clear();
    return true;
  }

  bool Wanted(std::string_view piece) {
    // An empty piece is kept only in the Simple kind and is not counted as short.
    if (piece.empty()) return kind_ == LayoutListKind::Simple;
    if (!HasAllFields(piece)) {
      ++load_.shortLines;
      return false;
    }
    if (kind_ == LayoutListKind::Simple) return true;
    // Only for the filtered kind: a result of zero or less keeps the line. Otherwise the rest of
    // the line from that position must be exactly "mame".
    int64_t ninth = InStrNth(piece, ";", kLayoutFieldCount);
    return ninth <= 0 || piece.substr(static_cast<size_t>(ninth)) == "mame";
  }

  LayoutListKind kind_;
  LayoutListLoad load_;
  uint64_t bytes_ = 0;
  int64_t pieces_ = 0;
  std::string pending_;
};

}  // namespace

LayoutListLoad LoadLayoutLines(std::string_view bytes, LayoutListKind kind, const LayoutListLimits& limits) {
  LayoutListReader reader(kind, limits);
  (void)reader.Feed(bytes);
  return reader.Finish();
}

std::optional<LayoutListLoad> LoadLayoutListFile(const std::filesystem::path& path, LayoutListKind kind,
                                                 const LayoutListLimits& limits) {
  // A missing file, one that cannot be opened and one whose read fails (bad) all give nullopt.
  // Reaching the end of the file is not a failure.
  if (!FileExists(path.string())) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  LayoutListReader reader(kind, limits);
  // The file is read 64 KiB at a time, and reading stops as soon as Feed reports a limit.
  std::string chunk(size_t{1} << 16, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!reader.Feed(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())))) break;
  }
  if (in.bad()) return std::nullopt;
  return reader.Finish();
}

std::vector<std::string> LayoutListLoadNotes(const LayoutListLoad& load) {
  std::vector<std::string> notes;
  if (load.shortLines > 0) {
    notes.push_back(std::to_string(load.shortLines) + " lines of layouts.txt with too few fields skipped.");
  }
  // These notes are always worded in English, whatever the interface language.
  if (load.cut) notes.push_back(LayoutListCutNote(UiLanguage::English, load));
  return notes;
}

std::string LayoutListCutNote(UiLanguage language, const LayoutListLoad& load) {
  if (!load.cut) return {};
  // The count shown is the limit that was hit, not the list's real size.
  const std::string count =
      load.cutAtLines ? std::to_string(load.limits.maxLines) : std::to_string(load.limits.maxBytes);
  return std::string(BuiltInText(language, TextId::LayoutsTxtHoldsMoreThan)) + " " + count +
         std::string(
             BuiltInText(language, load.cutAtLines ? TextId::LayoutsTxtLinesLeftOut : TextId::LayoutsTxtBytesLeftOut));
}

LayoutFields::LayoutFields(std::string_view line) : fields_(FastSplit(line, ";")) {}

const std::string& LayoutFields::operator[](int number) const {
  static const std::string empty;
  // Fields are numbered from 1. Field 0, negative numbers or numbers past the end give one shared
  // empty string.
  if (number < 1 || static_cast<size_t>(number) > fields_.size()) return empty;
  return fields_[static_cast<size_t>(number - 1)];
}

std::string_view LayoutRomField(std::string_view line) { return line.substr(0, line.find(';')); }

// Only lowercase "_v" counts here.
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
    // The two digits at position 6 choose the century: "25.12.98" gives "19981225" and "03/07/05"
    // gives "20050703". Without two digits there, no century is added and the missing parts stay
    // empty.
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
    // Keys outside 1 to 4 fall back to a plain sort of the whole lines. Key 4 uses field 9's date
    // when that field is not blank, else field 4's.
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
        sortKey = LayoutDateKey(platform::TrimBlanks(fields[9]).empty() ? fields[4] : fields[9]);
        break;
      }
    }
    // The key goes in front, so one sort orders by key and breaks ties by the whole line. No field
    // holds ';', so the first ';' always ends the key.
    line = sortKey + ";" + line;
  }
  std::sort(lines.begin(), lines.end());
  for (std::string& line : lines) line.erase(0, line.find(';') + 1);
  // Keys 2 and 3 come out in descending order.
  if (key == 2 || key == 3) std::reverse(lines.begin(), lines.end());
}

void FilterLayoutOrientation(std::vector<std::string>& lines, int choice) {
  if (choice < 1 || choice > 2) return;
  std::erase_if(lines, [choice](const std::string& line) {
    // A line without any ';' is never removed by either choice.
    if (line.find(';') == std::string::npos) return false;
    bool vertical = HasVerticalMark(LayoutRomField(line));
    // Choice 1 keeps only vertical layouts and choice 2 only the others.
    return choice == 1 ? !vertical : vertical;
  });
}

bool LayoutFolderExists(std::string_view layoutsFolder, std::string_view rom) {
  return LayoutFolderIndex(layoutsFolder).Has(rom);
}

// As ResolveCaseInsensitive finds one name: its own spelling first, else the
// smallest spelling on disk that differs only in case.
bool LayoutFolderIndex::Has(std::string_view rom) {
  std::string_view folder = WithoutVerticalMark(rom);
  // A vertical rom shares its folder with the plain one. An empty index folder or a rom name that
  // is not plain gives false without touching the disk.
  if (folder_.empty() || !platform::IsPlainFileName(folder)) return false;
  std::string name(folder);
  std::error_code ec;
  if (!fs::exists(folder_ / name, ec)) {
    // The folder is listed at most once per index, on the first miss. A folder that appears later
    // under another case is not seen by the same index.
    if (!listed_) {
      spellings_.clear();
      for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        std::string& smallest = spellings_[platform::AsciiLower(entry)];
        // For example, with both "Abc" and "ABC" on disk, a lookup of "abc" resolves to "ABC",
        // since uppercase bytes sort first.
        if (smallest.empty() || entry < smallest) smallest = std::move(entry);
      }
      listed_ = true;
    }
    auto found = spellings_.find(platform::AsciiLower(name));
    if (found != spellings_.end()) name = found->second;
  }
  return FolderExists((folder_ / name).string());
}

void KeepMissingLayouts(std::vector<std::string>& lines, std::string_view layoutsFolder) {
  LayoutFolderIndex folders(layoutsFolder);
  // One index serves every line, so the folder is listed at most once for the whole list.
  std::erase_if(lines, [&folders](const std::string& line) { return folders.Has(LayoutRomField(line)); });
}

std::vector<std::string> LayoutListNames(const std::vector<std::string>& lines, bool ini,
                                         std::vector<std::string>* leftOut) {
  std::vector<std::string> names;
  std::unordered_set<std::string> written;
  for (const std::string& line : lines) {
    if (line.find(';') == std::string::npos) continue;
    std::string rom(LayoutRomField(line));
    // Here both "_v" and "_V" are cut, so "abc_v" and "abc" give the same name.
    if (rom.size() >= 2 && (rom.ends_with("_v") || rom.ends_with("_V"))) rom.resize(rom.size() - 2);
    if (!ini) rom += ".zip";
    // Duplicates are dropped before the ini check, so a refused name goes to `leftOut` only once.
    if (!written.insert(rom).second) continue;
    if (ini && !IsIniEntryName(rom)) {
      if (leftOut) leftOut->push_back(std::move(rom));
      continue;
    }
    names.push_back(std::move(rom));
  }
  return names;
}

bool IsIniListName(std::string_view path) {
  // Only the last four characters are compared, ignoring case, so "LIST.INI" qualifies.
  return path.size() >= 4 && platform::EqualsIgnoreCase(path.substr(path.size() - 4), ".ini");
}

}  // namespace zentrova
