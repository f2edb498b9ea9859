#pragma once
// The file-task windows join the tool windows that the menu panel and the main
// menu open by name: the rom zip window ("Form9"), the artwork window ("Form10")
// and the copy-tasks window ("Form22").

namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

void InstallFileTaskWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
