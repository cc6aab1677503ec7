/*
 * Builds an axis from its parts and applies changes to them. The parts share one ChangeSink, and
 * each setter stores its value before reporting to it, so a listener called at once already reads
 * the new state. The value scale starts out automatic and switches to stored limits through Fix.
 */
#include "platform/chart/ChartAxis.h"

#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartError.h"

#include <cmath>

namespace platform::chart {

AxisLabel::AxisLabel(ChangeSink* sink, QColor color)
    : ChartPart(sink), font_(sink, defaults::FontName(), defaults::kAxisLabelSize, 0, color) {}

AxisLabel& AxisLabels::Item(int index) {
    if (index < 1 || index > Count()) ThrowInvalidValue();
    return label_;
}

AxisTitle::AxisTitle(ChangeSink* sink)
    : ChartPart(sink),
      font_(sink, defaults::FontName(), defaults::kTitleSize, defaults::kTitleStyle, defaults::kTitleColor) {}

void AxisTitle::SetText(const QString& text) {
    text_ = text;
    Changed();
}

AxisGrid::AxisGrid(ChangeSink* sink, bool majorShown)
    : ChartPart(sink),
      major_(sink, majorShown ? kPenSolid : kPenNone, defaults::kMajorGridColor),
      minor_(sink, kPenNone, defaults::kMinorGridColor) {}

void AxisScale::SetHide(bool hide) {
    hide_ = hide;
    Changed();
}

AxisValueScale::AxisValueScale(ChangeSink* sink, std::function<ScaleLimits()> automatic)
    : ChartPart(sink), automatic_(std::move(automatic)) {}

// Copies all four automatic figures before the switch, so a setter that then replaces one leaves
// the others as they were. On a scale already fixed it does nothing, which keeps earlier settings.
void AxisValueScale::Fix() {
    if (auto_) {
        fixed_ = automatic_();
        auto_ = false;
    }
}

void AxisValueScale::SetAuto(bool automatic) {
    if (automatic) {
        // The stored limits stay but are no longer read; the next Fix overwrites them with fresh
        // automatic ones.
        auto_ = true;
    } else {
        Fix();
    }
    Changed();
}

void AxisValueScale::SetMinimum(double value) {
    // Checked before Fix, so a refused number does not end automatic scaling.
    if (!std::isfinite(value)) ThrowInvalidValue();
    Fix();
    fixed_.minimum = value;
    Changed();
}

void AxisValueScale::SetMaximum(double value) {
    if (!std::isfinite(value)) ThrowInvalidValue();
    Fix();
    fixed_.maximum = value;
    Changed();
}

void AxisValueScale::SetMajorDivision(int count) {
    if (count < 1 || count > 32767) ThrowInvalidValue();
    Fix();
    fixed_.majorDivision = count;
    Changed();
}

void AxisValueScale::SetMinorDivision(int count) {
    if (count < 1 || count > 32767) ThrowInvalidValue();
    Fix();
    fixed_.minorDivision = count;
    Changed();
}

// Only the first Y axis starts with major grid lines, and only the second Y axis starts hidden.
ChartAxis::ChartAxis(ChangeSink* sink, int id, std::function<ScaleLimits()> automatic)
    : ChartPart(sink),
      labels_(sink, defaults::kTextColor),
      title_(sink),
      pen_(sink, kPenSolid, defaults::kAxisColor),
      grid_(sink, id == kAxisY),
      scale_(sink, id == kAxisY2),
      valueScale_(sink, std::move(automatic)) {}

}  // namespace platform::chart
