/*
 * The scroll area around the canvas: it owns the bars, docks itself to an edge of its parent,
 * chooses the background colours and passes clicks to the program's handlers. The bars report
 * their changes to the canvas, and the canvas comes back here for colours and to raise clicks by
 * position. Docking relies on an event filter on the parent, which SetAlign moves when the parent
 * changes.
 */
#include "platform/explorerbar/ExplorerBarControl.h"

#include "platform/explorerbar/ExplorerBarCanvas.h"
#include "platform/geometry/Units.h"

#include <QEvent>
#include <QScrollBar>

namespace platform {

using units::PixelsToTwips;
using units::TwipsToPixels;

ExplorerBarControl::ExplorerBarControl(QWidget* parent) : QScrollArea(parent), canvas_(new ExplorerBarCanvas(*this)) {
    bars_.SetListener(canvas_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // The scroll area owns the canvas from here on and deletes it with its other children.
    setWidget(canvas_);
    Restyle();
}

ExplorerBarControl::~ExplorerBarControl() {
    // Panels belong to the window: hand them back before the bars go.
    canvas_->ReleasePanels();
    // Without a listener, Clear does not call into the canvas. The base class deletes the canvas
    // after bars_ is gone, so the canvas must hold no panels by then.
    bars_.SetListener(nullptr);
    bars_.Clear();
    if (dockedIn_) dockedIn_->removeEventFilter(this);
}

void ExplorerBarControl::SetBackColorStart(ColorValue color) {
    backColorStart_ = color;
    Restyle();
}

void ExplorerBarControl::SetBackColorEnd(ColorValue color) {
    backColorEnd_ = color;
    Restyle();
}

void ExplorerBarControl::SetUseSystemColors(bool on) {
    useSystemColors_ = on;
    Restyle();
}

bool ExplorerBarControl::Animated() const { return canvas_->Animated(); }
void ExplorerBarControl::SetAnimated(bool animated) { canvas_->SetAnimated(animated); }

void ExplorerBarControl::SetAlign(int align) {
    align_ = align;
    // The old filter goes first: this also runs after a change of parent, when dockedIn_ still
    // names the former one.
    if (dockedIn_) dockedIn_->removeEventFilter(this);
    dockedIn_ = align_ != kAlignNone ? parentWidget() : nullptr;
    if (dockedIn_) dockedIn_->installEventFilter(this);
    Dock();
}

int ExplorerBarControl::Width() const { return PixelsToTwips(width()); }
int ExplorerBarControl::Height() const { return PixelsToTwips(height()); }
// A size that converts to less than 0 pixels counts as 0. The other dimension is passed on in
// pixels, so it is not rounded through twips.
void ExplorerBarControl::SetWidth(int twips) { resize(std::max(TwipsToPixels(twips), 0), height()); }
void ExplorerBarControl::SetHeight(int twips) { resize(width(), std::max(TwipsToPixels(twips), 0)); }

QRect ExplorerBarControl::HeaderRect(const ExplorerBar& bar) const {
    const ExplorerBarPlace* place = canvas_->Layout().PlaceOf(bars_.PositionOf(&bar));
    return place ? place->header : QRect();
}

QRect ExplorerBarControl::ItemRect(const ExplorerBarItem& item) const {
    const ExplorerBarPlace* place = canvas_->Layout().PlaceOf(bars_.PositionOf(&item.Bar()));
    const int position = item.Index();
    // Positions count from 1, the vector from 0. The range test gives an empty rectangle for an
    // item the current layout does not hold.
    return place && position >= 1 && position <= int(place->items.size()) ? place->items[position - 1] : QRect();
}

ExplorerBarLook ExplorerBarControl::LookOf(const ExplorerBar& bar) const {
    return LookOfBar(bar.Colors(), useSystemColors_, palette());
}

QColor ExplorerBarControl::BackgroundTop() const {
    return useSystemColors_ ? palette().color(QPalette::Window) : ColorFromValue(backColorStart_);
}

QColor ExplorerBarControl::BackgroundBottom() const {
    // darker(106) divides the brightness by 1.06, so 240 becomes about 226 and the system colours
    // still give a slight gradient.
    return useSystemColors_ ? palette().color(QPalette::Window).darker(106) : ColorFromValue(backColorEnd_);
}

void ExplorerBarControl::RaiseBarClick(int barPosition) {
    // Calling an empty std::function throws, so a click without a handler has to end here.
    if (ExplorerBar* bar = bars_.Item(barPosition); bar && BarClick) BarClick(*bar);
}

void ExplorerBarControl::RaiseItemClick(int barPosition, int itemPosition) {
    ExplorerBar* bar = bars_.Item(barPosition);
    ExplorerBarItem* item = bar ? bar->Items().Item(itemPosition) : nullptr;
    if (item && ItemClick) ItemClick(*item);
}

void ExplorerBarControl::Dock() {
    if (!dockedIn_) return;
    const QRect area = dockedIn_->rect();
    switch (align_) {
    case kAlignTop: setGeometry(0, 0, area.width(), height()); break;
    case kAlignBottom: setGeometry(0, area.height() - height(), area.width(), height()); break;
    case kAlignLeft: setGeometry(0, 0, width(), area.height()); break;
    // In a parent of 800 by 600, a control 200 wide goes to x = 600 and becomes 600 high.
    case kAlignRight: setGeometry(area.width() - width(), 0, width(), area.height()); break;
    default: break;
    }
}

bool ExplorerBarControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dockedIn_ && event->type() == QEvent::Resize) Dock();
    // The base class must see the event too, since QScrollArea watches its content widget through
    // this same method to update the scroll bars.
    return QScrollArea::eventFilter(watched, event);
}

void ExplorerBarControl::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) canvas_->update();
    // Moves the event filter to the new parent and docks there.
    if (event->type() == QEvent::ParentChange && align_ != kAlignNone) SetAlign(align_);
}

void ExplorerBarControl::Restyle() {
    // A slim scroll bar in the background's colours.
    const QColor back = BackgroundBottom();
    // The handle contrasts with the background: 0xF0F0F0 has a lightness of about 0.94 and gets
    // the black, translucent handle.
    const bool dark = back.lightnessF() < 0.5;
    const QString handle = dark ? "rgba(255,255,255,70)" : "rgba(0,0,0,60)";
    const QString handleHover = dark ? "rgba(255,255,255,120)" : "rgba(0,0,0,100)";
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 10px; margin: 2px 2px 2px 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 24px; }"
                       "QScrollBar::handle:vertical:hover { background: %3; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(back.name(), handle, handleHover));
    canvas_->update();
}

}  // namespace platform
