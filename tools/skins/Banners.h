#pragma once
// The product's banners and the tool palette's background.
#include "skins/Paint.h"

namespace skins {

// The product mark (a blue tile with a bar chart and a rising trend) with the
// product name and, when given, a tagline beneath it.
QImage Brand(QSize size, const QColor& background, double left, double markSide, double titlePixels,
             const QString& tagline);

// The tool palette's background: a dark strip with a recessed rail behind
// the tool buttons and a small heading.
QImage ToolboxBackground();

}  // namespace skins
