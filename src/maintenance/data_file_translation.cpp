#include "maintenance/data_file_translation.h"

#include <system_error>
#include <utility>

#include "maintenance/translation_dictionary.h"
#include "maintenance/word_translator.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "platform/regular_file.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

struct Group {
  const char* section;
  int firstRow;
  int lastRow;
};
constexpr Group kGroups[] = {{"[WIZ]", 0, 3}, {"[PLAYERS]", 4, 5}, {"[HISTORY]", 6, 6}, {"[MAMEINFO]", 7, 7}};

// The translation's own refusal, in English.
TranslateFileResult Failed(std::string error) { return {TranslateOutcome::Failed, std::move(error), {}}; }

// The file layer's failure: its English sentence for the log, its kind for the window.
TranslateFileResult Failed(platform::PlatformFailure failure) {
  std::string error = platform::EnglishFailureSentence(failure);
  return {TranslateOutcome::Failed, std::move(error), std::move(failure)};
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

fs::path TranslationBackupName(const fs::path& path) {
  // Only the file name counts: a dot in a folder name is not an extension.
  std::string name = path.filename().string();
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  return path.parent_path() / (name.substr(0, dot + 1) + "ORIGINAL" + name.substr(dot));
}

TranslateFileResult TranslateDataFile(const fs::path& path, const WordTranslator& translator, Progress& progress) {
  if (!IsFile(path)) return {};
  fs::path backup = TranslationBackupName(path);
  if (backup.empty()) return Failed("no extension to name the backup of " + path.string());
  platform::BoundedRead read = platform::ReadBoundedFile(path, platform::FileKind::kDataFile);
  if (!read) return Failed(std::move(read.failure));
  const std::optional<std::string>& original = read.bytes;
  std::optional<std::string> translated = translator.TranslateText(*original, progress);
  if (!translated) return {TranslateOutcome::Cancelled, {}, {}};

  // The first original stays in the backup for good: a later run keeps what it
  // was given (an earlier run's output, or a freshly downloaded file) in the
  // ".bak" beside it instead, so three runs never lose the untranslated text.
  std::error_code ec;
  fs::file_status status = fs::symlink_status(backup, ec);
  const bool firstRun = !fs::exists(status);
  if (!firstRun && !fs::is_regular_file(status)) {
    return Failed(platform::PlatformFailure{platform::FailureKind::NotRegularFile, backup.string(), {}, 0, {}, {}, {}});
  }
  fs::path keptAs = backup;
  if (!firstRun) keptAs += ".bak";

  // Both new files are written in full before anything on disk changes.
  platform::AtomicFileWriter output(path);
  output.Write(*translated);
  platform::AtomicFileWriter keep(keptAs);
  keep.Write(*original);
  if (!output.ok()) return Failed(output.failure());
  if (!keep.ok()) return Failed(keep.failure());
  if (platform::PlatformResult kept = keep.Commit(); !kept) return Failed(std::move(kept.failure));
  if (platform::PlatformResult written = output.Commit(); !written) return Failed(std::move(written.failure));
  return {TranslateOutcome::Translated, {}, {}};
}

std::string TranslateFailureText(UiLanguage language, const TranslateFileResult& result) {
  return result.failure.IsEmpty() ? result.error : PlatformFailureText(language, result.failure);
}

bool TranslationMovesIndexedTexts(int row) { return row == 6 || row == 7; }

std::string_view TranslationSection(int row) {
  for (const Group& g : kGroups) {
    if (row >= g.firstRow && row <= g.lastRow) return g.section;
  }
  return {};
}

TranslationReport TranslateDataFiles(const fs::path& dictionary,
                                     const std::array<TranslationRow, kTranslationRowCount>& rows, Progress& progress) {
  TranslationReport report;
  int64_t total = 0;
  for (const TranslationRow& row : rows) {
    std::error_code ec;
    if (row.ticked && IsFile(row.path)) {
      auto size = fs::file_size(row.path, ec);
      if (!ec) total += static_cast<int64_t>(size);
    }
  }
  progress.Begin(total);
  for (const Group& group : kGroups) {
    bool any = false;
    for (int row = group.firstRow; row <= group.lastRow; ++row) any = any || rows[row].ticked;
    if (!any) continue;
    WordTranslator translator(LoadDictionarySection(dictionary, group.section).entries);
    if (translator.empty()) continue;
    for (int row = group.firstRow; row <= group.lastRow; ++row) {
      if (!rows[row].ticked) continue;
      progress.YieldNow();
      if (progress.CancelRequested) {
        report.cancelled = true;
        return report;
      }
      TranslateFileResult result = TranslateDataFile(rows[row].path, translator, progress);
      bool cancelled = result.outcome == TranslateOutcome::Cancelled;
      report.files.push_back({row, rows[row].path, std::move(result)});
      if (cancelled) {
        report.cancelled = true;
        return report;
      }
    }
  }
  return report;
}

}  // namespace zentrova
