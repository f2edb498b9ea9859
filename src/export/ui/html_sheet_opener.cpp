/*
 * Builds the search window's callback that writes one game's HTML sheet and opens it. The closure
 * keeps references to the shell, database and site addresses, so those must outlive it. Each call
 * makes a new details reader and page context, and writes the sheet inside the error guard. A
 * failure is logged in English and shown to the user in the interface's language. A success passes
 * the page path to `open`, or to the desktop opener when `open` is empty.
 */
#include "export/ui/html_sheet_opener.h"

#include <QPointer>
#include <QWidget>

#include "common/file_utilities.h"
#include "database/details/game_details_reader.h"
#include "downloads/site_addresses.h"
#include "export/export_note_text.h"
#include "export/export_traces.h"
#include "export/html_sheet.h"
#include "shell/shell_state.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

HtmlSheetOpener MakeHtmlSheetOpener(ShellState& shell, GameDatabase& database, SiteAddresses& sites, QWidget* owner,
                                    std::function<void(const std::string& page)> open) {
  // The guarded pointer turns null once the owner widget is deleted, so a late call shows its
  // message box without a parent.
  QPointer<QWidget> parent(owner);
  return [&shell, &database, &sites, parent, open](const std::string& rom, const std::string& skin, bool imagesOnline) {
    shell.errors.GuardVoid(kTraceHtmlSheet, [&] {
      GameDetailsReader reader(database, SheetDetailSources(shell.settings, shell.folder), &shell.errors);
      GamePageContext context{database,
                              reader,
                              shell.texts,
                              sites.OnlineImageUrls,
                              MameInfoLookupPath(shell.settings, shell.folder),
                              shell.folder.AppPath(),
                              "Zentrova v" + shell.ProgramVersion};
      context.settings = &shell.settings;
      context.unzip = &shell.unzip;
      context.tempFolder = shell.folder.TempFolder();
      // The sheet takes its language from the interface's current language, read again on each
      // call rather than when the opener was made.
      HtmlSheetRequest request{rom, skin, imagesOnline, LanguageNumber(shell.texts.language)};
      HtmlSheetResult result = WriteHtmlSheet(request, context);
      if (!result.ok) {
        shell.errors.WriteLog("HTML sheet: " + ExportNoteLogLine(result.problem));
        MsgBox(parent, MessageText(ExportNoteText(shell.texts, result.problem)), MsgButtons::Ok, MsgIcon::Critical,
               DisplayText(shell.texts(TextId::Error)));
        return;
      }
      // No page is opened after a failure, because the failure branch above returns first.
      if (open)
        open(result.page.string());
      else
        ShellOpen(result.page.string());
    });
  };
}

}  // namespace zentrova
