/*
 * Draws the column of bars and turns mouse and keyboard input into opening, closing and click
 * events. A change of content or state arrives through the listener methods and leads to Relayout,
 * which computes the places from each bar's openness, positions the hosted panels and asks for a
 * repaint. Painting and hit testing both read the stored layout_, so they agree on where things
 * are. Movement runs on a timer: Tick shifts the fractions in shown_ and lays out again until
 * Settled. Hits name a bar and an item by positions counted from 1, with item 0 for the header.
 */
#include "platform/explorerbar/ExplorerBarCanvas.h"

#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/explorerbar/ExplorerBarPainter.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace platform {

namespace {

// Time for the full travel. Tick divides the elapsed time by it, so a 15 ms frame moves a bar by
// 15 / 180, about 0.083, and a late frame moves it further.
constexpr double kOpenCloseMs = 180.0;
constexpr int kFrameMs = 15;

// Slow at both ends: 0, 0.25, 0.5 and 1 give 0, 0.156, 0.5 and 1, so a finished bar is exactly
// open or shut.
double Eased(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

ExplorerBarCanvas::ExplorerBarCanvas(ExplorerBarControl& control) : control_(control) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    animation_.setInterval(kFrameMs);
    connect(&animation_, &QTimer::timeout, this, &ExplorerBarCanvas::Tick);
    // Reads the control's bars while the control is still being constructed, which works because
    // bars_ is declared before canvas_ there.
    Relayout();
}

ExplorerBarCanvas::~ExplorerBarCanvas() { ReleasePanels(); }

void ExplorerBarCanvas::SetAnimated(bool animated) {
    animated_ = animated;
    // With animation off the step is 1, the whole range, so bars in motion finish in this one
    // call.
    if (!animated_) Tick();
}

// --- what the bars tell ---------------------------------------------------

void ExplorerBarCanvas::ContentChanged() {
    // Forget bars that went away, and pointer and keyboard marks that no
    // longer name a header or link.
    std::erase_if(shown_, [this](const auto& entry) {
        // Position 0 means not in the list. Tick and Settled dereference these pointers, so an
        // entry must not outlast its bar.
        return control_.Bars().PositionOf(entry.first) == 0;
    });
    if (!IsActive(hover_)) hover_ = {};
    if (!IsActive(pressed_)) pressed_ = {};
    if (!IsActive(focus_)) focus_ = {};
    if (revealAfterOpening_ && control_.Bars().PositionOf(revealAfterOpening_) == 0) revealAfterOpening_ = nullptr;
    Relayout();
}

void ExplorerBarCanvas::StateChanged(ExplorerBar& bar) {
    // The bar has already flipped, so one without an entry starts from the opposite end. One with
    // an entry carries on from where it is, which lets a bar be reversed halfway.
    if (!shown_.contains(&bar)) shown_[&bar] = bar.Expanded() ? 0.0 : 1.0;
    if (animated_ && isVisible()) {
        // A running clock is left alone: restarting it would lose time that other moving bars have
        // yet to use.
        if (!animation_.isActive()) {
            clock_.start();
            animation_.start();
        }
    } else {
        shown_[&bar] = bar.Expanded() ? 1.0 : 0.0;
    }
    // A link of a closing bar can no longer hold the keyboard focus.
    if (!bar.Expanded() && focus_.bar == bar.Index()) focus_.item = 0;
    Relayout();
}

void ExplorerBarCanvas::PanelAttached(QWidget& panel) {
    auto* slot = new QWidget(this);
    // The old parent is noted before setParent replaces it; PanelDetached needs it to send the
    // panel home.
    hosted_.push_back({&panel, panel.parentWidget(), slot});
    panel.setParent(slot);
    panel.move(0, 0);
    panel.show();
    panel.installEventFilter(this);
    // The slot shows once the layout has given it its place.
    slot->hide();
}

void ExplorerBarCanvas::PanelDetached(QWidget& panel) {
    const auto hosted = std::find_if(hosted_.begin(), hosted_.end(), [&](const HostedPanel& h) { return h.panel == &panel; });
    if (hosted == hosted_.end()) return;
    panel.removeEventFilter(this);
    panel.hide();
    // Must come before the slot is deleted, since a QWidget deletes its children. If the old
    // parent is gone, the control's window takes the panel, still hidden.
    panel.setParent(hosted->home ? hosted->home.data() : control_.window());
    delete hosted->slot;
    hosted_.erase(hosted);
}

void ExplorerBarCanvas::ReleasePanels() {
    while (!hosted_.empty()) {
        // A panel destroyed elsewhere leaves a null QPointer, and just its slot remains to be
        // deleted. Either branch removes one entry, so the loop ends.
        if (hosted_.back().panel) {
            PanelDetached(*hosted_.back().panel);
        } else {
            delete hosted_.back().slot;
            hosted_.pop_back();
        }
    }
}

// --- layout and animation ---------------------------------------------------

double ExplorerBarCanvas::Openness(const ExplorerBar& bar) const {
    const auto shown = shown_.find(&bar);
    return shown == shown_.end() ? (bar.Expanded() ? 1.0 : 0.0) : Eased(shown->second);
}

void ExplorerBarCanvas::Relayout() {
    // Setting the minimum height and resizing panels can send resize events that lead back here;
    // the flag drops those inner calls.
    if (layingOut_) return;
    layingOut_ = true;
    layout_ = ExplorerBarLayout::Compute(
        control_.Bars(), width(), ExplorerBarMetrics{}, [this](const ExplorerBar& bar) { return Openness(bar); },
        [](const ExplorerBarItem& item) { return item.Control() ? item.Control()->height() : 0; });
    setMinimumHeight(layout_.Height());
    PlacePanels();
    layingOut_ = false;
    update();
}

void ExplorerBarCanvas::PlacePanels() {
    // All slots start hidden, so a panel whose bar has no place or shows no body needs no case of
    // its own.
    for (HostedPanel& hosted : hosted_) hosted.slot->hide();
    for (const auto& bar : control_.Bars()) {
        const ExplorerBarPlace* place = layout_.PlaceOf(bar->Index());
        if (!place) continue;
        for (const auto& item : bar->Items()) {
            QWidget* panel = item->Control();
            const auto hosted =
                std::find_if(hosted_.begin(), hosted_.end(), [&](const HostedPanel& h) { return h.panel == panel; });
            if (!panel || hosted == hosted_.end()) continue;
            // Inside the card's outline, clipped to the part on view.
            const QRect itemRect = place->items[item->Index() - 1].adjusted(1, 0, -1, 0);
            const QRect shown = itemRect.intersected(place->shownBody);
            // The panel gets the full width but keeps its own height, and the slot clips it: a
            // panel 200 high with its top 80 on view sits in a slot 80 high.
            panel->resize(itemRect.width(), panel->height());
            if (shown.isEmpty()) continue;
            hosted->slot->setGeometry(shown);
            hosted->slot->show();
        }
    }
}

bool ExplorerBarCanvas::Settled() const {
    // Exact comparison works because Tick clamps to the target and StateChanged stores plain 0 or
    // 1. With no entries the answer is true.
    return std::all_of(shown_.begin(), shown_.end(), [](const auto& entry) {
        return entry.second == (entry.first->Expanded() ? 1.0 : 0.0);
    });
}

void ExplorerBarCanvas::Tick() {
    const double step = animated_ ? clock_.restart() / kOpenCloseMs : 1.0;
    for (auto& [bar, shown] : shown_) {
        const double target = bar->Expanded() ? 1.0 : 0.0;
        // The clamp stops at the target: 0.95 plus 0.083 becomes 1, and a bar already at 1 stays
        // there, as max(1, 1 - step) is 1.
        shown = shown < target ? std::min(target, shown + step) : std::max(target, shown - step);
    }
    if (Settled()) {
        animation_.stop();
        if (revealAfterOpening_) Reveal(revealAfterOpening_->Index());
        revealAfterOpening_ = nullptr;
    }
    Relayout();
}

void ExplorerBarCanvas::Reveal(int barPosition) {
    Relayout();
    const ExplorerBarPlace* place = layout_.PlaceOf(barPosition);
    if (!place) return;
    // The whole bar if it fits, its header at least.
    control_.ensureVisible(place->header.left(), place->shownBody.bottom(), 0, 10);
    // Scrolled to last, so that the header wins when the bar is taller than the view.
    control_.ensureVisible(place->header.left(), place->header.top(), 0, 10);
}

void ExplorerBarCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

bool ExplorerBarCanvas::eventFilter(QObject* watched, QEvent* event) {
    // A hosted panel that changes its height moves the bars below it.
    if (event->type() == QEvent::Resize && !layingOut_) Relayout();
    // A key that a box or list on a hosted panel left alone (Enter in a
    // text box, an arrow in a line) is that panel's: it goes no further,
    // so it can neither fold a bar nor walk the headers.
    if (event->type() == QEvent::KeyPress && IsBarKey(static_cast<QKeyEvent*>(event)->key())) {
        // Both steps are needed: returning true keeps the key from the panel, but Qt still offers
        // a key event that is not accepted to the parent widgets, which lead to this canvas.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- painting -------------------------------------------------------------

void ExplorerBarCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintExplorerBackground(painter, rect(), control_.BackgroundTop(), control_.BackgroundBottom());
    for (const auto& bar : control_.Bars()) {
        const int position = bar->Index();
        const ExplorerBarPlace* place = layout_.PlaceOf(position);
        if (!place) continue;
        ExplorerBarPaintState state;
        state.openness = Openness(*bar);
        state.headerHovered = hover_ == ExplorerBarHit{position, 0};
        state.headerPressed = pressed_ == ExplorerBarHit{position, 0};
        state.hoveredItem = hover_.bar == position ? hover_.item : 0;
        // The mark shows after Tab or a key but not after a click, although focus_ is kept in both
        // cases.
        if (keyboardFocus_ && hasFocus() && focus_.bar == position) state.focusedPart = focus_.item;
        PaintExplorerBar(painter, *bar, *place, control_.LookOf(*bar), state, font());
    }
}

// --- pointer ---------------------------------------------------------------

const ExplorerBarItem* ExplorerBarCanvas::ItemAt(const ExplorerBarHit& hit) const {
    // Gives items of any kind, so one that is not a link can still have a tooltip; IsActive adds
    // the test for a link.
    const ExplorerBar* bar = control_.Bars().Item(hit.bar);
    return bar && hit.item > 0 ? bar->Items().Item(hit.item) : nullptr;
}

// Does not ask whether the bar is open, so StateChanged has to take the focus off the links of a
// closing bar.
bool ExplorerBarCanvas::IsActive(const ExplorerBarHit& hit) const {
    if (!control_.Bars().Item(hit.bar)) return false;
    if (hit.item == 0) return true;
    const ExplorerBarItem* item = ItemAt(hit);
    return item && item->Kind() == ExplorerItemKind::Link;
}

void ExplorerBarCanvas::SetHover(const ExplorerBarHit& hit) {
    const ExplorerBarHit active = IsActive(hit) ? hit : ExplorerBarHit{};
    if (active == hover_) return;
    hover_ = active;
    setCursor(hover_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void ExplorerBarCanvas::mouseMoveEvent(QMouseEvent* event) {
    SetHover(layout_.HitTest(event->position().toPoint()));
}

void ExplorerBarCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    keyboardFocus_ = false;
    const ExplorerBarHit hit = layout_.HitTest(event->position().toPoint());
    pressed_ = IsActive(hit) ? hit : ExplorerBarHit{};
    if (pressed_) focus_ = pressed_;
    update();
}

void ExplorerBarCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const ExplorerBarHit hit = layout_.HitTest(event->position().toPoint());
    // Cleared before Activate runs the program's click handler, so nothing stays marked as pressed
    // meanwhile. A click counts when press and release hit the same part.
    const ExplorerBarHit pressed = std::exchange(pressed_, {});
    update();
    if (pressed && hit == pressed) Activate(hit);
}

void ExplorerBarCanvas::leaveEvent(QEvent* event) {
    SetHover({});
    QWidget::leaveEvent(event);
}

bool ExplorerBarCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ExplorerBarHit hit = layout_.HitTest(help->pos());
        const ExplorerBarItem* item = ItemAt(hit);
        if (item && !item->ToolTipText().isEmpty()) {
            QToolTip::showText(help->globalPos(), item->ToolTipText(), this, control_.ItemRect(*item));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ExplorerBarCanvas::Activate(const ExplorerBarHit& hit) {
    ExplorerBar* bar = control_.Bars().Item(hit.bar);
    if (!bar) return;
    if (hit.item == 0) {
        bar->SetExpanded(!bar->Expanded());
        revealAfterOpening_ = bar->Expanded() ? bar : nullptr;
        // SetExpanded has already led to StateChanged. If the bar jumped to its end, it is
        // revealed here; if it is still moving, Tick reveals it once it has its full height.
        if (Settled() && revealAfterOpening_) {
            Reveal(hit.bar);
            revealAfterOpening_ = nullptr;
        }
        control_.RaiseBarClick(hit.bar);
    } else if (IsActive(hit)) {
        control_.RaiseItemClick(hit.bar, hit.item);
    }
}

// --- keyboard --------------------------------------------------------------

std::vector<ExplorerBarHit> ExplorerBarCanvas::FocusChain() const {
    // With a first bar open, its items 1 and 3 links and item 2 not, and a second bar closed, the
    // chain is (1,0), (1,1), (1,3), (2,0).
    std::vector<ExplorerBarHit> chain;
    for (const auto& bar : control_.Bars()) {
        const int position = bar->Index();
        chain.push_back({position, 0});
        if (!bar->Expanded()) continue;
        for (const auto& item : bar->Items())
            if (item->Kind() == ExplorerItemKind::Link) chain.push_back({position, item->Index()});
    }
    return chain;
}

void ExplorerBarCanvas::MoveFocus(int step) {
    const std::vector<ExplorerBarHit> chain = FocusChain();
    if (chain.empty()) return;
    const auto at = std::find(chain.begin(), chain.end(), focus_);
    // A mark outside the chain enters at the first stop going down and at the last going up.
    // Otherwise the index is clamped without wrapping: with 4 stops, 3 plus 1 stays 3.
    int index = at == chain.end() ? (step > 0 ? 0 : int(chain.size()) - 1) : int(at - chain.begin()) + step;
    focus_ = chain[std::clamp(index, 0, int(chain.size()) - 1)];
    keyboardFocus_ = true;
    const ExplorerBarPlace* place = layout_.PlaceOf(focus_.bar);
    if (place) {
        const QRect rect = focus_.item == 0 ? place->header : place->items[focus_.item - 1];
        control_.ensureVisible(rect.center().x(), rect.center().y(), 0, rect.height());
    }
    update();
}

// Must name the same keys as keyPressEvent, because eventFilter uses it to hold back those the
// canvas would act on.
bool ExplorerBarCanvas::IsBarKey(int key) {
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
    }
}

void ExplorerBarCanvas::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down: MoveFocus(1); break;
    case Qt::Key_Up: MoveFocus(-1); break;
    // An emptied mark is not in the chain, so MoveFocus takes the first stop; End reaches the last
    // one the same way.
    case Qt::Key_Home: focus_ = {}; MoveFocus(1); break;
    case Qt::Key_End: focus_ = {}; MoveFocus(-1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyboardFocus_ = true;
        if (IsActive(focus_)) Activate(focus_);
        break;
    // Returns before accept(), so other keys can go on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void ExplorerBarCanvas::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    // A mark that still names a header or link is kept; otherwise Tab enters at the first stop and
    // Shift+Tab at the last.
    if (keyboardFocus_ && !IsActive(focus_)) {
        focus_ = {};
        MoveFocus(reason == Qt::BacktabFocusReason ? -1 : 1);
    }
    QWidget::focusInEvent(event);
}

void ExplorerBarCanvas::focusOutEvent(QFocusEvent* event) {
    // paintEvent asks hasFocus(), so a repaint removes the mark while focus_ keeps its place.
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace platform
