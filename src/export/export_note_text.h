#pragma once
// The words of export notes: in the interface's language for the window, in
// English (with the reader's own detail) for the activity log.
#include <string>
#include <vector>

#include "export/export_note.h"

namespace zentrova {

class UiText;

[[nodiscard]] std::string ExportNoteText(const UiText& texts, const ExportNote& note);
[[nodiscard]] std::vector<std::string> ExportNoteTexts(const UiText& texts, const std::vector<ExportNote>& notes);

[[nodiscard]] std::string ExportNoteLogLine(const ExportNote& note);

}  // namespace zentrova
