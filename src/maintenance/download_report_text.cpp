/*
 * Turns the result of a data-file download run into the report text, with one entry for each row
 * tried. Each entry starts with the "Downloading <name>" stage text, followed by a suffix chosen
 * by the row's kind. Plain failures are explained through FailedWhy. Unzip failures first report
 * the download itself as Ok, then add an unzip error line and a line saying what became of the
 * archive. Ticked rows that had no address are listed last, by their captions.
 */
#include "maintenance/download_report_text.h"

#include <algorithm>

#include "downloads/site_addresses.h"
#include "texts/platform_failure_text.h"
#include "texts/size_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// Only ASCII a-z are raised, by subtracting 32; any other byte is left as it is, so accented
// letters in a translated "Error" keep their case.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c);
  });
  return text;
}

// Why a row failed: this machine's failure or the download's refusal in the
// interface's language, else the transfer's own words as given.
std::string FailedWhy(const UiText& texts, const DownloadLine& line) {
  // Order of precedence: a platform failure first, then a refusal, then the transfer's own reason,
  // and only when all are absent the generic unknown-error text.
  if (!line.failure.IsEmpty()) return PlatformFailureText(texts.language, line.failure);
  if (line.refusal.kind != DownloadRefusalKind::None) return DownloadRefusalText(texts.language, line.refusal);
  return line.reason.empty() ? texts(TextId::UnknownError) : line.reason;
}

// The lines of an archive that did not unpack: why, then what became of it.
std::string UnzipFailedLines(const UiText& texts, const DownloadLine& line, const std::string& why,
                             const std::string& archive) {
  // The download succeeded, so the row's first line still ends " = Ok" before the unzip error
  // line. An empty `why` becomes the unknown-error text.
  return " = Ok\r\n" + texts(TextId::ErrorWhileUnzipping) + line.name + " (" +
         (why.empty() ? texts(TextId::UnknownError) : why) + ")\r\n" + archive + "\r\n";
}

}  // namespace

std::string DownloadRefusalText(UiLanguage language, const DownloadRefusal& refusal) {
  // Uses BuiltInText for `language` rather than a UiText, so it can be called with only a
  // language.
  const auto text = [language](TextId id) { return std::string(BuiltInText(language, id)); };
  switch (refusal.kind) {
    case DownloadRefusalKind::None:
      return {};
    case DownloadRefusalKind::NotWebAddress:
      return text(TextId::DownloadOnlyWebAddresses) + refusal.address;
    case DownloadRefusalKind::LargerThanLimit:
      return text(TextId::DownloadLargerThanLimit) + SizeText(language, refusal.limit);
    case DownloadRefusalKind::LibraryCannotStart:
      return text(TextId::DownloadLibraryCannotStart);
    case DownloadRefusalKind::LeftNoFile:
      return text(TextId::DownloadLeftNoFile) + refusal.address;
  }
  // Reached only for a kind value that is outside the cases above.
  return {};
}

std::string DownloadStageText(const UiText& texts, DownloadStage stage, const std::string& name) {
  return texts(stage == DownloadStage::Downloading ? TextId::DownloadingLead : TextId::Unzipping) + name;
}

std::string DownloadReportText(const UiText& texts, const DownloadRunResult& result) {
  if (result.nothingTicked) return texts(TextId::NothingTicked);
  std::string report;
  // Built once for the whole report: if the Error text is "Error", this holds " = ERROR (".
  const std::string failed = " = " + Upper(texts(TextId::Error)) + " (";
  for (const DownloadLine& line : result.lines) {
    report += DownloadStageText(texts, DownloadStage::Downloading, line.name);
    switch (line.kind) {
      case DownloadLineKind::Downloaded:
        report += " = Ok\r\n";
        break;
      case DownloadLineKind::Failed:
        report += failed + FailedWhy(texts, line) + ")\r\n";
        break;
      case DownloadLineKind::NoPlainFile:
        report += failed + texts(TextId::AddressNamesNoPlainFile) + ")\r\n";
        break;
      case DownloadLineKind::UnzipFailed:
        // Here the raw reason is used; the ArchiveKept case below goes through FailedWhy, so a
        // disk failure can be named there.
        report += UnzipFailedLines(texts, line, line.reason, texts(TextId::ArchiveDeletedAsFaulty));
        break;
      case DownloadLineKind::UnzipFailedNotDeleted:
        report += UnzipFailedLines(
            texts, line, line.reason,
            texts(TextId::FaultyArchiveNotDeleted) + PlatformFailureText(texts.language, line.failure));
        break;
      case DownloadLineKind::UnzipFailedArchiveKept:
        report += UnzipFailedLines(texts, line, FailedWhy(texts, line), texts(TextId::ArchiveKeptForDiskFault));
        break;
    }
  }
  const std::vector<int>& unaddressed = result.rowsWithoutAddress;
  if (!unaddressed.empty()) {
    // The singular or plural text is chosen by count. For example, rows {2, 5} give the plural
    // text, then " cap2, cap5", then ".\r\n".
    report += texts(unaddressed.size() == 1 ? TextId::TickedRowWithoutAddress : TextId::TickedRowsWithoutAddress);
    for (size_t i = 0; i < unaddressed.size(); ++i) {
      report += (i == 0 ? " " : ", ") + std::string(SiteAddresses::DataFileCaption(unaddressed[i]));
    }
    report += ".\r\n";
  }
  return report;
}

}  // namespace zentrova
