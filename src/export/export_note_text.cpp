#include "export/export_note_text.h"

#include <functional>
#include <string_view>

#include "texts/ui_text.h"

namespace zentrova {

namespace {

using TextOf = std::function<std::string_view(TextId)>;

std::string Compose(const TextOf& text, const ExportNote& note) {
  auto with = [&](TextId lead, const std::string& value) { return std::string(text(lead)) + " " + value; };
  switch (note.kind) {
    case ExportNoteKind::IniUnreadable:
      return with(TextId::IniUnreadableAllListed, note.subject);
    case ExportNoteKind::GameListMissing: {
      std::string line = with(TextId::GameListMissingAt, note.subject) + ". ";
      line += note.detail.empty() ? std::string(text(TextId::GamePagesLackListData))
                                  : with(TextId::FieldsEmptyForEveryGame, note.detail) + ".";
      return line + " " + std::string(text(TextId::CompleteCreationMakesIt));
    }
    case ExportNoteKind::GameDataUnreadable:
      return note.subject + ": " + std::string(text(TextId::PartOfGameDataUnreadable));
    case ExportNoteKind::MaskWithoutEndHead:
      return std::string(text(TextId::MaskWithoutEndHead));
    case ExportNoteKind::TemplateUnreadable:
      return with(TextId::TemplateUnreadableBuiltInUsed, note.subject);
    case ExportNoteKind::NoPictureWorkFolder:
      return with(TextId::NoWorkFolderArchivesUnread, note.subject);
    case ExportNoteKind::SystemError:
      return note.subject;
  }
  return note.subject;
}

}  // namespace

std::string ExportNoteText(const UiText& texts, const ExportNote& note) {
  return Compose([&texts](TextId id) { return std::string_view(texts(id)); }, note);
}

std::vector<std::string> ExportNoteTexts(const UiText& texts, const std::vector<ExportNote>& notes) {
  std::vector<std::string> lines;
  lines.reserve(notes.size());
  for (const ExportNote& note : notes) lines.push_back(ExportNoteText(texts, note));
  return lines;
}

std::string ExportNoteLogLine(const ExportNote& note) {
  std::string line = Compose(EnglishText, note);
  // The reader's detail and the failed work folder are for whoever reads the log.
  if (note.kind == ExportNoteKind::GameDataUnreadable || note.kind == ExportNoteKind::NoPictureWorkFolder)
    line += " (" + note.detail + ")";
  return line;
}

}  // namespace zentrova
