/*
 * Builds one line of text for each Zip all or Unzip all failure. KindWords gives the kind's words
 * from the text table around the failure's values. KeptWords adds whether the archive or the
 * folder stays. LeftWords adds the files a failed extraction left behind. RomArchiveFailureLines
 * puts the failure's name in front of those three parts. Colons and semicolons are spaced as the
 * language spaces them, and `detail` is appended as given, untranslated.
 */
#include "filetasks/rom_archive_failure_text.h"

#include "filetasks/unzip_limit.h"
#include "texts/archive_problem_text.h"
#include "texts/counted_names.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

using Kind = RomArchiveFailureKind;

// Punctuation spaced as the language spaces it.
std::string Colon(UiLanguage language) { return language == UiLanguage::French ? " : " : ": "; }
// Joins the clauses of a line: the kind's words, what is kept, and what was left.
std::string Semicolon(UiLanguage language) { return language == UiLanguage::French ? " ; " : "; "; }

// The item of the folder the zip tool cannot take, and why, after `lead`; "" when none is named.
std::string NotTakenWords(UiLanguage language, const RomArchiveFailure& failure, const std::string& lead) {
  // `lead` comes before the item's path. ToolWroteNothing passes a semicolon, so the item reads as
  // a further clause; FolderHoldsOthers passes a colon, so it reads as that clause's example.
  switch (failure.notTaken) {
    case NotTakenItem::None:
      return {};
    case NotTakenItem::LinkToNothing:
      return lead + failure.value + std::string(BuiltInText(language, TextId::ItemLinksNowhere));
    case NotTakenItem::NotAFile:
      return lead + failure.value + std::string(BuiltInText(language, TextId::ItemIsNotAFile));
  }
  // Reached only when `notTaken` holds a value outside the enumeration.
  return {};
}

// What the kind says of its folder or archive, without the name and without
// what was kept.
std::string KindWords(UiLanguage language, const RomArchiveFailure& failure) {
  // Copies the table's text into a std::string so that it can be joined with `+`.
  const auto text = [language](TextId id) { return std::string(BuiltInText(language, id)); };
  // The words that came with the failure follow a colon, spaced as the language spaces it.
  const std::string colon = Colon(language);
  // Appends `detail` after a colon only when the failure carried words; otherwise the lead stands
  // alone.
  const auto said = [&](std::string lead) { return failure.detail.empty() ? lead : lead + colon + failure.detail; };
  // Appends the first problem the test pass found, worded for the language, when one was recorded.
  const auto found = [&](std::string lead) {
    return failure.problem ? lead + colon + ArchiveProblemText(language, *failure.problem) : lead;
  };
  // When a failed archive left files behind, the text says it did not extract whole rather than
  // not at all, since LeftWords will name those files.
  const TextId notExtracted = failure.left.empty() ? TextId::ArchiveDidNotExtract : TextId::ArchiveNotExtractedWhole;
  switch (failure.kind) {
    case Kind::None:
      return {};
    case Kind::Unreadable:
      return found(text(TextId::ArchiveCannotBeRead));
    case Kind::EntryNameRefused:
      return failure.value + colon + text(TextId::EntryNameRefused);
    case Kind::EntriesCollide:
      return text(TextId::TwoEntriesExtractedAs) + failure.value + text(TextId::SoOneIsLost);
    case Kind::EntriesAreOneFile:
      // Fills the table's form with the earlier entry's path (`value`) and the later entry's
      // (`otherEntry`).
      return platform::FillFailureForm(text(TextId::EntriesAreOneFileOnTheDestination), failure.value,
                                       failure.otherEntry, {});
    case Kind::EntryNotExtracted:
      return failure.value + text(TextId::WasNotExtractedEnd);
    case Kind::EntrySizeDiffers:
      return failure.value + text(TextId::DiffersFromItsEntryEnd);
    case Kind::NotExtracted:
      // Here the unpacker's words follow a semicolon, as a clause of their own, not a colon.
      return text(notExtracted) + (failure.detail.empty() ? "" : Semicolon(language) + failure.detail);
    case Kind::NotExtractedOverLimit:
      return text(notExtracted) + (failure.detail.empty() ? "" : Semicolon(language) + failure.detail) +
             UnpackLimitNote(language, TextId::RomArchiveMayUnpackTo, failure.limit);
    case Kind::FolderIsOneExtracted:
      return text(TextId::ItsFolderWouldBeTheSameAs) + failure.folder + text(TextId::WhereThisRunExtracted) +
             failure.value;
    case Kind::FolderChangedSinceCheck:
      return failure.folder + text(TextId::IsNoLongerTheFolderChecked);
    case Kind::NoFolderName:
      return text(TextId::NoNameForAFolder);
    case Kind::FolderTaken:
      return failure.value + text(TextId::AlreadyExtractedInto) + failure.folder + Semicolon(language) +
             text(TextId::OneFolderOneArchiveKept);
    case Kind::FolderNotMade:
      // The system's reason follows only when the platform reported one; otherwise the line ends
      // with the folder.
      return text(TextId::CannotMakeFolder) + failure.folder +
             (failure.failure.IsEmpty() ? "" : colon + PlatformFailureText(language, failure.failure));
    case Kind::NameNotCarried:
      return text(TextId::NameNotCarriedLeftAlone);
    case Kind::Cancelled:
      return text(TextId::FolderRunCancelled);
    case Kind::ToolWroteNothing:
      // The table's text ends just before the exit code, and this closes it: for code 2 the clause
      // ends "2)". Then come the tool's own words, if any, and then the item it does not take, if
      // one was named.
      return said(text(TextId::ZipToolWroteNoArchive) + std::to_string(failure.code) + ")") +
             NotTakenWords(language, failure, Semicolon(language));
    case Kind::ToolDidNotRun:
      // A platform failure is preferred; only without one are the runner's own words, in `detail`,
      // used.
      if (!failure.failure.IsEmpty())
        return text(TextId::ZipToolDidNotRun) + colon + PlatformFailureText(language, failure.failure);
      return said(text(TextId::ZipToolDidNotRun));
    case Kind::ToolStopped:
      return text(TextId::ZipToolDidNotFinish) + colon + PlatformFailureText(language, failure.failure);
    case Kind::NoReadBack:
      return found(text(TextId::ArchiveDoesNotReadBack));
    case Kind::FolderUnreadable:
      return text(TextId::RomFolderCannotBeRead);
    case Kind::FolderHoldsOthers:
      return text(TextId::FolderHoldsOtherItems) + NotTakenWords(language, failure, colon);
    case Kind::TwoEntriesNamed:
      return text(TextId::TwoEntriesNamed) + failure.value;
    case Kind::DifferentFiles:
      return text(TextId::ArchiveAndFolderDiffer);
    case Kind::MissingFromArchive:
      return failure.value + text(TextId::MissingFromArchiveEnd);
    case Kind::SizeDiffersFromArchive:
      return failure.value + text(TextId::DiffersFromArchiveEnd);
    case Kind::ArchiveIsOneWritten:
      return text(TextId::ItsArchiveWouldBeTheSameFileAs) + failure.value + text(TextId::WrittenByThisRunEnd);
    case Kind::ArchiveChangedSinceCheck:
      return failure.value + text(TextId::IsNoLongerTheArchiveReadBack);
    case Kind::Said:
      return PlatformFailureText(language, failure.failure);
  }
  // Reached only for a value outside the enumeration.
  return {};
}

