#pragma once
// What the maintenance windows use of the run: the shell, the main window (its
// tool windows and menu panel), the game database and the site addresses. The
// start-up owns them all and keeps them alive longer than any window.
namespace zentrova {

struct ShellState;
class MDIForm1;
class GameDatabase;
class SiteAddresses;

struct MaintenanceLinks {
  ShellState& shell;
  MDIForm1& main;
  GameDatabase& database;
  SiteAddresses& sites;
};

}  // namespace zentrova
