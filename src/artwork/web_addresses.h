#pragma once
// The addresses the search window opens or fetches for a game: the online search
// sites ("name:address" entries) and the artwork templates. "#ROMNAME#" takes the
// rom name and "#GAMENAME#" the title, both percent-encoded so that no title can
// change the address's shape; only http and https addresses come out, anything
// else gives the empty text, which callers neither open nor fetch.
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class SiteAddresses;

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(std::string_view text);

// A template with its placeholders filled; empty unless it is an http or https address.
std::string FillAddressTemplate(std::string_view address, std::string_view rom, std::string_view title);

// The name of a search-site entry: the text before its first ":", or the whole
// entry when it holds none.
std::string SearchSiteLabel(std::string_view entry);
// The address of an entry: the text after its first ":", trimmed, filled; empty
// for an entry without ":" or whose address is no web address.
std::string SearchSiteAddress(std::string_view entry, std::string_view rom, std::string_view title);

// The entry (1..count) of the site chosen at `listIndex` (0-based); the first
// site when none or no existing one is chosen; 0 when there are no sites.
[[nodiscard]] int ChosenSearchSite(int listIndex, int siteCount);

// Puts the built-in search sites in place when none is set (in memory only).
void EnsureSearchSites(SiteAddresses& sites);

}  // namespace zentrova
