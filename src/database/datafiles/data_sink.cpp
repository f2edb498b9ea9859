/*
 * Turns an entry span into its record text, for instance "120,45".
 */
#include "database/datafiles/data_sink.h"

namespace zentrova {

std::string SpanText(EntrySpan span) { return std::to_string(span.offset) + "," + std::to_string(span.length); }

}  // namespace zentrova
