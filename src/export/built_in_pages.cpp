// The built-in pages are the files of resources/pages, carried in the program.
#include <string>

#include "export/help_page.h"
#include "export/page_templates.h"

extern "C" {
// Each page is a begin/end symbol pair around its bytes, and end is taken as one past the last
// byte. The text is the range between them and needs no terminating zero.
extern const char zentrova_page_help_begin[];
extern const char zentrova_page_help_end[];
extern const char zentrova_page_list_begin[];
extern const char zentrova_page_list_end[];
extern const char zentrova_page_listroms_fr_begin[];
extern const char zentrova_page_listroms_fr_end[];
extern const char zentrova_page_listroms_en_begin[];
extern const char zentrova_page_listroms_en_end[];
extern const char zentrova_page_index_fr_begin[];
extern const char zentrova_page_index_fr_end[];
extern const char zentrova_page_index_en_begin[];
extern const char zentrova_page_index_en_end[];
extern const char zentrova_page_rom_fr_begin[];
extern const char zentrova_page_rom_fr_end[];
extern const char zentrova_page_rom_en_begin[];
extern const char zentrova_page_rom_en_end[];
}

namespace zentrova {

namespace {

// A page's byte range, so that InLanguage can choose between two pages before copying either one.
struct EmbeddedPage {
  const char* begin;
  const char* end;
};

// The French page for interface language 0, the English one for any other.
std::string InLanguage(int uiLanguage, EmbeddedPage french, EmbeddedPage english) {
  // Only 0 selects French, and any other value, negative or out of range, gives English.
  const EmbeddedPage& page = uiLanguage == 0 ? french : english;
  // Each call copies the bytes into a new string, so callers can edit the result without touching
  // the embedded page.
  return std::string(page.begin, page.end);
}

}  // namespace

// The help and list pages exist in one language only and ignore the interface setting.
std::string HelpPageText() { return std::string(zentrova_page_help_begin, zentrova_page_help_end); }

std::string ListPageTemplate() { return std::string(zentrova_page_list_begin, zentrova_page_list_end); }

// The complete list, main menu and game page each come in French and English; for example,
// uiLanguage 1 gives the English complete list.
std::string CompleteListTemplate(int uiLanguage) {
  return InLanguage(uiLanguage, {zentrova_page_listroms_fr_begin, zentrova_page_listroms_fr_end},
                    {zentrova_page_listroms_en_begin, zentrova_page_listroms_en_end});
}

std::string MainMenuTemplate(int uiLanguage) {
  return InLanguage(uiLanguage, {zentrova_page_index_fr_begin, zentrova_page_index_fr_end},
                    {zentrova_page_index_en_begin, zentrova_page_index_en_end});
}

std::string GamePageTemplate(int uiLanguage) {
  return InLanguage(uiLanguage, {zentrova_page_rom_fr_begin, zentrova_page_rom_fr_end},
                    {zentrova_page_rom_en_begin, zentrova_page_rom_en_end});
}

}  // namespace zentrova
