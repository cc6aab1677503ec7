/*
 * Assembles the picture control from child widgets and handles its stored properties, resizing,
 * keys and events. The viewport's client area holds the view, both scroll bars and a corner box,
 * while the hover bar lies on the control itself. After construction, InitProperties or
 * ReadProperties starts the hover timer and hooks the scroll bars, unless the site is in design
 * mode; the destructor removes the hook. Property setters notify the site, and events reach the
 * host through raiseEvent. Bad values leave as ControlError, except in ReadProperties, which drops
 * them one property at a time.
 */
#include "picturecontrol/LumivexCtl.h"

#include "picturecontrol/ControlError.h"
#include "picturecontrol/ControlResources.h"
#include "picturecontrol/InputCodes.h"
#include "picturecontrol/MousePointers.h"
#include "picturecontrol/PersistedProperties.h"
#include "picturecontrol/ServerLife.h"
#include "picturecontrol/VariantConversion.h"
#include "platform/component/LumivexTypeLibrary.h"

#include <QKeyEvent>
#include <QStyle>
#include <cmath>

namespace lumivex {

namespace event = component::lumivex::event;

namespace {

// A plain QWidget paints its palette's Window colour only with auto-fill on, so both are set.
void FillWith(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Turns an unknown colour into an error before the caller changes anything: 0x80000019, index 25,
// is one past the last system colour.
QColor ShownColour(ColourValue value) {
    const auto colour = ColourOf(value);
    if (!colour) throw InvalidPropertyValue();
    return *colour;
}

}  // namespace

// Members are initialised in the order of their declaration, so picMain must be declared before
// the members that are built on its Client().
LumivexCtl::LumivexCtl(QWidget* parent)
    : QWidget(parent),
      picMain(new Viewport(this)),
      picView(new PictureView(picMain->Client())),
      hscPicture(new QScrollBar(Qt::Horizontal, picMain->Client())),
      vscPicture(new QScrollBar(Qt::Vertical, picMain->Client())),
      picTemp(new QWidget(picMain->Client())),
      tbrQuickFloat(new HoverBar(this)),
      timToolbar(new QTimer(this)) {
    server_life::Add();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);

    // Both constants are known system colours, so ColourOf has a value to dereference here.
    picMain->SetBackColour(*ColourOf(kApplicationWorkspace));
    picView->Surface().SetBackColour(*ColourOf(kApplicationWorkspace));
    picView->setCursor(Qt::ArrowCursor);
    picView->hide();
    for (QScrollBar* bar : {hscPicture, vscPicture}) {
        // The view moves when a bar's thumb is let go, not while it is dragged.
        bar->setTracking(false);
        bar->setSingleStep(5);
        bar->setPageStep(20);
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setCursor(Qt::ArrowCursor);
        bar->hide();
    }
    FillWith(picTemp, *ColourOf(kButtonFace));
    picTemp->hide();
    tbrQuickFloat->setGeometry(4, 5, 49, 22);
    tbrQuickFloat->hide();
    // The hover bar is a sibling of the viewport and must stay above it to be seen.
    tbrQuickFloat->raise();
    timToolbar->setInterval(100);

    fitMetrics();
    connect(hscPicture, &QScrollBar::valueChanged, this, &LumivexCtl::hscPicture_Change);
    connect(vscPicture, &QScrollBar::valueChanged, this, &LumivexCtl::vscPicture_Change);
    // With tracking off, valueChanged waits for the release; sliderMoved still comes during the
    // drag and raises Scroll.
    connect(hscPicture, &QScrollBar::sliderMoved, this, [this] { raiseEvent(event::Scroll); });
    connect(timToolbar, &QTimer::timeout, this, &LumivexCtl::timToolbar_Timer);
    tbrQuickFloat->ButtonClick = [this](int index) { tbrQuickFloat_ButtonClick(index); };
    connectView();
    picTemp->raise();
}

LumivexCtl::~LumivexCtl() {
    // The viewport is still alive here, since child widgets are deleted later, by the QWidget
    // destructor.
    scrollFix_.UnhookWindow();
    server_life::Remove();
}

void LumivexCtl::fitMetrics() {
    // The bars keep the style's thickness; the layout allows for them and
    // for the viewport's frame (the client area lies one frame width in).
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hscPicture);
    ViewMetrics metrics;
    metrics.thumbX = metrics.thumbY = extent;
    // The frame figures count both edges together, the border figures a single edge.
    metrics.frameX = metrics.frameY = 2 * Viewport::kFrameWidth;
    metrics.borderX = metrics.borderY = Viewport::kFrameWidth;
    engine_.SetMetrics(metrics);
    engine_.hbar.height = extent;
    engine_.vbar.width = extent;
}

