#pragma once
// The place every file and folder dialog of the program opens at: the path it is
// given when that exists, else the folder used last in any dialog, else the
// user's home folder; never the process's working folder.
#include <QString>
#include <string_view>

namespace zentrova {

QString DialogStart(std::string_view current);
// Notes the folder of a dialog's answer for the next dialog ("" changes nothing).
void RememberDialogAnswer(const QString& chosen);

}  // namespace zentrova
