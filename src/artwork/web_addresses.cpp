/*
 * Builds the search window's addresses from search-site entries and templates. PercentEncode feeds
 * FillAddressTemplate, which SearchSiteAddress also goes through, so every filled address is
 * checked by IsWebAddress. ChosenSearchSite keeps the choice inside the site list, and
 * EnsureSearchSites puts the built-in list in place when the one in memory is unusable.
 */
#include "artwork/web_addresses.h"

#include "common/fast_text.h"
#include "downloads/site_addresses.h"
#include "downloads/web_address.h"
#include "platform/text_trim.h"

namespace zentrova {

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      // High half of the byte first, then the low half, in upper case: a space, 0x20, becomes
      // "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string FillAddressTemplate(std::string_view address, std::string_view rom, std::string_view title) {
  std::string filled = FastReplace(address, "#ROMNAME#", PercentEncode(rom));
  filled = FastReplace(filled, "#GAMENAME#", PercentEncode(title));
  // The check runs on the filled text; anything that is no web address gives the empty text.
  if (!IsWebAddress(filled)) return {};
  return filled;
}

std::string SearchSiteLabel(std::string_view entry) { return std::string(entry.substr(0, entry.find(':'))); }

std::string SearchSiteAddress(std::string_view entry, std::string_view rom, std::string_view title) {
  size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return {};
  return FillAddressTemplate(platform::TrimBlanks(entry.substr(colon + 1)), rom, title);
}

int ChosenSearchSite(int listIndex, int siteCount) {
  if (siteCount < 1) return 0;
  int entry = listIndex + 1;
  // E.g. index 2 with 5 sites gives entry 3; index -1 (nothing chosen) or 7 gives 1.
  return entry < 1 || entry > siteCount ? 1 : entry;
}

void EnsureSearchSites(SiteAddresses& sites) {
  // The list stays only when a count is set and the list holds more entries than the count;
  // otherwise both the list and the count are replaced.
  if (sites.SearchSiteCount >= 1 && static_cast<int>(sites.SearchSites.size()) > sites.SearchSiteCount) return;
  // A store without a file holds exactly the built-in sites.
  SiteAddresses builtIn({}, {}, nullptr);
  builtIn.LoadUrlFile();
  sites.SearchSites = builtIn.SearchSites;
  sites.SearchSiteCount = builtIn.SearchSiteCount;
}

}  // namespace zentrova
