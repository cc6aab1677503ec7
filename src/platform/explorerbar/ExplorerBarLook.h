#pragma once
#include "platform/explorerbar/ExplorerBar.h"

#include <QColor>
#include <QPalette>
#include <optional>

namespace platform {

// The colours a bar is painted in, worked out from the four colours the
// window gave it (or from the application's palette for a bar drawn in
// the system's colours).
struct ExplorerBarLook {
    QColor titleText;
    QColor headerTop, headerBottom;            // header face, top to bottom
    QColor headerHoverTop, headerHoverBottom;  // the same under the pointer
    QColor body;
    QColor border;
    QColor link, linkHover;
    QColor hoverFill;  // behind a link under the pointer
    QColor focus;      // keyboard focus ring
};

ExplorerBarLook LookOfBar(const std::optional<ExplorerBarColors>& colors, bool systemColors, const QPalette& palette);

// `a` moved the fraction `t` (0..1) of the way towards `b`.
QColor MixColors(const QColor& a, const QColor& b, double t);

}  // namespace platform
