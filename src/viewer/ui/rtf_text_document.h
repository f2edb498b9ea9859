#pragma once
// An RTF sheet shown in a Qt text document: paragraphs keep their alignment,
// runs their format, pictures become image resources of the document (PNG
// decoded with the project's decoder, JPEG through Qt; a picture that does not
// decode is left out).
#include <QTextDocument>

#include "viewer/rtf_document.h"

namespace zentrova::viewer {

// Replaces the content of `document` with `rtf`. Returns the number of pictures shown.
int FillTextDocument(QTextDocument& document, const RtfDocument& rtf);

}  // namespace zentrova::viewer
