#pragma once
#include "platform/explorerbar/ExplorerBars.h"

#include <QRect>
#include <functional>
#include <vector>

namespace platform {

// Pixel sizes of the parts of the control.
struct ExplorerBarMetrics {
    int margin = 10;        // round the column of bars
    int spacing = 12;       // between two bars
    int headerHeight = 30;
    int linkHeight = 24;
    int bodyPadding = 6;    // above the first and below the last item
};

// Where one bar lies, in the control's content co-ordinates. Items lie
// where they would with the bar fully open; `shownBody` is the part of the
// body on view (all of it when open, none when closed, part of it while
// the bar opens or closes).
struct ExplorerBarPlace {
    QRect header;
    QRect body;
    QRect shownBody;
    std::vector<QRect> items;  // one per item, in item order
};

// What lies under a point: a bar's header (item 0) or one of its items.
struct ExplorerBarHit {
    int bar = 0;   // position of the bar, 0 for none
    int item = 0;  // position of the item in the bar, 0 for the header
    bool operator==(const ExplorerBarHit&) const = default;
    explicit operator bool() const { return bar != 0; }
};

class ExplorerBarLayout {
public:
    // How far each bar is open, 0 (closed) to 1 (open).
    using OpennessOf = std::function<double(const ExplorerBar&)>;
    // The height of the panel an item hosts (0 for none).
    using PanelHeightOf = std::function<int(const ExplorerBarItem&)>;

    static ExplorerBarLayout Compute(const ExplorerBars& bars, int width, const ExplorerBarMetrics& metrics,
                                     const OpennessOf& openness, const PanelHeightOf& panelHeight);

    const std::vector<ExplorerBarPlace>& Places() const { return places_; }
    const ExplorerBarPlace* PlaceOf(int barPosition) const;
    int Height() const { return height_; }

    // Only the shown part of a body counts.
    ExplorerBarHit HitTest(const QPoint& point) const;

private:
    std::vector<ExplorerBarPlace> places_;
    int height_ = 0;
};

}  // namespace platform
