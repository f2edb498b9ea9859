/*
 * Starts the program through Main, which installs the maintenance and search windows.
 */
#include "maintenance/ui/maintenance_windows.h"
#include "search/ui/search_windows.h"
#include "shell/ui/startup.h"

int main(int argc, char** argv) {
  return zentrova::Main(argc, argv, {zentrova::InstallMaintenanceWindows, zentrova::InstallSearchWindows});
}
