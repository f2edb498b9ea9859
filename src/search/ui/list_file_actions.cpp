/*
 * Runs the search window's three list-file actions: saving the result rows as text, saving a
 * folder INI file of roms, and reading a chosen rom list file. Each one gets its path from
 * SearchWindowActions::FileDialog and returns quietly when that path is empty. The saves convert
 * the path to forward slashes and write through platform::WriteFileAtomically. A reported write
 * error becomes a RunTimeError with kFileAccessError, and on success the done dialog is shown. The
 * read throws kFileNotFoundError when the bounded read fails, and it runs under a LongOperation
 * whose progress can cancel it.
 */
#include "search/ui/list_file_actions.h"

#include "common/error_reporter.h"
#include "common/file_utilities.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "search/ui/search_window_actions.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// Drops every '&', so "Make &INI" becomes "Make INI" before it goes to the input box.
std::string WithoutAmpersand(std::string text) {
  std::erase(text, '&');
  return text;
}

// A dialog filter of `pattern` files, then all files.
std::string Filter(const ShellState& shell, TextId label, std::string_view pattern) {
  // Builds "label (pattern)|pattern|" and then the all-files entry. For "*.txt" with the label
  // "Text file" this gives "Text file (*.txt)|*.txt|" followed by the AllFiles text and " |*.*|".
  std::string filter = shell.texts(label) + " (";
  filter.append(pattern).append(")|").append(pattern).append("|");
  return filter + shell.texts(TextId::AllFiles) + " |*.*|";
}

// True only on a Yes answer. The result goes to the text builders as their addZip flag.
bool AddZip(const ShellState& shell, QWidget* owner) {
  return MsgBox(owner, MessageText(shell.texts(TextId::WantAddZipExtension)), MsgButtons::YesNo, MsgIcon::Question) ==
         MsgAnswer::Yes;
}

}  // namespace

void SaveFoundList(ShellState& shell, SearchWindowActions& actions, QWidget* owner, std::string_view countCaption,
                   const std::vector<ResultRow>& rows, int32_t maxRomNameLen) {
  std::string filter = Filter(shell, TextId::TextFile, "*.txt");
  std::string file = actions.FileDialog(owner, "", true, filter, shell.texts(TextId::SaveListTextFile));
  if (file.empty()) return;
  // Asked only after a file was chosen, so cancelling the file dialog never shows this question.
  bool addZip = AddZip(shell, owner);
  std::string text = SavedListText(countCaption, rows, maxRomNameLen, addZip);
  // An empty `.error` means the write succeeded. Any other text is the reason, and it is carried
  // into the exception for the caller's error guard.
  std::string error = platform::WriteFileAtomically(platform::ToForwardSlashes(file), text).error;
  if (!error.empty()) throw RunTimeError(kFileAccessError, error);
  ShowDone(shell, false);
}

void SaveFolderIni(ShellState& shell, SearchWindowActions& actions, QWidget* owner,
                   const std::vector<std::string>& roms) {
  std::optional<std::string> folderName = actions.InputBox(owner, shell.texts(TextId::FolderName),
                                                           WithoutAmpersand(shell.texts(TextId::MakeINI)), "folder");
  // A cancelled input box (nullopt) and an empty name both end with the "must enter a folder name"
  // message instead of a silent return.
  if (!folderName || folderName->empty()) {
    ShowDone(shell, false, shell.texts(TextId::FirstMustEnterFolder), "", 48);
    return;
  }
  std::string filter = Filter(shell, TextId::IniFiles, "*.ini");
  // The entered name is offered as the file name, so "folder" is proposed as "folder.ini".
  std::string file = actions.FileDialog(owner, *folderName + ".ini", true, filter, shell.texts(TextId::SaveINIFile));
  if (file.empty()) return;
  // An existing file is overwritten only on Yes. No or closing the box returns before the zip
  // question.
  if (FileExists(file) && MsgBox(owner, MessageText(shell.texts(TextId::INIFileAlreadyExists)), MsgButtons::YesNo,
                                 MsgIcon::Question) != MsgAnswer::Yes) {
    return;
  }
  bool addZip = AddZip(shell, owner);
  std::string error =
      platform::WriteFileAtomically(platform::ToForwardSlashes(file), FolderIniText(*folderName, roms, addZip)).error;
  if (!error.empty()) throw RunTimeError(kFileAccessError, error);
  ShowDone(shell, false);
}

std::optional<RomListRead> ReadChosenRomList(ShellState& shell, SearchWindowActions& actions, QWidget* owner,
                                             const GameDatabase& database, RomListAction action) {
  // Only the dialog caption depends on the action. Add and withdraw read the file the same way.
  const bool withdraw = action == RomListAction::Withdraw;
  std::string file = actions.FileDialog(owner, "", false, Filter(shell, TextId::IniFiles, "*.ini"),
                                        shell.texts(withdraw ? TextId::WithdrawListRoms : TextId::AddListRoms));
  if (file.empty()) return std::nullopt;
  platform::BoundedRead list = platform::ReadBoundedFile(platform::ToForwardSlashes(file), platform::FileKind::kNameList);
  // Past this check the read succeeded, so `bytes` is dereferenced without a further test.
  if (!list) throw RunTimeError(kFileNotFoundError, list.error);
  const std::optional<std::string>& bytes = list.bytes;
  RomListRead read;
  {
    // The block ends the LongOperation before the cancel check, so the progress window is gone
    // whichever way the function returns.
    LongOperation working(shell, owner, "Working...", 100);
    read = ReadRomList(*bytes, database, working.progress());
  }
  // A cancelled read is no list: half of it would change the results behind the user's back.
  if (read.cancelled) return std::nullopt;
  return read;
}

}  // namespace zentrova
