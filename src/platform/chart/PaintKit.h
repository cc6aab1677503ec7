#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace platform::chart {

class ChartBackdrop;
class HitMap;
class VtFont;

// What every part of the renderer draws with: the painter, the size of one
// design pixel on the device (sizes are designed for 96 dots per inch and
// grow with the device's resolution; fonts follow their point sizes), and
// the hit map to record the series' shapes in (may be null).
class PaintKit {
public:
    PaintKit(QPainter& painter, HitMap* hits);

    QPainter& painter;
    HitMap* hits;
    const double scale;

    double Px(double designPixels) const { return designPixels * scale; }
    QFont Font(const VtFont& font) const;
    QFontMetricsF Metrics(const QFont& font) const;
    // The box a one-line text takes.
    QSizeF TextSize(const QString& text, const QFont& font) const;
    void DrawText(const QRectF& box, int flags, const QString& text, const QFont& font, const QColor& color) const;
    // The outline of a centred one-line text drawn wide in `halo`, so the
    // text drawn over it stays readable on a busy background.
    void DrawHalo(const QRectF& box, const QString& text, const QFont& font, const QColor& halo) const;
    // A text turned a quarter turn, reading upwards (-90) or downwards (90),
    // centred on `centre`.
    void DrawTurnedText(const QPointF& centre, double degrees, const QString& text, const QFont& font,
                        const QColor& color) const;

    // Fills a backdrop and draws its frame inside `box`; returns the part
    // of the box inside the frame.
    QRectF PaintBackdrop(const QRectF& box, const ChartBackdrop& backdrop) const;
    double FrameWidth(int style) const;
};

// A one-line text cut to `width`, with an ellipsis where it is cut. Only
// as much of it is measured as could show: a title of a hundred megabytes
// costs what one of a few hundred characters does, and draws the same.
QString Elided(const QFontMetricsF& metrics, QStringView text, double width);
// The head of `text` that Elided measures: the whole of a short text, else
// the shortest of heads of doubling lengths that is wider than `width` (the
// ellipsis falls inside it, where it falls inside the whole text), and no
// longer than a text of marks taking no room could sensibly be.
QStringView MeasuredHead(const QFontMetricsF& metrics, QStringView text, double width);

// A colour lit by `light` (1 keeps it; below 1 darker, above 1 lighter).
QColor Lit(const QColor& color, double light);

}  // namespace platform::chart
