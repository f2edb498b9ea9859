#pragma once
// An RTF sheet shown in a Qt text document: paragraphs keep their alignment,
// runs their format, pictures become image resources of the document (PNG
// decoded with the project's decoder, JPEG through Qt; a picture that does not
// decode is left out). Each picture is scaled once to the size it is shown at,
// so laying out and drawing the document never scale it again.
#include <QSize>
#include <QTextDocument>

#include "viewer/rtf_document.h"

namespace zentrova::viewer {

// Replaces the content of `document` with `rtf`. A picture is shown at its
// goal size (else its own), shrunk with its proportions to fit within `room`
// when it is larger (an empty room sets no bound). Returns the number of
// pictures shown.
int FillTextDocument(QTextDocument& document, const RtfDocument& rtf, QSize room = {});

}  // namespace zentrova::viewer
