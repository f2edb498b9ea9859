#include "shell/ui/startup.h"

int main(int argc, char** argv) { return zentrova::Main(argc, argv); }
