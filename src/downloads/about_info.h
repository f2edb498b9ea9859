#pragma once
// What the about box shows: the version line, the free-software notice, and the
// system summary that stands in for the Windows system-information tool (the
// system's name, its kernel, the zlib and libcurl in use, the program folder).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// "Version 2.2.0": three numbers, two dots.
std::string VersionLine(int major, int minor, int revision);

// The notice in French for language 0, else in English. It ends with the
// program's site, an https address.
std::string AboutDisclaimer(int uiLanguage, std::string_view site);

// The message shown when the system summary cannot be made.
std::string SysInfoUnavailableText(int uiLanguage);

// The system's name from the text of /etc/os-release: PRETTY_NAME, else NAME and
// VERSION, quotes and escapes removed. Lines without "=" are skipped; empty when
// nothing names the system.
std::string OsReleaseName(std::string_view text);

// What a line of the summary tells; the window words its label.
enum class SystemSummaryItem { System, Kernel, Qt, Zlib, Libcurl, ProgramFolder };

struct SystemSummaryLine {
  SystemSummaryItem item = SystemSummaryItem::System;
  std::string value;  // empty when the system does not tell
};

// The summary's lines, in their order, without Qt's (which only a window knows).
// `osRelease` is the path of the system's release file (a missing or unreadable
// one names the system by its kernel). Throws std::system_error when the system
// cannot describe its kernel.
std::vector<SystemSummaryLine> ReadSystemSummary(const std::filesystem::path& programFolder,
                                                 const std::filesystem::path& osRelease = "/etc/os-release");

}  // namespace zentrova
