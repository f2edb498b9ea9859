#pragma once
// One thing an export met on the way that the user may want to know, or the
// reason it ended without its file: its kind and its values. The window words
// it in the interface's language (export_note_text.h); the activity log keeps
// the English words.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/platform_result.h"

namespace zentrova {

enum class ExportNoteKind {
  // Things left out or met on the way; the run still writes its file.
  IniUnreadable,        // subject: the INI file; every game was listed instead
  GameListMissing,      // subject: where the game list belongs; detail: the fields left empty, if any
  GameDataUnreadable,   // subject: the rom; detail: what the reader left out (English, for the log)
  MaskWithoutEndHead,   // the DAT mask is all header
  TemplateUnreadable,   // subject: the template; the built-in page was used
  NoPictureWorkFolder,  // subject: the folder of picture archives left unread; detail: where the work folder failed
  SystemError,          // subject: the system's own words (a file that could not be copied, written, unpacked);
                        // with a failure: what it is about, if anything, before the failure's words
  // Why a run ended without its file, or short of it.
  Cancelled,                // the user stopped the run before any page was written
  SitePagesKept,            // count: the game pages written before the user stopped the run, kept
  PagesNotWritten,          // count: the pages that could not be written; total: the pages tried
  DestinationInvalid,       // no destination folder for the site
  FoldersNotMade,           // subject: the folders that could not be made, one a line
  ListNotWritten,           // subject: the list file; failure: why
  DatWithoutGameList,       // subject: where the game list belongs
  MaskNotCreated,           // subject: the mask file; failure: why
  MaskUnreadable,           // subject: the mask file; detail: the system's own words
  MaskWithoutStartHead,     // subject: the mask file
  SkinNameNotFileName,      // subject: the skin's name as listed
  SkinMissing,              // subject: where the skin should be
  NoSkinWorkFolder,         // subject: the folder the skin would have been unpacked in
  SkinNotUnpacked,          // detail: the unzip reader's own words
  NoPageWorkFolder,         // the page has no temporary folder to go in
  SheetTemplateUnreadable,  // subject: the template; detail: the system's own words
};

struct ExportNote {
  ExportNoteKind kind = ExportNoteKind::SystemError;
  std::string subject;
  std::string detail;
  int64_t count = 0;
  int64_t total = 0;
  platform::PlatformFailure failure = {};  // when given, the file layer's failure in place of `detail`
};

inline ExportNote SystemNote(std::string words) { return {ExportNoteKind::SystemError, std::move(words), {}}; }
// The file layer's failure, after what it is about (a skin's file) when given.
inline ExportNote SystemNote(const platform::PlatformResult& failed, std::string about = {}) {
  return {ExportNoteKind::SystemError, std::move(about), {}, 0, 0, failed.failure};
}

}  // namespace zentrova
