#pragma once
// Decodes the entities of XML text once: &quot; &apos; &amp; &lt; &gt; and
// character references &#NNN; and &#xHH; (written out as UTF-8). Decoding is a
// single pass, so "&amp;lt;" becomes "&lt;", not "<". A reference that is not
// well formed, names no character XML allows, or an unknown entity name stays as
// it is. The result may hold any byte the references name, ';' and line breaks
// included: callers that store text in a line format must handle those.
#include <string>
#include <string_view>

namespace zentrova {

std::string DecodeXmlEntities(std::string_view text);

}  // namespace zentrova
