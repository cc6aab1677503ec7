#include "canvas/TextPrint.h"

#include "platform/geometry/Units.h"
#include "platform/picture/PictureSurface.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>

namespace canvas {

namespace {

// The font as the page prints with it, measured on an image as the page
// is one.
QFontMetrics printMetrics(const QFont& font) {
    static const QImage device(1, 1, QImage::Format_RGB32);
    QFont printed = font;
    printed.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(printed, &device);
}

}  // namespace

QStringList PrintedLines(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
}

void PrintLines(platform::PictureSurface& surface, const QString& text, const QFont& font, int32_t colour,
                double left, double top) {
    surface.Font = font;
    surface.ForeColor = colour;
    surface.CurrentY = top;
    surface.CurrentX = left;
    for (const QString& line : PrintedLines(text)) {
        surface.Print(line);
        surface.CurrentY += 1;
        surface.CurrentX = left;
    }
}

QSize PrintedSize(const QString& text, const QFont& font) {
    const QStringList lines = PrintedLines(text);
    if (lines.isEmpty()) return {};
    const QFontMetrics metrics = printMetrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max({width, metrics.horizontalAdvance(line), metrics.boundingRect(line).right() + 1});
    // Each line a line's height and a twip below the one before, as the
    // page's print position moves.
    const double lineTwips = platform::units::PixelsToTwipsExact(metrics.height()) + 1;
    const int lastTop = platform::units::TwipsToPixels((lines.size() - 1) * lineTwips);
    return {width, lastTop + metrics.height()};
}

QImage PrintedOver(const QImage& under, const QString& text, const QFont& font, int32_t colour, double leftTwips,
                   double topTwips) {
    platform::PictureSurface part(under.size());
    part.SetPicture(under);
    part.SetScaleMode(platform::vbTwips);
    part.SetAutoRedraw(true);
    // The text's place within its first pixel, so that each line falls on
    // the row it falls on in the page.
    const auto within = [](double twips) {
        return twips - platform::units::PixelsToTwipsExact(platform::units::TwipsToPixels(twips));
    };
    PrintLines(part, text, font, colour, within(leftTwips), within(topTwips));
    return part.Image();
}

}  // namespace canvas
