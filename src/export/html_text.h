#pragma once
// Text that goes into a page: values escaped so that no title or data-file text
// can change the markup, names made usable as file names, and file names made
// usable inside an address.
#include <string>
#include <string_view>

namespace zentrova {

// "&", "<", ">" and the double quote as entities; every other byte as it is.
std::string EscapeHtml(std::string_view text);
void AppendEscapedHtml(std::string& out, std::string_view text);

// A value from the database or a data file, ready for a page: decoded for
// display, then escaped.
std::string HtmlValue(std::string_view bytes);
void AppendHtmlValue(std::string& out, std::string_view bytes);

// A history.dat entry escaped, except its links written exactly as
// <a href="https://...">text</a> (http or https, an address without blanks,
// quotes or angle brackets, a text without "<"), which stay links.
std::string EscapeHistoryText(std::string_view text);

// Every line end (CR LF, LF or CR) turned into "<br>".
std::string LineEndsToBreaks(std::string_view text);

// Replaces, in this order, "\" and "/" by "!", ":" by "_", "*" by "#", "?" by
// "&", the double quote by "'", "<" by "(", ">" by ")", "|" by "!". Nothing else
// changes, so a site's names copy to a FAT file system.
std::string SafeFileName(std::string_view name);

// A file name as one segment of a relative address: every byte outside letters,
// digits and "-._~!$'()+,;=@" is percent-encoded ("#" of SafeFileName and
// blanks among them), so the link reaches the file.
std::string HrefSegment(std::string_view fileName);

// The browser address of a file path: "file://" and the path with "\" turned
// into "/" (a drive or network path gets "file:///"), with blank, "#", "%" and
// "?" percent-encoded; an http or https address is returned with "\" turned
// into "/" only.
std::string PathToFileUrl(std::string_view path);

// <a href="address">text</a>; the address goes in as given (escaped for the
// attribute), the text as given.
std::string Link(std::string_view address, std::string_view text);
void AppendLink(std::string& out, std::string_view address, std::string_view text);
// <a name="name">
std::string Anchor(std::string_view name);

// The name of a site page for a value: SafeFileName(value) and ".htm", the empty
// value named "0" like its group; at most 255 bytes (longer names are cut
// between UTF-8 characters and keep ".htm").
std::string GroupPageName(std::string_view value);

// The n-th name of a file named `stem` + `extension` when the earlier ones are
// taken: the plain name for n < 2, else stem "~n" extension. The stem is cut
// (between UTF-8 characters) before the suffix, so the name stays within 255 bytes.
std::string NumberedFileName(std::string_view stem, int n, std::string_view extension);

// The address of a game's page from a page of its folder: SafeFileName of the
// rom name and ".htm", as an address segment (HrefSegment).
std::string GamePageHref(std::string_view romName);

}  // namespace zentrova
