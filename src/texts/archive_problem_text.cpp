/*
 * Words an archive problem: its kind picks the text table entry counted from
 * ArchiveProblemCannotOpen, the subject fills that form, and a nonzero errno adds the system's
 * words after a colon, spaced the French way in French.
 */
#include "texts/archive_problem_text.h"

#include "platform/platform_result.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

static_assert(TextId::ArchiveProblemCancelled - TextId::ArchiveProblemCannotOpen == zip::kArchiveProblemKindCount - 1,
              "one text for each kind, in its order");

std::string ArchiveProblemText(UiLanguage language, const zip::ArchiveProblem& problem) {
  const TextId form = TextId::ArchiveProblemCannotOpen + static_cast<int>(problem.kind);
  std::string text = platform::FillFailureForm(BuiltInText(language, form), problem.subject, {}, {});
  if (problem.err != 0) {
    text += (language == UiLanguage::French ? " : " : ": ") + SystemErrorWords(language, problem.err);
  }
  return text;
}

}  // namespace zentrova
