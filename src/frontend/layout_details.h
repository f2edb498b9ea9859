#pragma once
// The details text of one layout in the expert window: rom, title, author, date,
// the note and the last change when there are any, then whether the layout is
// installed and whether its zip is in the download folder. CR LF line breaks.
#include <string>

#include "frontend/layout_list.h"
#include "frontend/layout_places.h"

namespace zentrova {

class UiText;

std::string LayoutDetailsText(const LayoutFields& fields, const LayoutPlaces& places, const UiText& texts);

}  // namespace zentrova
