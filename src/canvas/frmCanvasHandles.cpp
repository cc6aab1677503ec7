#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/HandleGeometry.h"
#include "canvas/TextPrint.h"
#include "canvas/frmCanvas.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/AutoDrag.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/tooltip/CBalloonToolTip.h"
#include "platform/widgets/MouseHandler.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <functional>

// The floating text's drag and its four corner handles, and the balloon
// tips of a floating picture.
namespace canvas {

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

namespace {

ObjectBox boxOf(const QWidget& control) {
    return {ControlLeft(control), ControlTop(control), ControlWidth(control), ControlHeight(control)};
}

void place(QWidget& control, const ObjectBox& box) {
    platform::MoveControl(control, box.left, box.top, box.width, box.height);
}

// Passes a label's mouse to the text drag: the pointer in the label's own
// twips, as a picture box in twips reports it.
class LabelMouse : public QObject {
public:
    using Handler = std::function<void(QEvent::Type, int buttons, double x, double y)>;
    LabelMouse(QWidget& label, Handler handler) : QObject(&label), handler_(std::move(handler)) {
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::MouseButtons buttons = type == QEvent::MouseMove ? mouse->buttons() : mouse->button();
        handler_(type, platform::ButtonValueOf(buttons), platform::units::PixelsToTwipsExact(mouse->position().x()),
                 platform::units::PixelsToTwipsExact(mouse->position().y()));
        return true;
    }

private:
    Handler handler_;
};

// Paints the floating text as Done will print it: the page under the label
// with the text's lines printed over it from the label's top-left.
class PrintPreview : public QObject {
public:
    PrintPreview(QLabel& label, const platform::PictureSurface& page) : QObject(&label), label_(label), page_(page) {
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const QImage shown = PrintedOver(page_.Image().copy(label_.geometry()), label_.text(), label_.font(),
                                         platform::ForeColorOf(&label_), twipsOf(ControlLeft(label_)),
                                         twipsOf(ControlTop(label_)));
        QPainter(&label_).drawImage(0, 0, shown);
        return true;
    }

private:
    // A place of the label in twips, whatever the page's scale.
    double twipsOf(double place) const {
        return page_.ScaleMode() == platform::vbPixels ? platform::units::PixelsToTwipsExact(place) : place;
    }
    QLabel& label_;
    const platform::PictureSurface& page_;
};

// Tells a click (a left press and its release at the same place) on a
// control whose drag is automatic: the drag itself still runs.
class ClickWatch : public QObject {
public:
    ClickWatch(QWidget& control, std::function<void()> clicked) : QObject(&control), clicked_(std::move(clicked)) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->globalPosition().toPoint();
        if (event->type() == QEvent::MouseButtonPress) pressedAt_ = at;
        else if ((at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) clicked_();
        return false;
    }

private:
    std::function<void()> clicked_;
    QPoint pressedAt_;
};

}  // namespace

void frmCanvas::wireFloatingText() {
    upperleft->setObjectName(QStringLiteral("upperleft"));
    upperright->setObjectName(QStringLiteral("upperright"));
    lowerleft->setObjectName(QStringLiteral("lowerleft"));
    lowerright->setObjectName(QStringLiteral("lowerright"));
    for (QWidget* handle : {upperleft, upperright, lowerleft, lowerright}) {
        platform::SetAutoDrag(*handle);
        // While an image floats, a click on a handle leaves the image at
        // the size it has, whatever picture it holds next.
        new ClickWatch(*handle, [this] {
            if (ToolState().doneImg) picImg->SetAutoSize(false);
        });
    }
    // A handle dropped on the text moves that corner of the text and of
    // its outline.
    platform::SetDragDrop(*picText, [this](QWidget& source, double x, double y) {
        const ObjectBox before = boxOf(*picText);
        ResizeByHandle(*picText, source, x, y);
        const ObjectBox after = boxOf(*picText);
        if (after == before) return;
        const ObjectBox outline = boxOf(*tempshp);
        place(*tempshp, {outline.left + after.left - before.left, outline.top + after.top - before.top,
                         outline.width + after.width - before.width, outline.height + after.height - before.height});
    });
    // The text shows as Done prints it: each line whole, from the top-left.
    picText->setWordWrap(false);
    picText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    new PrintPreview(*picText, MainPic->Surface());
    new LabelMouse(*picText, [this](QEvent::Type type, int buttons, double x, double y) {
        if (type == QEvent::MouseButtonPress) {
            if (buttons != platform::vbLeftButton) return;
            textDrag_ = {true, x, y};
        } else if (type == QEvent::MouseMove) {
            if (!(buttons & platform::vbLeftButton) || !textDrag_.active) return;
            dragWithOutline(*picText, textDrag_, x, y);
            stickThem(*picText);
        } else {
            textDrag_.active = false;
        }
    });
}

void frmCanvas::FitFloatingText() {
    if (!ToolState().textPending) return;
    QLabel& text = *picText;
    // Its lines as Done prints them; large enough to grab.
    text.resize(PrintedSize(text.text(), text.font()).expandedTo(QSize(40, 20)));
    platform::MoveControl(*tempshp, ControlLeft(text) - 5, ControlTop(text) - 10, ControlWidth(text) + 30,
                          ControlHeight(text) + 30);
    if (text.isVisible()) stickThem(text);
}

void frmCanvas::PrintText() {
    const QLabel& text = *picText;
    // The label's place is in the page's scale, as the print position is.
    PrintLines(MainPic->Surface(), text.text(), text.font(), platform::ForeColorOf(&text), ControlLeft(text),
               ControlTop(text));
}

void frmCanvas::stickThem(QWidget& object) {
    ShowHandles();
    const HandlePlaces at = PlaceHandles(boxOf(object), ControlWidth(*upperleft), ControlHeight(*upperleft));
    platform::MoveControl(*upperright, at.upperrightLeft, at.upperrightTop);
    platform::MoveControl(*lowerright, at.lowerrightLeft, at.lowerrightTop);
    platform::MoveControl(*upperleft, at.upperleftLeft, at.upperleftTop);
    platform::MoveControl(*lowerleft, at.lowerleftLeft, at.lowerleftTop);
    for (QWidget* handle : {upperleft, upperright, lowerleft, lowerright}) handle->raise();
}

void frmCanvas::pStickThem() { stickThem(*picSel); }

void frmCanvas::iStickThem() { stickThem(*picImg); }

void frmCanvas::ResizeByHandle(QWidget& object, const QWidget& handle, double x, double y) {
    if (const auto box = ResizedByHandle(boxOf(object), handle.objectName(), x, y)) place(object, *box);
    // The floating text shows all of what Done prints: a smaller box keeps
    // its new top-left and grows back to the text.
    if (&object == picText) {
        const QSize printed = PrintedSize(picText->text(), picText->font());
        const double unit = MainPic->ScaleMode() == platform::vbPixels ? 1.0 : platform::units::kTwipsPerPixel;
        platform::MoveControl(*picText, ControlLeft(*picText), ControlTop(*picText),
                              std::max(ControlWidth(*picText), printed.width() * unit),
                              std::max(ControlHeight(*picText), printed.height() * unit));
    }
    stickThem(object);
}

void frmCanvas::ResizeToHandlePoint(QWidget& object, const QWidget& handle, double left, double top) {
    if (const auto box = ResizedToHandlePoint(boxOf(object), handle.objectName(), left, top)) place(object, *box);
    stickThem(object);
}

namespace {

void showTip(std::unique_ptr<platform::CBalloonToolTip>& tip, const QString& title, const QString& text,
             QWidget* tool, QWidget* window, double leftTwips, double topTwips, int dx, int dy) {
    if (!tip) tip = std::make_unique<platform::CBalloonToolTip>();
    tip->SetStyle(platform::kTipStyleBalloon);
    tip->SetTitle(title);
    tip->SetTipText(text);
    tip->SetPopupOnDemand(true);
    tip->CreateToolTip(tool);
    tip->Show(window, RoundHalfEven(leftTwips / platform::units::kTwipsPerPixel) + dx,
              RoundHalfEven(topTwips / platform::units::kTwipsPerPixel) + dy);
}

}  // namespace

void frmCanvas::ShowDragPasteTip(bool show) {
    if (!show) return;
    showTip(dragPasteTip_, QStringLiteral("Drag and Paste"),
            QStringLiteral("Drag the Graph and paste anywhere on the canvas"), picImg, MainPic, ControlLeft(*picImg),
            ControlTop(*picImg), 350, 330);
}

void frmCanvas::ShowConfirmPasteTip(bool show) {
    if (!show) return;
    // The Done frame's place in the top strip.
    const QPoint frame = shpDone->mapTo(Picture1, QPoint(0, 0));
    showTip(confirmPasteTip_, QStringLiteral("Done"), QStringLiteral("Click here to confirm paste  "), Picture1,
            Picture1, platform::units::PixelsToTwips(frame.x()), platform::units::PixelsToTwips(frame.y()), 680, 30);
}

}  // namespace canvas
