/*
 * Makes a single game's HTML sheet and returns its path, or the reason there is none. The steps
 * run in this order: open the chosen skin, which may unpack it through the unzip service into the
 * temporary folder; take the skin's "search.htm" or the built-in game page; fill the template for
 * the rom; write "Found.htm" into the temporary folder; copy the skin's companion files beside it.
 */
#include "export/html_sheet.h"

#include "export/page_file.h"
#include "export/page_templates.h"
#include "export/skin.h"
#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/regular_file.h"

namespace zentrova {

namespace fs = std::filesystem;

HtmlSheetResult WriteHtmlSheet(const HtmlSheetRequest& request, GamePageContext& context) {
  HtmlSheetResult result;
  // Both the unzip service and the temporary folder are needed. OpenSkin may unpack into the
  // folder, and the page is written there, so without either one nothing is attempted.
  if (!context.unzip || context.tempFolder.empty()) {
    result.problem = {ExportNoteKind::NoPageWorkFolder, {}, {}};
    return result;
  }
  SkinFolder skin = OpenSkin(context.programFolder / "HTML", request.skin, context.tempFolder, *context.unzip);
  if (!skin.ok) {
    result.problem = skin.problem;
    return result;
  }
  fs::path file = FindSkinFile(skin.folder, "search.htm");
  std::string pageTemplate;
  if (!file.empty()) {
    platform::BoundedRead read = platform::ReadBoundedFile(file, platform::FileKind::kTemplate);
    if (!read) {
      result.problem = {ExportNoteKind::SheetTemplateUnreadable, file.string(), read.error, 0, 0, read.failure};
      return result;
    }
    pageTemplate = PrepareTemplate(*read.bytes);
  } else {
    // A skin without its sheet gets the built-in one, kept for the next time.
    pageTemplate = GamePageTemplate(request.uiLanguage);
    // The write result is dropped on purpose. Failing to save the template into the skin does not
    // stop the sheet from being built.
    std::string error = platform::WriteFileAtomically(skin.folder / "search.htm", pageTemplate + "\r\n").error;
    (void)error;  // the page is still made when the skin folder is read-only
  }
  GamePageFlags flags;
  flags.ImagesOnline = request.imagesOnline;
  GamePage page = BuildGamePage(request.rom, pageTemplate, 0, flags, context);
  const fs::path target = fs::path(context.tempFolder) / "Found.htm";
  if (platform::PlatformResult written = WritePageFile(target, page.text); !written) {
    result.problem = SystemNote(written);
    return result;
  }
  // The companions of this skin replace those of an earlier sheet.
  if (skin.folder != fs::path(context.tempFolder)) {
    for (const fs::path& companion : SkinCompanions(skin.folder, "search")) {
      if (companion.filename() == "search.htm") continue;
      platform::PlatformResult copied =
          platform::CopyItem(companion, fs::path(context.tempFolder) / companion.filename());
      // Only the first copy failure is kept, and only while no problem has been recorded yet. A
      // result that has ok set and also a problem therefore means the page exists but a companion
      // is missing.
      if (!copied && result.problem.subject.empty() && result.problem.failure.IsEmpty())
        result.problem = SystemNote(copied);
    }
  }
  result.ok = true;
  result.page = target;
  return result;
}

}  // namespace zentrova
