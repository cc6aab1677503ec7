#pragma once
#include "platform/chart/AutoScale.h"
#include "platform/chart/ChartStyle.h"

#include <functional>

namespace platform::chart {

// One set of an axis's labels (the tick texts): their font and colour.
class AxisLabel : public ChartPart {
public:
    AxisLabel(ChangeSink* sink, QColor color);
    VtFont& Font() { return font_; }
    const VtFont& Font() const { return font_; }

private:
    VtFont font_;
};

// The axis's label sets. The chart keeps one set per axis.
class AxisLabels : public ChartPart {
public:
    AxisLabels(ChangeSink* sink, QColor color) : ChartPart(sink), label_(sink, color) {}
    int Count() const { return 1; }
    AxisLabel& Item(int index);  // 1 to Count
    const AxisLabel& First() const { return label_; }

private:
    AxisLabel label_;
};

// The title beside an axis; shown when its text is not empty.
class AxisTitle : public ChartPart {
public:
    explicit AxisTitle(ChangeSink* sink);
    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    VtFont& Font() { return font_; }
    const VtFont& Font() const { return font_; }

private:
    QString text_;
    VtFont font_;
};

// The grid lines across the plot at the axis's major and minor divisions.
class AxisGrid : public ChartPart {
public:
    AxisGrid(ChangeSink* sink, bool majorShown);
    ChartPen& MajorPen() { return major_; }
    const ChartPen& MajorPen() const { return major_; }
    ChartPen& MinorPen() { return minor_; }
    const ChartPen& MinorPen() const { return minor_; }

private:
    ChartPen major_;
    ChartPen minor_;
};

// Whether the axis is shown at all.
class AxisScale : public ChartPart {
public:
    AxisScale(ChangeSink* sink, bool hidden) : ChartPart(sink), hide_(hidden) {}
    bool Hide() const { return hide_; }
    void SetHide(bool hide);

private:
    bool hide_;
};

// The limits and divisions of a value axis: automatic (computed from the
// figures each time they are read) or fixed by the program. Setting a limit
// or a division count ends the automatic scaling, keeping the others as
// they were last shown.
class AxisValueScale : public ChartPart {
public:
    AxisValueScale(ChangeSink* sink, std::function<ScaleLimits()> automatic);
    bool Auto() const { return auto_; }
    void SetAuto(bool automatic);
    double Minimum() const { return Limits().minimum; }
    void SetMinimum(double value);  // finite numbers
    double Maximum() const { return Limits().maximum; }
    void SetMaximum(double value);
    int MajorDivision() const { return Limits().majorDivision; }
    void SetMajorDivision(int count);  // 1 to 32767
    int MinorDivision() const { return Limits().minorDivision; }
    void SetMinorDivision(int count);  // 1 to 32767

    // The limits in force.
    ScaleLimits Limits() const { return auto_ ? automatic_() : fixed_; }

private:
    void Fix();

    bool auto_ = true;
    ScaleLimits fixed_;
    std::function<ScaleLimits()> automatic_;
};

// One of the four axes (X, Y, second Y, Z).
class ChartAxis : public ChartPart {
public:
    ChartAxis(ChangeSink* sink, int id, std::function<ScaleLimits()> automatic);
    AxisLabels& Labels() { return labels_; }
    const AxisLabels& Labels() const { return labels_; }
    AxisTitle& Title() { return title_; }
    const AxisTitle& Title() const { return title_; }
    ChartPen& Pen() { return pen_; }  // the axis line
    const ChartPen& Pen() const { return pen_; }
    AxisGrid& Grid() { return grid_; }
    const AxisGrid& Grid() const { return grid_; }
    AxisScale& Scale() { return scale_; }
    const AxisScale& Scale() const { return scale_; }
    AxisValueScale& ValueScale() { return valueScale_; }
    const AxisValueScale& ValueScale() const { return valueScale_; }

private:
    AxisLabels labels_;
    AxisTitle title_;
    ChartPen pen_;
    AxisGrid grid_;
    AxisScale scale_;
    AxisValueScale valueScale_;
};

}  // namespace platform::chart
