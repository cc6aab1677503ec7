#pragma once
#include <QFont>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

namespace platform {

// Drawing units of a picture: twips (1440 per inch) or pixels.
enum ScaleModeValue : int { vbTwips = 1, vbPixels = 3 };

// The drawing surface of a picture box, without the widget: a background
// picture, the persistent image (the picture with everything drawn on it
// while persistent drawing is on) and the screen layer that drawing with
// persistent drawing off goes to. The screen shows the persistent image
// until something is drawn on the screen layer; refreshing, clearing with
// persistent drawing off, or any persistent drawing brings the persistent
// image back to the screen. Drawing is never antialiased; stretching never
// smooths.
//
// Coordinates and sizes are in the surface's scale mode: twips or pixels.
class PictureSurface {
public:
    explicit PictureSurface(QSize pixels = QSize(), int32_t backColor = 0xFFFFFF);

    QSize PixelSize() const { return image_.size(); }
    // Keeps what is drawn at the top left; new area shows the back colour
    // and the picture.
    void SetPixelSize(QSize pixels);

    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode) { scaleMode_ = mode == vbPixels ? vbPixels : vbTwips; }
    // A length in the scale mode as whole pixels, and back.
    int ToPixels(double value) const;
    double FromPixels(double pixels) const;
    double ScaleWidth() const { return FromPixels(image_.width()); }
    double ScaleHeight() const { return FromPixels(image_.height()); }

    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }

    int32_t BackColor() const { return backColor_; }
    // Like clearing: the persistent image becomes the back colour and the picture.
    void SetBackColor(int32_t colour);

    // The background picture; setting it clears every drawing.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    // The persistent image: the picture with what was drawn on it.
    const QImage& Image() const { return image_; }
    // What the screen shows now.
    const QImage& Screen() const { return screenOwn_ ? screen_ : image_; }

    // Paints a picture, stretched to width1 x height1 at (x1, y1); the part
    // (x2, y2, width2, height2) of the picture when given. Sizes default to
    // the picture's own; a negative size mirrors along that axis.
    void PaintPicture(const QImage& picture, double x1, double y1, std::optional<double> width1 = {},
                      std::optional<double> height1 = {}, std::optional<double> x2 = {},
                      std::optional<double> y2 = {}, std::optional<double> width2 = {},
                      std::optional<double> height2 = {});

    // With persistent drawing on: every drawing goes and the persistent
    // image is the back colour and the picture again. Off: only what was
    // drawn on the screen layer goes. The print position returns to 0,0.
    void Cls();
    // The screen shows the persistent image again.
    void Refresh();

    // Text: printed at the print position in the fore colour and font,
    // without a background; the position then moves to the start of the
    // next line.
    int32_t ForeColor = 0;
    QFont Font;
    double CurrentX = 0;
    double CurrentY = 0;
    void Print(const QString& text);

    // Pen settings read by the drawing tools.
    int DrawWidth = 1;
    int DrawMode = 13;  // 13 copy pen, 7 XOR pen, 6 invert
    int DrawStyle = 0;  // 0 solid, 2 dotted (every other pixel)

    // The outline of the box with corners (x1, y1) and (x2, y2), both
    // included, one pixel wide: in the fore colour, or with draw mode 6 each
    // pixel inverted, so the same box drawn twice leaves the pixels as they
    // were.
    // With a pen wider than one pixel the outline is drawn in the pen's
    // width, centred on the box's edges; draw mode 7 XORs the fore colour
    // into each pixel once, so a box drawn twice also leaves no trace.
    void Box(double x1, double y1, double x2, double y2);
    // The box with corners (x1, y1) and (x2, y2), both included, filled with
    // one colour whatever the draw mode.
    void FilledBox(double x1, double y1, double x2, double y2, int32_t colour);
    // A line from (x1, y1) to (x2, y2), both ends included, in the fore
    // colour, the pen width and the draw mode (13 copy, 7 XOR, 6 invert);
    // wide pens have round ends. Each pixel is touched once, so with the XOR
    // pen or the invert mode the same line drawn twice restores the image.
    // A colour given draws in it instead of the fore colour.
    void Line(double x1, double y1, double x2, double y2, std::optional<int32_t> colour = {});
    // The whole ellipse centred on (x, y) whose larger semi-axis is radius:
    // aspect (height over width) below 1 makes radius the horizontal one,
    // above 1 the vertical one. Drawn like Line.
    void Circle(double x, double y, double radius, double aspect = 1.0);
    // The colour of the persistent image at a point (-1 outside).
    int32_t Point(double x, double y) const;
    // Paints the 4-connected area of the colour found at (x, y) with colour;
    // nothing when that is already the colour or the point lies outside.
    void FloodFill(double x, double y, int32_t colour);

    // Called after anything visible changed; ChangedArea() then holds the
    // pixels that changed, or an empty rectangle when it may be anything.
    std::function<void()> Changed;
    QRect ChangedArea() const { return changedArea_; }

private:
    QImage& target();  // where drawing goes now
    void fillBackground(QImage& image) const;
    void changed(QRect area = QRect());
    // Applies the pen to every pixel the mask marks inside area (mask
    // coordinates start at area's top left).
    void applyPen(const QImage& mask, QRect area, int32_t colour);
    // Draws a pen-shaped figure through a one-pixel-per-point mask.
    void strokeMask(QRect bounds, const std::function<void(QPainter&)>& draw, int32_t colour);
    // A position in the scale mode as pixels, keeping the fraction.
    double toPixelsExact(double value) const;

    QImage picture_;
    QImage image_;
    QImage screen_;
    bool screenOwn_ = false;  // the screen layer differs from the persistent image
    int scaleMode_ = vbTwips;
    bool autoRedraw_ = false;
    int32_t backColor_;
    QRect changedArea_;
};

}  // namespace platform
