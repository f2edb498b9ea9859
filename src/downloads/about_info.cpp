/*
 * Builds the about box's texts: the version line, a French or English notice, the message shown
 * when system details are missing, and the system summary. ReadSystemSummary takes the system's
 * name from the release file through OsReleaseName and Unquote. When that gives nothing, it falls
 * back to the kernel name from uname. It then adds the kernel, the zlib and libcurl versions that
 * the libraries report at run time, and the program folder.
 */
#include "downloads/about_info.h"

#include <cerrno>
#include <system_error>

#include <curl/curl.h>
#include <sys/utsname.h>
#include <zlib.h>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"

namespace zentrova {

namespace {

// A shell-style value: quotes removed, a backslash keeps the next character.
std::string Unquote(std::string_view value) {
  // Outer blanks are removed first, so a value with spaces around its quotes still loses them;
  // quotes come off only when the first and last characters are the same quote.
  value = platform::TrimChars(value, platform::kBlanksAndLineBreaks);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  std::string plain;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash is dropped and the character after it is kept as is, so \" gives a plain quote.
    // A backslash at the very end stays, because no character follows it.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    plain += value[i];
  }
  return plain;
}

}  // namespace

std::string VersionLine(int major, int minor, int revision) {
  return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

std::string AboutDisclaimer(int uiLanguage, std::string_view site) {
  std::string text = uiLanguage == 0
                         ? "Zentrova est un logiciel libre : vous pouvez l'utiliser, le copier et le distribuer "
                           "librement. Il est fourni tel quel, sans aucune garantie."
                         : "Zentrova is free software: you may use, copy and give it away freely. "
                           "It comes as it is, without any warranty.";
  // The site is added on a new line only when it is given; the French form puts a space before the
  // colon.
  if (!site.empty()) text += (uiLanguage == 0 ? "\nSite : " : "\nSite: ") + std::string(site);
  return text;
}

std::string SysInfoUnavailableText(int uiLanguage) {
  return uiLanguage == 0 ? "Les informations système ne sont pas disponibles actuellement"
                         : "System information not available for the moment";
}

std::string OsReleaseName(std::string_view text) {
  std::string pretty, name, version;
  size_t start = 0;
  // The test start <= size lets a last line with no newline still be read. After the final line,
  // start passes the size and the loop ends; text ending in "\n" yields one extra empty line,
  // which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = platform::TrimChars(text.substr(start, end - start), platform::kBlanksAndLineBreaks);
    start = end + 1;
    const auto equals = line.find('=');
    // Blank lines, '#' comments and lines without '=' are skipped.
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    const std::string_view key = platform::TrimChars(line.substr(0, equals), platform::kBlanksAndLineBreaks);
    const std::string value = Unquote(line.substr(equals + 1));
    // A later line with the same key overwrites an earlier one.
    if (key == "PRETTY_NAME") pretty = value;
    if (key == "NAME") name = value;
    if (key == "VERSION") version = value;
  }
  // PRETTY_NAME wins. Otherwise NAME and VERSION are joined with a space. Otherwise NAME alone is
  // used, which may be empty.
  if (!pretty.empty()) return pretty;
  if (!name.empty() && !version.empty()) return name + " " + version;
  return name;
}

std::vector<SystemSummaryLine> ReadSystemSummary(const std::filesystem::path& programFolder,
                                                 const std::filesystem::path& osRelease) {
  struct utsname system {};
  // uname failing is the only case that throws; errno carries its reason.
  if (::uname(&system) != 0) throw std::system_error(errno, std::generic_category(), "uname");
  std::string name;
  // When no bytes come back, or they name nothing, name stays empty and the kernel's sysname
  // stands in below.
  if (auto release = platform::ReadBoundedFile(osRelease, platform::FileKind::kSettings).bytes)
    name = OsReleaseName(*release);
  if (name.empty()) name = system.sysname;
  // libcurl reports the library loaded at run time. A null result or a null version gives an empty
  // value, which the line's field reads as "the system does not tell".
  const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
  // The lines follow the enum's order, with Qt's line left out.
  return {
      {SystemSummaryItem::System, name},
      {SystemSummaryItem::Kernel, std::string(system.sysname) + " " + system.release + " (" + system.machine + ")"},
      {SystemSummaryItem::Zlib, zlibVersion()},
      {SystemSummaryItem::Libcurl, curl && curl->version ? curl->version : ""},
      {SystemSummaryItem::ProgramFolder, programFolder.string()},
  };
}

}  // namespace zentrova
