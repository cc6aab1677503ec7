/*
 * Paints one bar from geometry, colours and pointer state that the caller has already worked out,
 * keeping nothing between calls. PaintExplorerBar lays down the card first, then the header face
 * or a thin rule, the outline, the title with its picture, the chevron, the header's focus ring
 * and last the links; the order matters because later steps paint over earlier ones. Clips and
 * transforms are wrapped in save and restore so that they do not reach the next step.
 */
#include "platform/explorerbar/ExplorerBarPainter.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

constexpr double kRadius = 7.0;
constexpr int kChevronArea = 34;  // right end of the header
constexpr int kLinkMarkerX = 14;  // from the bar's left edge
constexpr int kLinkTextX = 26;

QColor WithAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// A round button at the header's right end with a chevron that points
// down while the bar is closed and turns up as it opens.
void PaintChevron(QPainter& painter, const QRect& header, const ExplorerBarLook& look,
                  const ExplorerBarPaintState& state) {
    // QRect::right() is one less than left plus width, so the added 1 puts the centre 17 pixels
    // from the true right edge, the middle of the 34-pixel chevron area.
    const QPointF centre(header.right() - kChevronArea / 2.0 + 1, header.center().y() + 0.5);
    const double radius = 8.5;
    painter.setPen(QPen(WithAlpha(look.titleText, state.headerHovered ? 230 : 140), 1.2));
    painter.setBrush(state.headerHovered ? WithAlpha(look.titleText, 36) : QColor(Qt::transparent));
    painter.drawEllipse(centre, radius, radius);

    painter.save();
    painter.translate(centre);
    // The origin now lies at the button's centre, so the chevron turns in place: openness 0 leaves
    // it pointing down, 0.5 turns it sideways and 1 points it up.
    painter.rotate(180.0 * state.openness);
    QPainterPath chevron;
    chevron.moveTo(-3.6, -1.6);
    chevron.lineTo(0, 2.0);
    chevron.lineTo(3.6, -1.6);
    QPen pen(look.titleText, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.restore();
}

void PaintHeaderText(QPainter& painter, const ExplorerBar& bar, const QRect& header, const ExplorerBarLook& look,
                     const QFont& font) {
    int textLeft = header.left() + 12;
    if (!bar.Picture().isNull()) {
        const int side = header.height() - 8;
        QSizeF shown = bar.Picture().deviceIndependentSize();
        // The picture is fitted into a square 8 pixels lower than the header, keeping its
        // proportions: in a 30-pixel header a 44 by 22 picture is drawn 22 by 11. Smaller pictures
        // are enlarged to fit.
        shown.scale(side, side, Qt::KeepAspectRatio);
        const QRectF target(QPointF(header.left() + 8, header.center().y() + 0.5 - shown.height() / 2.0), shown);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, bar.Picture(), QRectF(bar.Picture().rect()));
        painter.restore();
        textLeft = int(target.right()) + 8;
    }
    QFont title = font;
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(look.titleText);
    // The width stops short of the chevron area, so a long title is elided before it reaches the
    // button.
    const QRect textRect(textLeft, header.top(), header.right() - kChevronArea - textLeft, header.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(title).elidedText(bar.Title().trimmed(), Qt::ElideRight, textRect.width()));
}

