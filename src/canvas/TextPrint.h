#pragma once
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {
class PictureSurface;
}

// The Draw Text tool's print, apart from the page window: what Done prints
// of the floating text, and the same print over a part of the page for the
// text to show before Done.
namespace canvas {

// The text's lines: split at each line break (CR LF, or the LF of the
// option pane's text box). An empty text has none.
QStringList PrintedLines(const QString& text);

// Prints `text` on `surface` from (left, top), in the surface's scale, in
// `font` and `colour`: each line in full, whatever box the text floated
// in; each next line one line's height and one unit of the scale lower,
// again from `left`.
void PrintLines(platform::PictureSurface& surface, const QString& text, const QFont& font, int32_t colour,
                double left, double top);

// The pixels the printed text covers from its top-left: the widest line
// and every line, each as tall as its font's line.
QSize PrintedSize(const QString& text, const QFont& font);

// `under`, the part of the page whose top-left pixel the text's top-left
// corner lies in, with the text printed over it as PrintLines prints it on
// the page from (leftTwips, topTwips): the pixels Done will leave there.
QImage PrintedOver(const QImage& under, const QString& text, const QFont& font, int32_t colour, double leftTwips,
                   double topTwips);

}  // namespace canvas
