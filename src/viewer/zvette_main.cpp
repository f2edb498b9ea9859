/*
 * Starts Qt, then passes the arguments after the program name and the executable's folder to
 * RunZvette.
 */
#include <QApplication>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "viewer/ui/zvette_program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return zentrova::viewer::RunZvette(arguments, zentrova::platform::ExecutableFolder());
}
