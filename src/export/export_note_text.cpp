/*
 * Words an ExportNote for people: Compose picks a sentence by the note's kind and builds it from
 * text ids, the note's subject, detail, counts and file-layer failure. One Compose serves both
 * readers through a Words bundle. ExportNoteText passes the interface texts with their line
 * breaks, and ExportNoteLogLine passes the English ones and adds the reader's detail for two
 * kinds. ExportNoteTexts words a list in order, one string per note.
 */
#include "export/export_note_text.h"

#include <functional>
#include <string_view>

#include "texts/count_text.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// The texts the words are made of: those of the interface (a "|" of a language
// file a line break, as in every message), or the English.
struct Words {
  // Sets the language of a file-layer failure's words, which come from PlatformFailureText rather
  // than from `text`.
  UiLanguage language;
  std::function<std::string(TextId)> text;
  // The text after a count of `count` in the message `plural`.
  std::function<std::string_view(int64_t, TextId)> forCount;
};

std::string Compose(const Words& words, const ExportNote& note) {
  auto text = [&](TextId id) { return words.text(id); };
  auto with = [&](TextId lead, const std::string& value) { return text(lead) + " " + value; };
  // The file layer's failure in the words' language, or the words as they came.
  const std::string reason = note.failure.IsEmpty() ? note.detail : PlatformFailureText(words.language, note.failure);
  // FailureText joins the lead sentence, the subject and the reason, for the kinds whose note
  // names a file and why it failed.
  auto withWhy = [&](TextId lead) { return FailureText(words.text(lead), note.subject, reason); };
  auto counted = [&](int64_t count, TextId plural) {
    // Digits first, then the text the source gives after that number, so the right plural form
    // follows the count.
    return std::to_string(count) + std::string(words.forCount(count, plural));
  };
  // The skin's kinds come after the words that the skin cannot be used.
  auto skin = [&](const std::string& why) { return text(TextId::CantUnzipThenSkin) + "\n" + why; };
  switch (note.kind) {
    case ExportNoteKind::IniUnreadable:
      return with(TextId::IniUnreadableAllListed, note.subject);
    case ExportNoteKind::GameListMissing: {
      // Three sentences: where the list belongs; then either the general lack of list data or,
      // when detail names fields, those fields; then how to make the list.
      std::string line = with(TextId::GameListMissingAt, note.subject) + ". ";
      line += note.detail.empty() ? text(TextId::GamePagesLackListData)
                                  : with(TextId::FieldsEmptyForEveryGame, note.detail) + ".";
      return line + " " + text(TextId::CompleteCreationMakesIt);
    }
    case ExportNoteKind::GameDataUnreadable:
      return note.subject + ": " + text(TextId::PartOfGameDataUnreadable);
    case ExportNoteKind::MaskWithoutEndHead:
      return text(TextId::MaskWithoutEndHead);
    case ExportNoteKind::TemplateUnreadable:
      return with(TextId::TemplateUnreadableBuiltInUsed, note.subject);
    case ExportNoteKind::NoPictureWorkFolder:
      return with(TextId::NoWorkFolderArchivesUnread, note.subject);
    case ExportNoteKind::SystemError:
      // Without a failure, the subject already holds the system's own words. With one, the subject
      // (what it is about) comes before the failure's words, or the failure stands alone.
      if (note.failure.IsEmpty()) return note.subject;
      return note.subject.empty() ? reason : note.subject + ": " + reason;
    case ExportNoteKind::Cancelled:
      return text(TextId::OperationCanceled);
    case ExportNoteKind::SitePagesKept:
      return text(TextId::OperationCanceled) + " (" + counted(note.count, TextId::PagesWrittenAndKept) + ")";
    case ExportNoteKind::PagesNotWritten:
      // The total follows the count's text: count 2 and total 10 give "2", the text for 2, then
      // "10.".
      return counted(note.count, TextId::PagesNotWrittenOutOf) + std::to_string(note.total) + ".";
    case ExportNoteKind::DestinationInvalid:
      return text(TextId::DestinationPathHTMLList) + ": " + text(TextId::DestinationFolderInvalid);
    case ExportNoteKind::FoldersNotMade:
      return text(TextId::CantCreateFolder) + "\n" + note.subject;
    case ExportNoteKind::ListNotWritten:
      return withWhy(TextId::ListNotWritten);
    case ExportNoteKind::DatWithoutGameList:
      return text(TextId::DatNeedsGameList) + "\n" + note.subject + "\n" + text(TextId::CompleteCreationMakesIt);
    case ExportNoteKind::MaskNotCreated:
      return withWhy(TextId::MaskNotCreated);
    case ExportNoteKind::MaskUnreadable:
      return withWhy(TextId::MaskUnreadable);
    case ExportNoteKind::MaskWithoutStartHead:
      return with(TextId::MaskWithoutStartHead, note.subject);
    case ExportNoteKind::SkinNameNotFileName:
      return skin(with(TextId::SkinNameNotFileName, "\"" + note.subject + "\""));
    case ExportNoteKind::SkinMissing:
      return skin(with(TextId::SkinMissing, note.subject));
    case ExportNoteKind::NoSkinWorkFolder:
      return skin(with(TextId::NoSkinWorkFolder, note.subject));
    case ExportNoteKind::SkinNotUnpacked:
      return skin(note.detail);
    case ExportNoteKind::NoPageWorkFolder:
      return text(TextId::NoPageWorkFolder);
    case ExportNoteKind::SheetTemplateUnreadable:
      return withWhy(TextId::SheetTemplateUnreadable);
  }
  // Reached only by a kind value outside the listed enumerators, since every case returns; the
  // subject is then the best words left.
  return note.subject;
}

}  // namespace

std::string ExportNoteText(const UiText& texts, const ExportNote& note) {
  // For the window: the interface's language, with its "|" line breaks made into lines by
  // Multiline.
  return Compose({texts.language, [&texts](TextId id) { return texts.Multiline(id); },
                  [&texts](int64_t count, TextId plural) { return std::string_view(texts.ForCount(count, plural)); }},
                 note);
}

std::vector<std::string> ExportNoteTexts(const UiText& texts, const std::vector<ExportNote>& notes) {
  std::vector<std::string> lines;
  lines.reserve(notes.size());
  for (const ExportNote& note : notes) lines.push_back(ExportNoteText(texts, note));
  return lines;
}

std::string ExportNoteLogLine(const ExportNote& note) {
  // For the log: always English, whatever the interface language, so a failure is worded in
  // English too.
  std::string line = Compose({UiLanguage::English, [](TextId id) { return std::string(EnglishText(id)); },
                              [](int64_t count, TextId plural) { return EnglishCountText(count, plural); }},
                             note);
  // The reader's detail and the failed work folder are for whoever reads the log.
  if (note.kind == ExportNoteKind::GameDataUnreadable || note.kind == ExportNoteKind::NoPictureWorkFolder)
    line += " (" + note.detail + ")";
  return line;
}

}  // namespace zentrova
