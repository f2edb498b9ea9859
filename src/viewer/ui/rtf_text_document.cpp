#include "viewer/ui/rtf_text_document.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <span>

#include "png/load_png.h"
#include "png/ui/png_widgets.h"

namespace zentrova::viewer {

namespace {

QImage DecodePicture(const RtfPicture& picture) {
  if (picture.kind == RtfPicture::Kind::Jpeg)
    return QImage::fromData(reinterpret_cast<const uchar*>(picture.data.data()), static_cast<int>(picture.data.size()),
                            "JPEG");
  png::LoadPNG decoder;
  decoder.SetAlpha(true);
  decoder.SetTrans(true);
  decoder.SetOwnBkgndColor(true, 0);
  decoder.OpenPNGData(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(picture.data.data()), picture.data.size()));
  if (decoder.ErrorNumber() != 0 || decoder.Image().empty()) return {};
  return png::ToQImage(decoder.Image());
}

Qt::Alignment AlignmentOf(RtfAlign align) {
  switch (align) {
    case RtfAlign::Center:
      return Qt::AlignHCenter;
    case RtfAlign::Right:
      return Qt::AlignRight;
    case RtfAlign::Justify:
      return Qt::AlignJustify;
    case RtfAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

QTextCharFormat CharFormatOf(const RtfCharFormat& format) {
  QTextCharFormat out;
  out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(format.italic);
  out.setFontUnderline(format.underline);
  out.setFontPointSize(format.halfPoints / 2.0);
  if (!format.font.empty()) out.setFontFamilies({QString::fromStdString(format.font)});
  if (format.color) out.setForeground(QColor::fromRgb(static_cast<QRgb>(*format.color)));
  return out;
}

}  // namespace

int FillTextDocument(QTextDocument& document, const RtfDocument& rtf) {
  // One edit block without undo, as the document's own HTML import works: each
  // insertion would otherwise be a change of its own.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  int pictures = 0;
  bool first = true;
  for (const RtfParagraph& paragraph : rtf.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(paragraph.align));
    if (first) {
      cursor.setBlockFormat(block);
      first = false;
    } else {
      cursor.insertBlock(block);
    }
    for (const RtfRun& run : paragraph.runs) {
      if (run.picture) {
        QImage image = DecodePicture(*run.picture);
        if (image.isNull()) continue;
        QString name = QStringLiteral("zvette-picture:%1").arg(pictures++);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(run.picture->goalWidth > 0 ? run.picture->goalWidth / 15.0 : image.width());
        format.setHeight(run.picture->goalHeight > 0 ? run.picture->goalHeight / 15.0 : image.height());
        cursor.insertImage(format);
        continue;
      }
      QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, CharFormatOf(run.format));
    }
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
  return pictures;
}

}  // namespace zentrova::viewer
