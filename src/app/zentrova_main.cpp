#include "app/first_run_places.h"
#include "app/startup.h"
#include "maintenance/ui/install_maintenance_windows.h"
#include "search/ui/install_search_windows.h"

int main(int argc, char** argv) {
  return zentrova::Main(argc, argv, {zentrova::InstallMaintenanceWindows, zentrova::InstallSearchWindows},
                        zentrova::FirstRunPlaces);
}