void LumivexCtl::raiseEvent(component::DispId id, QVariantList& arguments) {
    // Without a receiver the event is dropped and the arguments stay as they were.
    if (!events_) return;
    // A copy: the host may release the control while it handles the event.
    const EventReceiver receiver = events_;
    // Counts nested events: one raised from inside a handler takes it to 2.
    ++raising_;
    receiver(id, arguments);
    --raising_;
}

void LumivexCtl::raiseEvent(component::DispId id) {
    QVariantList none;
    raiseEvent(id, none);
}

void LumivexCtl::notify(const char* property) {
    if (site_) site_->OnPropertyChanged(QString::fromLatin1(property));
}

// ---- Life cycle ------------------------------------------------------------

void LumivexCtl::enableHoverTimer() {
    // Design mode needs a site that says so; a control without a site counts as running.
    if (site_ && !site_->UserMode()) {
        timToolbar->stop();
        return;
    }
    timToolbar->start();
    // The viewport's client area parents the scroll bars; both new and
    // stored controls hook it, so that the bars keep their colours either way.
    scrollFix_.hWndHooked = picMain->Client();
    scrollFix_.HookWindow();
}

void LumivexCtl::InitProperties() { enableHoverTimer(); }

void LumivexCtl::ReadProperties(const component::PropertyBag& bag) {
    enableHoverTimer();
    const auto read = [&](int index) {
        // The indexes used below are positions in kPersistedProperties, so reordering that table
        // means renumbering these reads and the values in WriteProperties.
        const PersistedProperty& p = kPersistedProperties[index];
        return ReadProperty(bag, QString::fromLatin1(p.name), p.defaultValue());
    };
    // Each property on its own: one that cannot be read keeps its value.
    const auto step = [](auto&& apply) {
        // Only ControlError is swallowed; any other exception ends the whole read.
        try {
            apply();
        } catch (const ControlError&) {
        }
    };
    step([&] { picView->Surface().SetAutoRedraw(convert::ToBoolean(read(0))); });
    step([&] {
        // ShownColour throws before colourView runs, so a bad stored colour leaves both the old
        // value and the drawing alone.
        const ColourValue colour = convert::ToColour(read(1));
        colourView(colour, ShownColour(colour));
    });
    // The base class call applies the state without the notification SetEnabled would send; the
    // pointer below likewise bypasses its setter.
    step([&] { QWidget::setEnabled(convert::ToBoolean(read(2))); });
    step([&] { applyMousePointer(convert::ToInteger(read(3))); });
    step([&] { SetAllowZoomIn(convert::ToBoolean(read(4))); });
    step([&] { SetAllowZoomOut(convert::ToBoolean(read(5))); });
    step([&] { SetUseQuickBar(convert::ToBoolean(read(6))); });
    step([&] { SetPanActive(convert::ToBoolean(read(7))); });
}

void LumivexCtl::WriteProperties(component::PropertyBag& bag) const {
    // Same order as the table, one value per entry: the loop runs to the table's size, so an entry
    // added there without a value here would read past this array.
    const QVariant values[] = {AutoRedraw(), backColor_, Enabled(),      mousePointer_,
                               m_AllowZoomIn, m_AllowZoomOut, m_UseQuickBar, m_PanActive};
    for (std::size_t i = 0; i < kPersistedProperties.size(); ++i) {
        const PersistedProperty& p = kPersistedProperties[i];
        WriteProperty(bag, QString::fromLatin1(p.name), values[i], p.defaultValue());
    }
}

