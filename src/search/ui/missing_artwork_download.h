#pragma once
// The search window's "download missing images": the artwork of the selected
// games fetched for the kinds they lack, under the progress window. With no row
// selected it says to select one; more than ten games at once are refused. What
// each download did goes to the activity log and the progress window.
#include <vector>

#include "search/result_line.h"

class QWidget;

namespace zentrova {

struct ShellState;
class SiteAddresses;
class SearchWindowActions;

// `selectedRows` are positions in `rows`, ascending; message rows fetch nothing.
void DownloadMissingArtworkOfSelection(ShellState& shell, const SiteAddresses& sites, SearchWindowActions& actions,
                                       QWidget* owner, const std::vector<ResultRow>& rows,
                                       const std::vector<int>& selectedRows);

}  // namespace zentrova
