#pragma once
// The words of a data-file download run, in the interface's language: the
// progress text of each stage and the report shown when the run ends.
#include <string>

#include "maintenance/data_file_download.h"

namespace zentrova {

class UiText;

enum class UiLanguage;

// A refusal of the download's own in `language`, its address or limit put in;
// in English the very words of the report's `error`.
[[nodiscard]] std::string DownloadRefusalText(UiLanguage language, const DownloadRefusal& refusal);

// "Downloading <name>" or "Unzipping <name>".
[[nodiscard]] std::string DownloadStageText(const UiText& texts, DownloadStage stage, const std::string& name);

// One line per row tried ("Downloading <name> = Ok", "= ERROR (<why>)", then
// "Error while unzipping <name> (<why>)" when its archive did not unpack, and a
// line that says what became of the archive: deleted as faulty, or kept since
// a disk was at fault), then the ticked rows that had no address, named by
// their captions; each line ends with CR LF. When no row was ticked, the one
// sentence that says so.
[[nodiscard]] std::string DownloadReportText(const UiText& texts, const DownloadRunResult& result);

}  // namespace zentrova
