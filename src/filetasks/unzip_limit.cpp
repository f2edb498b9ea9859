/*
 * Words the file tasks use about a failed extraction: the reader's errors on one line, whether the
 * output limit stopped the extraction, and that limit as a readable note.
 */
#include "filetasks/unzip_limit.h"

#include "texts/size_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"
#include "zip/zip_reader.h"

namespace zentrova {

std::string UnzipReaderWords(const UnzipService& unzip) { return ReaderErrorsOnOneLine(unzip.ReaderErrors); }

bool StoppedByOutputLimit(const UnzipResult& result) { return result.HadError(zip::kErrOutputLimit); }

std::string UnpackLimitNote(UiLanguage language, TextId kindLead, uint64_t limit) {
  // The note joins the kind's lead text, the limit's size text and the closing text, all in
  // `language`.
  return std::string(BuiltInText(language, kindLead)) + SizeText(language, limit) +
         std::string(BuiltInText(language, TextId::UnpackLimitEnd));
}

}  // namespace zentrova
