#include "maintenance/ui/maintenance_windows.h"
#include "shell/ui/startup.h"

int main(int argc, char** argv) { return zentrova::Main(argc, argv, {zentrova::InstallMaintenanceWindows}); }
