#include "platform/explorerbar/ExplorerBarLook.h"

namespace platform {

QColor MixColors(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

namespace {

QColor WithAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// The header face rises a little from its colour so that a header keeps a
// visible edge even on a background of the same colour.
void SetHeaderFace(ExplorerBarLook& look, const QColor& face) {
    const QColor white(255, 255, 255);
    look.headerTop = MixColors(face, white, 0.13);
    look.headerBottom = MixColors(face, white, 0.05);
    look.headerHoverTop = MixColors(face, white, 0.22);
    look.headerHoverBottom = MixColors(face, white, 0.12);
}

}  // namespace

ExplorerBarLook LookOfBar(const std::optional<ExplorerBarColors>& colors, bool systemColors, const QPalette& palette) {
    ExplorerBarLook look;
    if (systemColors || !colors) {
        look.titleText = palette.color(QPalette::HighlightedText);
        SetHeaderFace(look, palette.color(QPalette::Highlight));
        look.body = palette.color(QPalette::Base);
        look.border = palette.color(QPalette::Mid);
        look.link = palette.color(QPalette::Link);
        look.linkHover = palette.color(QPalette::Highlight).darker(130);
        look.hoverFill = WithAlpha(palette.color(QPalette::Highlight), 28);
        look.focus = palette.color(QPalette::Highlight);
        return look;
    }
    look.titleText = ColorFromValue(colors->titleFore);
    SetHeaderFace(look, ColorFromValue(colors->titleBack));
    look.body = ColorFromValue(colors->bodyBack);
    look.border = ColorFromValue(colors->border);
    // Links read in the title colour, a shade softer, and brighten under
    // the pointer.
    const bool darkBody = look.body.lightnessF() < 0.5;
    look.link = MixColors(look.titleText, look.body, 0.18);
    look.linkHover = darkBody ? MixColors(look.titleText, QColor(255, 255, 255), 0.6) : look.titleText.darker(140);
    look.hoverFill = WithAlpha(look.titleText, darkBody ? 30 : 40);
    look.focus = look.titleText;
    return look;
}

}  // namespace platform
