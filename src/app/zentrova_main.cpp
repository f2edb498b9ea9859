#include "app/first_run_places.h"
#include "app/startup.h"
#include "app/install_export_windows.h"
#include "app/install_file_task_windows.h"
#include "app/install_front_end_windows.h"
#include "app/install_maintenance_windows.h"
#include "app/install_search_windows.h"

int main(int argc, char** argv) {
  return zentrova::Main(
      argc, argv,
      {zentrova::InstallMaintenanceWindows, zentrova::InstallSearchWindows, zentrova::InstallExportWindows,
       zentrova::InstallFileTaskWindows, zentrova::InstallFrontEndWindows},
      zentrova::FirstRunPlaces);
}