void PaintFocusRing(QPainter& painter, const QRect& rect, const ExplorerBarLook& look) {
    painter.setPen(QPen(WithAlpha(look.focus, 200), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
}

void PaintLinks(QPainter& painter, const ExplorerBar& bar, const ExplorerBarPlace& place,
                const ExplorerBarLook& look, const ExplorerBarPaintState& state, const QFont& font) {
    painter.save();
    // Items keep their fully open positions while a bar opens or closes, so this clip is what cuts
    // a link off at the lower edge of the shown body.
    painter.setClipRect(place.shownBody);
    for (const auto& item : bar.Items()) {
        if (item->Kind() != ExplorerItemKind::Link) continue;
        const int position = item->Index();
        // Index() counts from 1, the rectangles from 0. The place must have been computed from the
        // bar's present items; with an item added since, this index would run past the end.
        const QRect rect = place.items[position - 1];
        if (!rect.intersects(place.shownBody)) continue;
        const bool hovered = state.hoveredItem == position;
        if (hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(look.hoverFill);
            painter.drawRoundedRect(QRectF(rect).adjusted(5, 1, -5, -1), 4, 4);
        }
        const QColor colour = hovered ? look.linkHover : look.link;
        // A small arrow in front of each link.
        const QPointF marker(rect.left() + kLinkMarkerX, rect.center().y() + 0.5);
        QPainterPath arrow;
        arrow.moveTo(marker + QPointF(-1.5, -3.2));
        arrow.lineTo(marker + QPointF(1.7, 0));
        arrow.lineTo(marker + QPointF(-1.5, 3.2));
        painter.setPen(QPen(WithAlpha(colour, hovered ? 255 : 170), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrow);

        QFont text = font;
        text.setUnderline(hovered);
        painter.setFont(text);
        painter.setPen(colour);
        const QRect textRect = rect.adjusted(kLinkTextX, 0, -10, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(text).elidedText(item->Text(), Qt::ElideRight, textRect.width()));
        if (state.focusedPart == position) PaintFocusRing(painter, rect, look);
    }
    painter.restore();
}

}  // namespace

void PaintExplorerBackground(QPainter& painter, const QRect& area, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(area, gradient);
}

void PaintExplorerBar(QPainter& painter, const ExplorerBar& bar, const ExplorerBarPlace& place,
                      const ExplorerBarLook& look, const ExplorerBarPaintState& state, const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool bodyShown = place.shownBody.height() > 0;
    // The half-pixel inset puts one-pixel outlines on pixel centres, which keeps them crisp under
    // antialiasing: a header spanning 10 to 190 is outlined at 10.5 and 189.5.
    const QRectF header = QRectF(place.header).adjusted(0.5, 0.5, -0.5, -0.5);

    // The card: header and shown body as one rounded shape; a flat header
    // leaves only the body as a card.
    const QRectF card = bar.HeaderFilled() ? header.united(QRectF(place.shownBody).adjusted(0.5, 0, -0.5, -0.5))
                                           : QRectF(place.shownBody).adjusted(0.5, 0.5, -0.5, -0.5);
    // With a flat header and a closed body the path stays empty, so neither the fill here nor the
    // outline further down draws anything.
    QPainterPath cardPath;
    if (bar.HeaderFilled() || bodyShown) cardPath.addRoundedRect(card, kRadius, kRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.body);
    painter.drawPath(cardPath);

    if (bar.HeaderFilled()) {
        QLinearGradient face(header.topLeft(), header.bottomLeft());
        face.setColorAt(0, state.headerHovered ? look.headerHoverTop : look.headerTop);
        face.setColorAt(1, state.headerHovered ? look.headerHoverBottom : look.headerBottom);
        painter.save();
        // The face is a plain rectangle; the clip gives it the card's rounded top corners, and on
        // a closed bar the bottom ones as well.
        painter.setClipPath(cardPath);
        painter.fillRect(header, face);
        if (bodyShown) {
            painter.setPen(QPen(look.border, 1));
            painter.drawLine(QPointF(header.left(), header.bottom() + 0.5), QPointF(header.right(), header.bottom() + 0.5));
        }
        painter.restore();
    } else {
        painter.setPen(QPen(WithAlpha(look.titleText, state.headerHovered ? 140 : 80), 1));
        painter.drawLine(QPointF(header.left() + 4, header.bottom() - 1), QPointF(header.right() - 4, header.bottom() - 1));
    }
    // The outline comes after the header face, which would otherwise cover its inner half.
    if (!cardPath.isEmpty()) {
        painter.setPen(QPen(look.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(cardPath);
    }

    PaintHeaderText(painter, bar, place.header, look, font);
    PaintChevron(painter, place.header, look, state);
    if (state.focusedPart == 0) PaintFocusRing(painter, place.header, look);
    if (bodyShown) PaintLinks(painter, bar, place, look, state, font);
    painter.restore();
}

}  // namespace platform
