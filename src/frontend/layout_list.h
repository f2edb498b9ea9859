#pragma once
// The front end's list of layouts, "layouts.txt": one layout a line, fields
// separated by ";" (rom, title, author, date dd/mm/yy, note, zip address,
// preview address, modified by, modification date, system). Lines end with LF;
// every CR is removed first, so CR LF files read alike.
//
// A line needs the first nine fields; a shorter one is malformed: the loaders
// skip it and count it, so no caller reads a field that is not there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "downloads/download.h"

namespace zentrova {

enum class UiLanguage;

inline constexpr int kLayoutFieldCount = 9;

// How much of a list is read: far above the real list (some thousand lines of
// a few hundred bytes), far below what would cost the program its memory; a
// list that its download cap let through is read whole. The rest of a longer
// list is left out and the load says so.
struct LayoutListLimits {
  uint64_t maxBytes = kSmallDownloadCap;
  int64_t maxLines = 400'000;
};

struct [[nodiscard]] LayoutListLoad {
  std::vector<std::string> lines;  // sorted by bytes (so by rom name first)
  int64_t shortLines = 0;          // lines skipped for having fewer than nine fields
  bool cut = false;                // the list went past a limit; only its start was read
  bool cutAtLines = false;         // ... the line limit (else the byte limit)
  LayoutListLimits limits;         // the limits it was read with
};

enum class LayoutListKind {
  // The expert window's loader: empty lines are dropped, and so is a line with a
  // tenth field other than exactly "mame" (an empty tenth field, "MAME" or
  // fields after "mame" drop it); nine-field lines stay.
  Expert,
  // The simple window's loader: every line stays, empty ones too (the walk
  // passes over them and the system test is made there).
  Simple,
};

// The list held in `bytes`, up to the limits (a line the byte limit cuts through
// is left out whole).
LayoutListLoad LoadLayoutLines(std::string_view bytes, LayoutListKind kind, const LayoutListLimits& limits = {});
inline LayoutListLoad LoadExpertLayoutLines(std::string_view bytes) {
  return LoadLayoutLines(bytes, LayoutListKind::Expert);
}
inline LayoutListLoad LoadSimpleLayoutLines(std::string_view bytes) {
  return LoadLayoutLines(bytes, LayoutListKind::Simple);
}

// The list file read a piece at a time, so no more than the lines kept is held;
// nothing when it is missing or cannot be read.
[[nodiscard]] std::optional<LayoutListLoad> LoadLayoutListFile(const std::filesystem::path& path, LayoutListKind kind,
                                                               const LayoutListLimits& limits = {});

// The activity-log lines a load calls for (short lines skipped, a list cut), in
// English; none for a clean list.
std::vector<std::string> LayoutListLoadNotes(const LayoutListLoad& load);
// The line saying that the list was cut and where, in French for a French
// interface and in English otherwise; "" when it was read whole.
[[nodiscard]] std::string LayoutListCutNote(UiLanguage language, const LayoutListLoad& load);

// The fields of one line, field 1 at index 0; absent fields read as "".
class LayoutFields {
 public:
  LayoutFields() = default;
  explicit LayoutFields(std::string_view line);
  // Field `number` (1-based, as the format counts them).
  const std::string& operator[](int number) const;
  size_t size() const { return fields_.size(); }

 private:
  std::vector<std::string> fields_;
};

// Field 1 of a line: the text before its first ";".
std::string_view LayoutRomField(std::string_view line);
// The rom without a final "_v" (a vertical layout installs into the rom's folder).
std::string_view WithoutVerticalMark(std::string_view rom);
bool HasVerticalMark(std::string_view rom);

// The sort keys of the list view, as the sort box numbers them.
enum class LayoutSortKey { Rom = 0, Title = 1, Date = 2, Modif = 3, Author = 4 };

// Sorts by the key chosen: titles and authors ascending, dates newest first,
// whole lines (rom order) for Rom and for any number outside 0..4. Byte order
// throughout, case counting.
void SortLayoutLines(std::vector<std::string>& lines, int key);

// A date written dd/mm/yy as yyyymmdd with the real year (00-68 are 2000s, 69-99
// the 1900s), so 01/01/05 sorts after 31/12/99. Characters are taken at their
// fixed places; a short date gives what it has.
std::string LayoutDateKey(std::string_view date);

// The orientation box: 0 all, 1 vertical (rom ends "_v"), 2 horizontal. Lines
// without any ";" are kept either way.
void FilterLayoutOrientation(std::vector<std::string>& lines, int choice);

// True when the layout's folder (rom without "_v") is in `layoutsFolder`, its
// name matched without regard to case, as an install merges into it; false for
// a rom that is not a plain name or an empty layouts folder.
[[nodiscard]] bool LayoutFolderExists(std::string_view layoutsFolder, std::string_view rom);

// LayoutFolderExists for many layouts of one layouts folder: a name not there
// in its own spelling is looked for in a listing of the folder, made at the
// first need and kept, so a whole list costs one listing and not one a layout.
class LayoutFolderIndex {
 public:
  explicit LayoutFolderIndex(std::string_view layoutsFolder) : folder_(layoutsFolder) {}
  [[nodiscard]] bool Has(std::string_view rom);
  // The folder changed (a layout was installed): the next need lists it again.
  void Forget() { listed_ = false; }

 private:
  std::filesystem::path folder_;
  bool listed_ = false;
  std::unordered_map<std::string, std::string> spellings_;  // the smallest on disk, by the name in lower case
};

// Keeps the layouts whose folder is not in `layoutsFolder` (LayoutFolderExists).
void KeepMissingLayouts(std::vector<std::string>& lines, std::string_view layoutsFolder);

// The rom names of a list as Save List writes them, in order: the text before
// the first ";" less a final "_v" or "_V", with ".zip" behind unless `ini`; a
// name already written is not repeated; lines without ";" give nothing. With
// `ini`, a name the INI file would misread goes to `leftOut` (when given) instead.
std::vector<std::string> LayoutListNames(const std::vector<std::string>& lines, bool ini,
                                         std::vector<std::string>* leftOut = nullptr);

// True when a list file's name ends ".ini" in any case.
bool IsIniListName(std::string_view path);

}  // namespace zentrova
