#pragma once
#include "platform/chart/ChangeSink.h"
#include "platform/chart/ChartCodes.h"

#include <QColor>
#include <QString>

// The small value classes the chart's settings are made of. Each checks
// what it is given and refuses a value outside its range with error 380.
namespace platform::chart {

// A colour as three parts, red, green and blue, each 0 to 255.
class VtColor : public ChartPart {
public:
    VtColor(ChangeSink* sink, QColor initial) : ChartPart(sink), color_(initial.rgb()) {}
    int Red() const { return qRed(color_); }
    int Green() const { return qGreen(color_); }
    int Blue() const { return qBlue(color_); }
    void Set(int red, int green, int blue);
    QColor ToQColor() const { return QColor::fromRgb(color_); }

private:
    QRgb color_;
};

// A typeface: name, size in points, style bits (1 bold, 2 italic) and colour.
class VtFont : public ChartPart {
public:
    VtFont(ChangeSink* sink, const QString& name, float size, int style, QColor color)
        : ChartPart(sink), name_(name), size_(size), style_(style), color_(sink, color) {}
    const QString& Name() const { return name_; }
    void SetName(const QString& name);  // any non-empty name; an unknown face falls back to a similar one
    float Size() const { return size_; }
    void SetSize(double points);  // more than 0, at most 500
    int Style() const { return style_; }
    void SetStyle(int bits);  // 0 to 3
    // The sizes and style bits a font takes.
    static bool TakesSize(double points);
    static bool TakesStyle(int bits);
    VtColor& Color() { return color_; }
    const VtColor& Color() const { return color_; }

    bool Bold() const { return style_ & 1; }
    bool Italic() const { return style_ & 2; }

private:
    QString name_;
    float size_;
    int style_;
    VtColor color_;
};

// A pen (axis line, grid line, series line): drawn or not, and its colour.
class ChartPen : public ChartPart {
public:
    ChartPen(ChangeSink* sink, int style, QColor color) : ChartPart(sink), style_(style), color_(sink, color) {}
    int Style() const { return style_; }
    void SetStyle(int style);  // 0 none, 1 solid
    VtColor& Color() { return color_; }
    const VtColor& Color() const { return color_; }
    bool Drawn() const { return style_ == kPenSolid; }

private:
    int style_;
    VtColor color_;
};

// A brush: painted or not, and its fill colour.
class ChartBrush : public ChartPart {
public:
    ChartBrush(ChangeSink* sink, int style, QColor color) : ChartPart(sink), style_(style), fillColor_(sink, color) {}
    int Style() const { return style_; }
    void SetStyle(int style);  // 0 none, 1 solid
    VtColor& FillColor() { return fillColor_; }
    const VtColor& FillColor() const { return fillColor_; }
    bool Painted() const { return style_ == kFillBrush; }

private:
    int style_;
    VtColor fillColor_;
};

// The fill of a backdrop: none or its brush.
class ChartFill : public ChartPart {
public:
    ChartFill(ChangeSink* sink, int style, QColor color) : ChartPart(sink), style_(style), brush_(sink, kFillBrush, color) {}
    int Style() const { return style_; }
    void SetStyle(int style);  // 0 none, 1 brush
    ChartBrush& Brush() { return brush_; }
    const ChartBrush& Brush() const { return brush_; }
    bool Painted() const { return style_ == kFillBrush; }

private:
    int style_;
    ChartBrush brush_;
};

// The frame of a backdrop: none, single, double, thick inner or thick outer.
class ChartFrame : public ChartPart {
public:
    ChartFrame(ChangeSink* sink, int style, QColor color) : ChartPart(sink), style_(style), frameColor_(sink, color) {}
    int Style() const { return style_; }
    void SetStyle(int style);  // 0 to 4
    VtColor& FrameColor() { return frameColor_; }
    const VtColor& FrameColor() const { return frameColor_; }

private:
    int style_;
    VtColor frameColor_;
};

// The backdrop behind the chart, the plot or the legend.
class ChartBackdrop : public ChartPart {
public:
    ChartBackdrop(ChangeSink* sink, int fillStyle, QColor fillColor, int frameStyle, QColor frameColor)
        : ChartPart(sink), fill_(sink, fillStyle, fillColor), frame_(sink, frameStyle, frameColor) {}
    ChartFill& Fill() { return fill_; }
    const ChartFill& Fill() const { return fill_; }
    ChartFrame& Frame() { return frame_; }
    const ChartFrame& Frame() const { return frame_; }

private:
    ChartFill fill_;
    ChartFrame frame_;
};

}  // namespace platform::chart
