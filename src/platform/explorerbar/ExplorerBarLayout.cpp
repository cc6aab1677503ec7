/*
 * Stacks the bars from top to bottom in one pass and tells which bar and item lie under a point.
 * Compute asks its callbacks for a bar's openness and a panel's height, and moves on by the shown
 * body only, so the bars below slide as one opens. Positions passed in and out count from 1, the
 * stored vectors from 0.
 */
#include "platform/explorerbar/ExplorerBarLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

ExplorerBarLayout ExplorerBarLayout::Compute(const ExplorerBars& bars, int width, const ExplorerBarMetrics& m,
                                             const OpennessOf& openness, const PanelHeightOf& panelHeight) {
    ExplorerBarLayout layout;
    const int barWidth = std::max(width - 2 * m.margin, 0);
    int y = m.margin;
    for (const auto& bar : bars) {
        ExplorerBarPlace place;
        place.header = QRect(m.margin, y, barWidth, m.headerHeight);
        y += m.headerHeight;

        int itemY = y + m.bodyPadding;
        for (const auto& item : bar->Items()) {
            const int h = item->Kind() == ExplorerItemKind::Control ? std::max(panelHeight(*item), 0) : m.linkHeight;
            place.items.emplace_back(m.margin, itemY, barWidth, h);
            itemY += h;
        }
        // Two links in the default sizes give 6 + 24 + 24 + 6 = 60, of which openness 0.5 shows
        // 30. A bar without items gets no padding either.
        const int bodyHeight = bar->Items().Count() == 0 ? 0 : itemY + m.bodyPadding - y;
        place.body = QRect(m.margin, y, barWidth, bodyHeight);
        const double open = std::clamp(openness(*bar), 0.0, 1.0);
        place.shownBody = QRect(m.margin, y, barWidth, int(std::lround(bodyHeight * open)));

        y += place.shownBody.height() + m.spacing;
        layout.places_.push_back(std::move(place));
    }
    // The loop leaves y one spacing too far: a single closed bar ends at 10 + 30 + 12 = 52, so the
    // height is 52 - 12 + 10 = 50.
    layout.height_ = layout.places_.empty() ? 2 * m.margin : y - m.spacing + m.margin;
    return layout;
}

const ExplorerBarPlace* ExplorerBarLayout::PlaceOf(int barPosition) const {
    return barPosition >= 1 && barPosition <= int(places_.size()) ? &places_[barPosition - 1] : nullptr;
}

ExplorerBarHit ExplorerBarLayout::HitTest(const QPoint& point) const {
    for (int b = 0; b < int(places_.size()); ++b) {
        const ExplorerBarPlace& place = places_[b];
        if (place.header.contains(point)) return {b + 1, 0};
        if (!place.shownBody.contains(point)) continue;
        for (int i = 0; i < int(place.items.size()); ++i)
            if (place.items[i].contains(point)) return {b + 1, i + 1};
    }
    return {};
}

}  // namespace platform
