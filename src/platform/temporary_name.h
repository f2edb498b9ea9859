#pragma once
// The names of the program's own work in progress beside a target: a file
// being written, a copy not yet in place, an old folder set aside. One form
// for all of them, ".<target>.<kind>-<pid>-<serial>", so that a later run can
// tell its own leftovers from a user's files and see whether the process that
// made them is still alive. A target name too long to carry the rest within a
// file name's 255 bytes is cut (between UTF-8 characters) and the kind is then
// set off with "~" instead of ".", so the cut is known.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace zentrova::platform {

enum class TemporaryKind {
  kPart,   // a copy not yet in place
  kTmp,    // a file being written
  kOld,    // a user's old folder set aside until the new one stands
  kUnzip,  // an entry being extracted
};

// A fresh name for `kind` work beside the file named `targetName` (a plain
// name, no folder): this process's id and a serial no earlier call returned.
std::string TemporaryName(std::string_view targetName, TemporaryKind kind);

struct ParsedTemporaryName {
  TemporaryKind kind;
  pid_t pid;
  std::string target;  // the target's name, or its first bytes when `cut`
  bool cut;
};

// What a name made by TemporaryName says; nullopt for any other name.
std::optional<ParsedTemporaryName> ParseTemporaryName(std::string_view name);

}  // namespace zentrova::platform
