#pragma once
// Adds the layout windows to the main window of the run: the simple window
// "Form19" (the main menu's AToMic layouts entry) and the expert window "Form17"
// (its Expert mode button), opened by name. Everything passed must outlive the
// main window.
namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

void InstallLayoutWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
