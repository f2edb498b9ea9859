#include "app/install_windows.h"

// Where every subsystem joins the program, the trace tables are checked against
// each other: a number given by two subsystems stops the build.
#include "app/trace_tables.h"

namespace zentrova {

void InstallToolWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  InstallShellWindows(host, shell, database, sites);
  InstallLayoutWindows(host, shell, database, sites);
  InstallMaintenanceWindows(host, shell, database, sites);
  InstallSearchWindows(host, shell, database, sites);
  InstallExportWindows(host, shell, database, sites);
  InstallFileTaskWindows(host, shell, database, sites);
  InstallFrontEndWindows(host, shell, database, sites);
}

}  // namespace zentrova
