// Plico: writes one zip archive per run, from the request on its command line or
// in its request file. No window; the exit code says whether the request
// succeeded, the standard error why not, or what went to the trash for it.
#include "ziptool/plico_program.h"

int main(int argc, char** argv) { return zentrova::RunPlicoProgram(argc, argv); }
