#pragma once
// The names of the program's own work in progress beside a target: a file
// being written, a copy not yet in place, an old folder set aside. One form
// for all of them, ".<target>.<kind>-<pid>-<serial>", hidden and telling the
// user what it is for. A name says nothing a later run acts on: the program
// knows its own items by its run record (run_record.h), and a user's file of
// that form is the user's. A target name too long to carry the rest within a
// file name's 255 bytes is cut (between UTF-8 characters) and the kind is then
// set off with "~" instead of ".", so the cut shows.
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

}  // namespace zentrova::platform
