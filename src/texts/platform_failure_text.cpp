/*
 * Words a file-layer failure in the interface's language. FormOf finds the text form of each kind:
 * the earlier kinds form one run of text ids, and the later kinds are looked up in a table. Worded
 * fills that form with the failure's paths and inner words, adds the system's words for its errno,
 * then adds each failure in `also` after it. French system messages come from a locale that is
 * made once and then reused.
 */
#include "texts/platform_failure_text.h"

#include <locale.h>

#include <cstring>
#include <iterator>

#include "texts/ui_text.h"

namespace zentrova {

namespace {

using platform::FailureKind;

// The kinds up to WriteNotPlainName have their texts in one run from
// FailedRead; each kind added after it names its own text below.
constexpr int kFirstBlockEnd = static_cast<int>(FailureKind::WriteNotPlainName) + 1;
// The first kinds take their text by offset from FailedRead, so the two runs must keep the same
// length and order. This assertion stops the build if they drift apart.
static_assert(TextId::FailedWriteNotPlainName - TextId::FailedRead ==
                  static_cast<int>(FailureKind::WriteNotPlainName) - static_cast<int>(FailureKind::Read),
              "one text for each kind after Said, in its order");

// The order must follow the kinds after WriteNotPlainName one for one. The entry at place 0
// belongs to the kind whose number is kFirstBlockEnd.
constexpr TextId kLaterForms[] = {
    TextId::FailedLostTrack,               // LostTrack
    TextId::FailedStoppedBySignal,         // StoppedBySignal
    TextId::FailedTemporaryNotRecorded,    // TemporaryNotRecorded
    TextId::FailedDeleteFromReadOnlyDisk,  // DeleteFromReadOnlyDisk
    TextId::FailedFolderNotChangeable,     // FolderNotChangeable
    TextId::FailedNotMovedToTrash,         // NotMovedToTrash
    TextId::FailedItemLocked,              // ItemLocked
};
static_assert(static_cast<int>(std::size(kLaterForms)) == platform::kFailureKindCount - kFirstBlockEnd,
              "one text for each kind added after WriteNotPlainName, in its order");

// The form of a kind other than Said.
TextId FormOf(FailureKind kind) {
  const int index = static_cast<int>(kind);
  // Read maps to FailedRead, and WriteNotPlainName maps to FailedWriteNotPlainName by the same
  // offset. The next kind, numbered kFirstBlockEnd, takes kLaterForms[0].
  return index < kFirstBlockEnd ? TextId::FailedRead + (index - static_cast<int>(FailureKind::Read))
                                : kLaterForms[index - kFirstBlockEnd];
}

// A French locale for the system's messages, made once; 0 when the system has none.
locale_t FrenchMessagesLocale() {
  // The static is made on first use and kept for the program's life. The names are tried in order,
  // and the first locale the system can make is the one used.
  static const locale_t french = [] {
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_BE.UTF-8", "fr_CA.UTF-8", "fr_CH.UTF-8"}) {
      if (locale_t made = ::newlocale(LC_ALL_MASK, name, nullptr)) return made;
    }
    // A zero locale_t tells SystemErrorWords to fall back to std::strerror.
    return locale_t{};
  }();
  return french;
}

std::string Worded(UiLanguage language, const platform::PlatformFailure& failure) {
  const bool french = language == UiLanguage::French;
  std::string inner = failure.detail;
  // Each carried failure is worded in turn and overwrites `inner`, so the last one replaces
  // `detail` whenever `inner` has any.
  for (const platform::PlatformFailure& carried : failure.inner) inner = Worded(language, carried);
  std::string text;
  // A Said failure has no form: its words are used just as they came.
  if (failure.kind == FailureKind::Said) {
    text = inner;
  } else {
    text = platform::FillFailureForm(BuiltInText(language, FormOf(failure.kind)), failure.path, failure.other, inner);
  }
  // The system's reason follows a colon, spaced the French way in French, and it stands alone when
  // the text is empty.
  if (failure.err != 0) text += (text.empty() ? "" : french ? " : " : ": ") + SystemErrorWords(language, failure.err);
  // The extra failures follow, each worded whole, in their own order and separated by semicolons.
  for (const platform::PlatformFailure& more : failure.also) text += (french ? " ; " : "; ") + Worded(language, more);
  return text;
}

}  // namespace

std::string SystemErrorWords(UiLanguage language, int err) {
  if (language != UiLanguage::French) return platform::EnglishErrorWords(err);
  // The system's own French message where a French locale exists; otherwise strerror's words, in
  // whatever language the process runs.
  if (locale_t french = FrenchMessagesLocale()) return ::strerror_l(err, french);
  return std::strerror(err);
}

std::string PlatformFailureText(UiLanguage language, const platform::PlatformFailure& failure) {
  return Worded(language, failure);
}

}  // namespace zentrova
