#pragma once
// A stand-in MAME for tests: a small shell script whose answers to -help,
// -listxml, -listinfo and -showconfig the test chooses.
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"

namespace zentrova::testing {

inline std::filesystem::path WriteFakeMame(const std::filesystem::path& folder, const std::string& onHelp,
                                           const std::string& onListXml, const std::string& onListInfo,
                                           const std::string& onShowConfig = "exit 1") {
  std::string script = "#!/bin/sh\ncase \"$1\" in\n  -help) " + onHelp + " ;;\n  -listxml) " + onListXml +
                       " ;;\n  -listinfo) " + onListInfo + " ;;\n  -showconfig) " + onShowConfig +
                       " ;;\n  *) exit 1 ;;\nesac\n";
  auto path = folder / "mame";
  (void)platform::WriteFileAtomically(path, script, 0755);  // a missing program fails the test that runs it
  return path;
}

}  // namespace zentrova::testing
