#pragma once
// An RTF sheet shown in a Qt text document: paragraphs keep their alignment,
// runs their format, pictures become image resources of the document (PNG
// decoded with the project's decoder, JPEG through Qt; a picture that does not
// decode is left out). Each picture is scaled once to the size it is shown at,
// so laying out and drawing the document never scale it again.
#include <QImage>
#include <QSize>
#include <QTextDocument>
#include <string>
#include <unordered_map>

#include "viewer/rtf_document.h"

namespace zentrova::viewer {

// Pictures already decoded at their shown size, by their bytes, goal size and
// room: a sheet shown again (once its artwork is in) decodes only what is new.
class ShownPictures {
 public:
  // The image and its shown size; a null image when it is not known.
  QImage Find(const RtfPicture& picture, QSize room, QSize& shown) const;
  void Add(const RtfPicture& picture, QSize room, const QImage& image, QSize shown);

 private:
  struct Entry {
    QImage image;
    QSize shown;
  };
  static std::string KeyOf(const RtfPicture& picture, QSize room);
  std::unordered_map<std::string, Entry> pictures_;
};

// Replaces the content of `document` with `rtf`. A picture is shown at its
// goal size (else its own), shrunk with its proportions to fit within `room`
// when it is larger (an empty room sets no bound); pictures in `known` are
// taken from there and new ones added to it. Returns the number of pictures
// shown.
int FillTextDocument(QTextDocument& document, const RtfDocument& rtf, QSize room = {},
                     ShownPictures* known = nullptr);

}  // namespace zentrova::viewer
