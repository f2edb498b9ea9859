#pragma once
// What the maintenance windows use of the run: the shell, the main window (its
// tool windows and menu panel), the game database and the site addresses. The
// start-up owns them all and keeps them alive longer than any window.
namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

struct MaintenanceLinks {
  ShellState& shell;
  WindowHost& host;
  GameDatabase& database;
  SiteAddresses& sites;
};

}  // namespace zentrova
