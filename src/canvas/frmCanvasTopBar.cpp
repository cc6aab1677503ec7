// The canvas's top bar under the pointer: a button's hover picture and tip,
// and the resting pictures put back as the pointer moves on.
#include "canvas/frmCanvas.h"
#include "state/ProgramTexts.h"

#include <QEvent>
#include <QMouseEvent>
#include <functional>

namespace canvas {

namespace {

// Hands the pointer events of the bar's plain widgets (captions, strips,
// backgrounds) to the bar's handlers.
class BarPointer : public QObject {
public:
    using Handler = std::function<void(QWidget& widget, const QMouseEvent& event)>;

    BarPointer(QObject* parent, QEvent::Type type, Handler handler)
        : QObject(parent), type_(type), handler_(std::move(handler)) {}

    void Watch(QWidget* widget) {
        if (type_ == QEvent::MouseMove) widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) handler_(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    QEvent::Type type_;
    Handler handler_;
};

// The pointer is over the widget's own background, not over a child of it.
bool overBackground(const QWidget& widget, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return widget.rect().contains(at) && !widget.childAt(at);
}

}  // namespace

void frmCanvas::wireTopBarHover() {
    const std::pair<platform::PictureBox*, BarButton> buttons[] = {
        {picNew, BarButton::New},         {picOpen, BarButton::Open},   {picSave, BarButton::Save},
        {picPre, BarButton::Preview},     {picRepNorm, BarButton::Report}, {picClear, BarButton::Clear},
        {picCancel, BarButton::Close},
    };
    for (auto [box, which] : buttons) {
        box->setMouseTracking(true);
        box->MouseMove = [this, which = which](int, int, double, double) {
            applyHoverChange(TopBar.PointerOnButton(which));
        };
    }

    // A caption, the strip under the bar and the bar's background each
    // take their own moves; an event that reached the bar from a child of
    // it is the child's.
    const std::pair<QLabel*, BarButton> captions[] = {
        {Label3, BarButton::New},     {Label4, BarButton::Open},  {Label5, BarButton::Save},
        {Label6, BarButton::Preview}, {Label8, BarButton::Clear}, {Label7, BarButton::Close},
    };
    for (auto [label, which] : captions) {
        auto* moves = new BarPointer(label, QEvent::MouseMove, [this, which = which](QWidget&, const QMouseEvent&) {
            applyHoverChange(TopBar.PointerOnCaption(which));
        });
        moves->Watch(label);
    }
    auto* stripMoves = new BarPointer(Command1, QEvent::MouseMove, [this](QWidget&, const QMouseEvent&) {
        applyHoverChange(TopBar.PointerOnDivider());
    });
    stripMoves->Watch(Command1);
    auto* barMoves = new BarPointer(Picture1, QEvent::MouseMove, [this](QWidget& bar, const QMouseEvent& event) {
        if (overBackground(bar, event)) applyHoverChange(TopBar.PointerOnBar());
    });
    barMoves->Watch(Picture1);
    auto* stripClicks =
        new BarPointer(picTools, QEvent::MouseButtonRelease, [this](QWidget& strip, const QMouseEvent& event) {
            if (event.button() == Qt::LeftButton && overBackground(strip, event)) RestoreToolbarImages();
        });
    stripClicks->Watch(picTools);
}

void frmCanvas::RestoreToolbarImages() { applyHoverChange(TopBar.ClickOnStrip()); }

void frmCanvas::applyHoverChange(const HoverChange& change) {
    struct Slot {
        platform::PictureBox* button;
        const QImage* hover;
        QImage* resting;
    };
    const Slot faces[kBarButtons] = {
        {picNew, &imgNew, &imgNewTmp},     {picOpen, &imgOpen, &imgOpenTmp},       {picSave, &imgSave, &imgSaveTmp},
        {picPre, &imgPre, &imgPreTmp},     {picRepNorm, &imgRepHov, &imgRepTemp}, {picClear, &imgClear, &imgClearTmp},
        {picCancel, &imgClose, &imgCloseTmp},
    };
    for (BarButton b : change.restore) {
        const Slot& slot = faces[static_cast<int>(b)];
        slot.button->SetPicture(*slot.resting);
    }
    if (change.hover) {
        const Slot& slot = faces[static_cast<int>(*change.hover)];
        if (change.keepResting) *slot.resting = slot.button->Picture();
        slot.button->SetPicture(*slot.hover);
    }
    switch (change.tip) {
    case HoverChange::Tip::Unchanged: break;
    case HoverChange::Tip::Show: lblTip->setText(state::GetTipText(change.tipCode)); break;
    case HoverChange::Tip::Clear: lblTip->clear(); break;
    }
}

}  // namespace canvas