void LumivexCtl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The viewport takes its new size before the layout inside it is worked out, and Resize is
    // raised last so that the host's handler finds both done.
    picMain->Place(rect());
    picMain_Resize();
    picTemp->raise();
    raiseEvent(event::Resize);
}

void LumivexCtl::keyPressEvent(QKeyEvent* event) {
    // Arrow keys that reach the control itself hand the focus to a bar
    // whose view is scrolled away from its start.
    const int key = KeyCodeOf(event->key());
    // Left and right look only at the horizontal bar, up and down only at the vertical one; with
    // the bar at 0 the focus stays put.
    if ((key == vbKeyRight || key == vbKeyLeft) && engine_.hbar.value != 0)
        hscPicture->setFocus(Qt::OtherFocusReason);
    else if ((key == vbKeyUp || key == vbKeyDown) && engine_.vbar.value != 0)
        vscPicture->setFocus(Qt::OtherFocusReason);
    // Accepted whatever the key, so that it does not travel on to the parent widget.
    event->accept();
}

// ---- Properties ------------------------------------------------------------

void LumivexCtl::SetAllowZoomOut(bool value) {
    m_AllowZoomOut = value;
    notify("AllowZoomOut");
}

void LumivexCtl::SetAllowZoomIn(bool value) {
    m_AllowZoomIn = value;
    notify("AllowZoomIn");
}

bool LumivexCtl::AutoRedraw() const { return picView->Surface().AutoRedraw(); }

void LumivexCtl::SetAutoRedraw(bool value) {
    picView->Surface().SetAutoRedraw(value);
    picView->Changed();
    notify("AutoRedraw");
}

void LumivexCtl::SetBackColor(ColourValue value) {
    // Checked first, so that a bad colour throws with none of the three parts recoloured.
    const QColor colour = ShownColour(value);
    // Viewport, corner box and view.
    picMain->SetBackColour(colour);
    FillWith(picTemp, colour);
    colourView(value, colour);
    notify("BackColor");
}

void LumivexCtl::colourView(ColourValue value, const QColor& colour) {
    // The view's new back colour clears what was drawn on it, as a new
    // background does.
    backColor_ = value;
    picView->Surface().SetBackColour(colour);
    picView->Surface().Cls();
    picView->Changed();
}

// Reads the control's own setting: unlike isEnabled(), it stays true when only a parent is
// disabled.
bool LumivexCtl::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void LumivexCtl::SetEnabled(bool value) {
    QWidget::setEnabled(value);
    notify("Enabled");
}

QPaintDevice* LumivexCtl::hDC() { return picView->Surface().Device(); }

QImage LumivexCtl::Image() const { return picView->Surface().Image(); }

void LumivexCtl::SetMousePointer(int value) {
    applyMousePointer(value);
    notify("MousePointer");
}

// An unknown pointer number throws before the stored value or the cursor changes.
void LumivexCtl::applyMousePointer(int value) {
    const auto shape = PointerShape(value);
    if (!shape) throw InvalidPropertyValue();
    mousePointer_ = value;
    setCursor(*shape);
}

// The view carries its own cursor, so the shape applyMousePointer sets on the control does not
// replace the pan arrow.
void LumivexCtl::SetPanActive(bool value) {
    m_PanActive = value;
    notify("PanActive");
    if (m_PanActive)
        picView->setCursor(PanCursor());
    else
        picView->setCursor(Qt::ArrowCursor);
}

void LumivexCtl::SetUseQuickBar(bool value) {
    m_UseQuickBar = value;
    notify("UseQuickBar");
}

void LumivexCtl::SetZoom(double value) {
    // Stored before ApplyZoom, and the event comes last, so a handler runs with the new zoom in
    // place.
    m_Zoom = value;
    ApplyZoom();
    // In the default rounding mode halves go to the even number: 62.5 is reported as 62 and 63.5
    // as 64.
    const double percent = std::nearbyint(value);
    // The range is tested before the cast, which would be undefined outside int; the negated form
    // also catches NaN, for which both comparisons are false.
    if (!(percent >= -2147483648.0 && percent <= 2147483647.0)) throw Overflow();
    QVariantList arguments{static_cast<int>(percent)};
    raiseEvent(event::ZoomChanged, arguments);
}

}  // namespace lumivex
