#pragma once
// The colours of the skin pictures and the small drawing helpers every
// picture uses.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <initializer_list>

namespace skins {

// Backgrounds the pictures sit on; their corners are painted in these so the
// pictures blend into their hosts.
inline const QColor kPanel(0x33, 0x33, 0x33);   // panels and bars of the windows
inline const QColor kWindow(0x3F, 0x3F, 0x3F);  // window backgrounds
inline const QColor kStrip(0x00, 0x00, 0x00);   // the start screen's top strip

inline const QColor kBlue(0x2F, 0x87, 0xD8);    // accent
inline const QColor kGreen(0x3B, 0xA5, 0x5C);   // OK, next, play, add
inline const QColor kRed(0xD6, 0x45, 0x41);     // cancel, close, stop, remove
inline const QColor kSlate(0x5B, 0x66, 0x73);   // going back, taking away
inline const QColor kCard(0x4A, 0x4A, 0x4A);    // the data-source tiles
inline const QColor kAmber(0xF2, 0xB6, 0x3C);
inline const QColor kTagline(0xA9, 0xC4, 0xE0);

enum class Look { Rest, Pressed, Hover, Disabled };

// The colours of one button face in one look.
struct Face {
    QColor top, bottom;     // gradient of the face
    QColor rim;             // its outline
    QColor ink;             // glyphs and captions
    QColor hole;            // details cut into a glyph (the face's middle tone)
    bool disabled = false;  // greyed: glyphs drop their own colours too
};

Face FaceFor(const QColor& tone, Look look);

// A glyph draws itself into a box in the colours of a face.
using Glyph = std::function<void(QPainter&, const QRectF&, const Face&)>;

QColor Mix(const QColor& a, const QColor& b, double t);

// A point and a rectangle given as fractions of a box.
QPointF At(const QRectF& box, double x, double y);
QRectF Part(const QRectF& box, double x0, double y0, double x1, double y1);
// A closed polygon through points given as fractions of a box.
QPainterPath Polygon(const QRectF& box, std::initializer_list<QPointF> fractions);

// A pen with round caps and joins.
QPen Stroke(const QColor& colour, double width);

QFont Font(double pixels, bool bold = true);
// The largest font no bigger than `pixels` whose text fits `width`.
QFont FittedFont(const QString& text, double pixels, double width, bool bold = true);
// Bold text centred in a box, shrunk to fit its width.
void Caption(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, double pixels);

// Lights a region from above: white of the given alpha at its top, fading out at its bottom.
void PaintGloss(QPainter& p, const QPainterPath& region, int alpha);

QImage Blank(int width, int height, const QColor& background);
void Smooth(QPainter& p);

}  // namespace skins
