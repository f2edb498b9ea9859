#pragma once
// One thing a list export met on the way that the user may want to know: its
// kind and its values. The window words it in the interface's language
// (export_note_text.h); the activity log keeps the English words.
#include <string>
#include <utility>

namespace zentrova {

enum class ExportNoteKind {
  IniUnreadable,        // subject: the INI file; every game was listed instead
  GameListMissing,      // subject: where the game list belongs; detail: the fields left empty, if any
  GameDataUnreadable,   // subject: the rom; detail: what the reader left out (English, for the log)
  MaskWithoutEndHead,   // the DAT mask is all header
  TemplateUnreadable,   // subject: the template; the built-in page was used
  NoPictureWorkFolder,  // subject: the folder of picture archives left unread; detail: where the work folder failed
  SystemError,          // subject: the system's own words (a file that could not be copied, written, unpacked)
};

struct ExportNote {
  ExportNoteKind kind = ExportNoteKind::SystemError;
  std::string subject;
  std::string detail;
};

inline ExportNote SystemNote(std::string words) { return {ExportNoteKind::SystemError, std::move(words), {}}; }

}  // namespace zentrova
