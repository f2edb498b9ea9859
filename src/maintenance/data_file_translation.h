#pragma once
// Translating community data files in place with the user's dictionary. A
// translated file keeps its untranslated bytes beside it as <name>.ORIGINAL.<ext>
// (catver.ini gives catver.ORIGINAL.ini), written by the first translation only
// and never replaced; every later one keeps the file it was given in
// <name>.ORIGINAL.<ext>.bak, so the true original survives any number of runs.
//
// The file is read whole, translated in memory and written through the atomic
// writer: a cancelled or failed translation leaves the data file as it was.
// Translation changes byte offsets, so an index built from the old file no longer
// fits it: the database must be built or updated again from the data files.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

class WordTranslator;
enum class UiLanguage;

// The backup name, or an empty path when the file name has no "." to put
// "ORIGINAL" before.
std::filesystem::path TranslationBackupName(const std::filesystem::path& path);

enum class [[nodiscard]] TranslateOutcome { Translated, Missing, Cancelled, Failed };

struct [[nodiscard]] TranslateFileResult {
  TranslateOutcome outcome = TranslateOutcome::Missing;
  std::string error;  // for Failed: what went wrong, in English for the activity log
  // For Failed: the same when the file layer failed, for the window to word;
  // empty when `error` is the translation's own refusal.
  platform::PlatformFailure failure = {};
};

// What the window tells of a failed file in `language`: the file layer's
// failure worded in it, else the refusal's own words.
[[nodiscard]] std::string TranslateFailureText(UiLanguage language, const TranslateFileResult& result);

// Translates one file; a path naming no file is Missing and nothing is written.
[[nodiscard]] TranslateFileResult TranslateDataFile(const std::filesystem::path& path, const WordTranslator& translator,
                                                    Progress& progress);

// The eight files of the translation window, in row order: the four files of the
// "[WIZ]" section, the two of "[PLAYERS]", then History.dat and Mameinfo.dat.
inline constexpr int kTranslationRowCount = 8;

struct TranslationRow {
  bool ticked = false;
  std::string path;
};

// True for the rows whose texts the index finds by their place in the file
// (History.dat, Mameinfo.dat): translating them moves every text after the first
// change, so the database must be updated from the data files afterwards.
bool TranslationMovesIndexedTexts(int row);

// The dictionary section of a row.
std::string_view TranslationSection(int row);

struct [[nodiscard]] TranslationReport {
  struct File {
    int row;
    std::string path;
    TranslateFileResult result;
  };
  std::vector<File> files;  // one per ticked row whose section has entries
  bool cancelled = false;
};

// Translates the ticked rows, one section at a time (each read once). A section
// that is missing or has no usable entry leaves its files untouched. Sets the
// progress maximum to the bytes of the files and stops at the first cancel.
[[nodiscard]] TranslationReport TranslateDataFiles(const std::filesystem::path& dictionary,
                                                   const std::array<TranslationRow, kTranslationRowCount>& rows,
                                                   Progress& progress);

}  // namespace zentrova