// What stays where it was after the failure: the archive, the folder, or
// nothing worth saying (the kind says it, or nothing was begun).
std::string KeptWords(UiLanguage language, Kind kind) {
  // Unzip kinds through FolderChangedSinceCheck keep the archive, and Zip kinds from Cancelled on
  // keep the folder. None, NoFolderName, FolderTaken, FolderNotMade, NameNotCarried and Said get
  // nothing here.
  switch (kind) {
    case Kind::Unreadable:
    case Kind::EntryNameRefused:
    case Kind::EntriesCollide:
    case Kind::EntriesAreOneFile:
    case Kind::EntryNotExtracted:
    case Kind::EntrySizeDiffers:
    case Kind::NotExtracted:
    case Kind::NotExtractedOverLimit:
    case Kind::FolderIsOneExtracted:
    case Kind::FolderChangedSinceCheck:
      return Semicolon(language) + std::string(BuiltInText(language, TextId::TheArchiveIsKept));
    case Kind::Cancelled:
    case Kind::ToolWroteNothing:
    case Kind::ToolDidNotRun:
    case Kind::ToolStopped:
    case Kind::NoReadBack:
    case Kind::FolderUnreadable:
    case Kind::FolderHoldsOthers:
    case Kind::TwoEntriesNamed:
    case Kind::DifferentFiles:
    case Kind::MissingFromArchive:
    case Kind::SizeDiffersFromArchive:
    case Kind::ArchiveIsOneWritten:
    case Kind::ArchiveChangedSinceCheck:
      return Semicolon(language) + std::string(BuiltInText(language, TextId::TheFolderIsKept));
    default:
      return {};
  }
}

// The files a failed archive extracted, which stay in its folder; "" when none.
std::string LeftWords(UiLanguage language, const RomArchiveFailure& failure) {
  // Only an Unzip failure that extracted something has `left`; the folder comes before the colon
  // and the files after it, as FirstNames lists them.
  if (failure.left.empty()) return {};
  return Semicolon(language) + std::string(BuiltInText(language, TextId::WhatItExtractedStaysIn)) + failure.folder +
         Colon(language) + FirstNames(failure.left);
}

}  // namespace

std::vector<std::string> RomArchiveFailureLines(UiLanguage language, const std::vector<RomArchiveFailure>& failures) {
  std::vector<std::string> lines;
  // Exactly one line is pushed for each failure, in the same order.
  lines.reserve(failures.size());
  for (const RomArchiveFailure& failure : failures) {
    const std::string words =
        KindWords(language, failure) + KeptWords(language, failure.kind) + LeftWords(language, failure);
    // The name is followed by a plain ": " whatever the language; a failure with an empty name
    // gives its words alone.
    lines.push_back(failure.name.empty() ? words : failure.name + ": " + words);
  }
  return lines;
}

}  // namespace zentrova
