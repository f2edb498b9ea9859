#pragma once
// What the test pass of an archive found wrong (zip::ArchiveProblem), worded in
// a language from the text table: the kind's words with the archive or entry put
// in as it is, then the system's words for an errno value in that language.
// The activity log takes English.
#include <string>

#include "zip/archive_problem.h"

namespace zentrova {

enum class UiLanguage;

[[nodiscard]] std::string ArchiveProblemText(UiLanguage language, const zip::ArchiveProblem& problem);

}  // namespace zentrova
