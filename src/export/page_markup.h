#pragma once
// The markup that the built-in pages share: colours, fonts, the centred outer
// table, the version line and the boxes. Used only inside src/export.
#include <string>
#include <string_view>
#include <utility>

namespace zentrova {

inline constexpr std::string_view kPageLineBreak = "\r\n";

inline constexpr std::string_view kHtmlOpen = "<html>";
inline constexpr std::string_view kHeadOpen = "<head>";
// The pages are UTF-8 like every text the program composes.
inline constexpr std::string_view kCharset = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
inline constexpr std::string_view kHeadClose = "</head>";
inline constexpr std::string_view kBodyOpen =
    "<body text=\"#FFFFFF\" bgcolor=\"#0F3F60\" link=\"#00FFFF\" vlink=\"#00FF00\">";
inline constexpr std::string_view kOuterOpen =
    "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"720\" id=\"AutoNumber1\" "
    "align=\"center\"><tr><td width=\"100%\">";
inline constexpr std::string_view kOuterClose = "</td></tr></table>";
inline constexpr std::string_view kBodyClose = "</body>";
inline constexpr std::string_view kHtmlClose = "</html>";
inline constexpr std::string_view kVersionLine =
    "<p align=\"right\"><font face=\"Verdana\" size=\"1\">#VERMAME - #VERZROVA</font></p>";
inline constexpr std::string_view kEmptyParagraph = "<p><font face=\"Verdana\" size=\"2\">&nbsp;</font></p>";
inline constexpr std::string_view kValueOpen = "<font color=\"#FFFF00\">";
inline constexpr std::string_view kBodyTextOpen = "<font face=\"Verdana\" size=\"2\">";

inline std::string PageTitle(std::string_view text) { return "<title>" + std::string(text) + "</title>"; }

// A bold yellow size-4 heading.
inline std::string PageHeading(std::string_view text) {
  return "<font face=\"Verdana\" size=\"4\" color=\"#FFFF00\"><b>" + std::string(text) + "</b></font>";
}

// A content box: 720 wide, bordered, blue. `id` may be empty.
inline std::string PageBoxOpen(std::string_view id) {
  std::string open =
      "<table border=\"1\" cellspacing=\"4\" cellpadding=\"4\" width=\"720\" bgcolor=\"#006699\" "
      "bordercolorlight=\"#0099FF\" bordercolordark=\"#000066\"";
  if (!id.empty()) open += " id=\"" + std::string(id) + "\"";
  return open + ">";
}

// The borderless heading box of the list and help pages.
inline constexpr std::string_view kPlainBoxOpen =
    "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"720\" bgcolor=\"#006699\">";

// Builds a page line by line, each line preceded by CR LF.
class PageLines {
 public:
  // With `leadingBreak` false the first line is written without the CR LF.
  explicit PageLines(bool leadingBreak = true) : first_(!leadingBreak) {}
  PageLines& operator<<(std::string_view line) {
    if (!first_) text_ += kPageLineBreak;
    first_ = false;
    text_ += line;
    return *this;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  bool first_;
};

}  // namespace zentrova
