#include "picturecontrol/ControlHost.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace control_testing;
using namespace component;

namespace {

// The pointer's and the keyboard's input, entering where a user's does.
void Press(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    testing_support::MousePress(*w, at, button, modifiers);
}
void Release(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    testing_support::MouseRelease(*w, at, button);
}
// The pointer moved, with whatever buttons are held down.
void Move(QWidget* w, QPoint at) { testing_support::MouseMove(*w, at); }
void Wheel(QWidget* w, QPoint at, int notches, Qt::KeyboardModifiers m = Qt::NoModifier) {
    testing_support::TurnWheel(*w, at, notches, m);
}

// A shown host whose control holds a picture of the given size at zoom 100.
class Events : public ::testing::Test {
protected:
    void Open(QSize picture, const PropertyBag& stored = {}) {
        host = std::make_unique<Host>();
        ASSERT_TRUE(host->control);
        host->control->Load(stored);
        host->Show();
        ASSERT_EQ(host->control->Set(member::Picture, TestPicture(picture)), S_OK);
        view = host->View();
        host->events.clear();
    }
    // What the host heard, but for the moves and repaints that come with
    // real input (the pointer moves to where it is pressed).
    std::vector<RecordedEvent> Heard() const {
        std::vector<RecordedEvent> heard;
        for (const RecordedEvent& e : host->events)
            if (e.id != event::MouseMove && e.id != event::Paint) heard.push_back(e);
        return heard;
    }
    std::vector<DispId> Ids() const {
        std::vector<DispId> ids;
        for (const RecordedEvent& e : Heard()) ids.push_back(e.id);
        return ids;
    }
    // The view's point under the viewport's middle: the view may stand
    // partly out of sight, where no pointer reaches it.
    QPoint MiddleOfView() const { return view->mapFrom(view->parentWidget(), view->parentWidget()->rect().center()); }

    std::unique_ptr<Host> host;
    QWidget* view = nullptr;
};


}  // namespace

TEST_F(Events, ClicksKeysAndMiceOfTheViewReachTheHost) {
    Open({100, 80});
    // A double click: a click, then the second press, which is the double
    // click itself (no MouseDown, no second Click).
    testing_support::DoubleClickWithMouse(*view, {10, 12});
    EXPECT_EQ(Ids(), (std::vector<DispId>{event::MouseDown, event::MouseUp, event::Click, event::DblClick,
                                          event::MouseUp}));
    EXPECT_EQ(Heard()[0].arguments, (QVariantList{1, 0, 10.0f, 12.0f}));

    host->events.clear();
    Press(view, {3, 4}, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
    Release(view, {3, 4}, Qt::RightButton);
    EXPECT_EQ(Ids(), (std::vector<DispId>{event::MouseDown, event::MouseUp})) << "no Click for the right button";
    EXPECT_EQ(Heard()[0].arguments, (QVariantList{2, 5, 3.0f, 4.0f}));

    host->events.clear();
    testing_support::TypeKey(*view, Qt::Key_A);
    testing_support::TypeKey(*view, Qt::Key_Left, Qt::ControlModifier);  // Ctrl down, Left, then both up
    EXPECT_EQ(Ids(), (std::vector<DispId>{event::KeyDown, event::KeyPress, event::KeyUp, event::KeyDown,
                                          event::KeyDown, event::KeyUp, event::KeyUp}));
    EXPECT_EQ(Heard()[0].arguments, (QVariantList{65, 0}));
    EXPECT_EQ(Heard()[1].arguments, QVariantList{97});
    EXPECT_EQ(Heard()[3].arguments, (QVariantList{17, 2}));
    EXPECT_EQ(Heard()[4].arguments, (QVariantList{37, 2}));

    // Repaints are reported only while the view does not keep its drawing.
    host->events.clear();
    view->grab();
    EXPECT_EQ(host->Count(event::Paint), 0);
    ASSERT_EQ(host->control->Let(member::AutoRedraw, false), S_OK);
    view->grab();
    EXPECT_EQ(host->Count(event::Paint), 1);

    // A double click on the viewport's empty area around the small picture.
    host->events.clear();
    QWidget* client = view->parentWidget();
    testing_support::DoubleClickWithMouse(*client, {2, 2});
    EXPECT_EQ(Ids(), std::vector<DispId>{event::DblClick});
}

// Every move over the view reaches the host, a button held or not.
TEST_F(Events, EveryMoveOverTheViewIsReported) {
    Open({100, 80});
    Move(view, {30, 20});
    Press(view, {30, 20}, Qt::RightButton);
    Move(view, {31, 22});
    Release(view, {31, 22}, Qt::RightButton);
    std::vector<DispId> ids;
    for (const RecordedEvent& e : host->events) ids.push_back(e.id);
    ASSERT_EQ(ids, (std::vector<DispId>{event::MouseMove, event::MouseDown, event::MouseMove, event::MouseUp}));
    EXPECT_EQ(host->events[0].arguments, (QVariantList{0, 0, 30.0f, 20.0f}));
    EXPECT_EQ(host->events[2].arguments, (QVariantList{2, 0, 31.0f, 22.0f}));
}

// The wheel scrolls a picture larger than the viewport: down, across with
// Shift, and no further than its ends.
TEST_F(Events, TheWheelScrollsThePicture) {
    Open({900, 700});
    QScrollBar* h = host->Bar(Qt::Horizontal);
    QScrollBar* v = host->Bar(Qt::Vertical);
    ASSERT_TRUE(h->isVisible() && v->isVisible());
    const QPoint start = view->pos();
    Wheel(view, MiddleOfView(), -1);  // one notch down: more of the lower part
    EXPECT_EQ(view->pos(), start - QPoint(0, 40));
    Wheel(view, MiddleOfView(), -1, Qt::ShiftModifier);  // across
    EXPECT_EQ(view->pos(), start - QPoint(40, 40));
    Wheel(view, MiddleOfView(), 100);
    EXPECT_EQ(view->y(), 0) << "the top of the picture, no further";
}

TEST_F(Events, MouseCoordinatesAreViewPixelsWhereverTheViewIsScrolled) {
    Open({900, 700});
    QWidget* viewport = view->parentWidget();
    const QPoint spot = viewport->rect().center();
    const auto pressAtSpot = [&] {
        const QPoint onView = view->mapFrom(viewport, spot);
        host->events.clear();
        Press(view, onView);
        Release(view, onView);
        ASSERT_FALSE(Heard().empty());
        EXPECT_EQ(Heard().front().arguments, (QVariantList{1, 0, float(onView.x()), float(onView.y())}));
    };
    pressAtSpot();
    host->Bar(Qt::Horizontal)->setValue(0);
    host->Bar(Qt::Vertical)->setValue(0);
    pressAtSpot();  // the same place on the screen, another place on the picture
}

TEST_F(Events, DraggingWithPanModeMovesTheViewOppositeToTheBarsThumb) {
    Open({900, 100}, {{"PanActive", true}});
    QScrollBar* h = host->Bar(Qt::Horizontal);
    ASSERT_TRUE(h->isVisible());
    ASSERT_FALSE(host->Bar(Qt::Vertical)->isVisible());
    const QPoint start = view->pos();
    const int thumb = h->value();

    // Pointed at through the viewport: the view moves under the pointer.
    QWidget* viewport = view->parentWidget();
    const QPoint grip = viewport->rect().center();
    Press(viewport, grip);
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor) << "the smaller four-way arrow";
    Move(viewport, grip + QPoint(10, -10));  // 10 right, 10 up: only the horizontal bar moves
    EXPECT_EQ(h->value(), thumb + 10);
    EXPECT_EQ(view->pos(), start - QPoint(10, 0));
    // The pan measures against the viewport, not the view that moved: 10
    // more on the screen is 10 more, not 20.
    Move(viewport, grip + QPoint(20, -10));
    EXPECT_EQ(h->value(), thumb + 20);
    EXPECT_EQ(view->pos(), start - QPoint(20, 0));
    Release(viewport, grip + QPoint(20, -10));
    Move(viewport, grip + QPoint(100, -10));
    EXPECT_EQ(view->pos(), start - QPoint(20, 0)) << "the drag ended with the release";
    EXPECT_EQ(Ids().front(), event::MouseDown) << "the host hears the press before the drag starts";
}

TEST_F(Events, NoPanWithoutTheLeftButtonAloneOrWithoutABarOrWhenTheHostSaysOtherwise) {
    struct Case {
        const char* what;
        QSize picture;
        Qt::MouseButton button;
        int buttonFromHost;  // 0: the host leaves the argument alone
    } cases[] = {
        {"right button", {900, 100}, Qt::RightButton, 0},
        {"picture fits", {100, 100}, Qt::LeftButton, 0},
        {"host turned it into the right button", {900, 100}, Qt::LeftButton, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.picture, {{"PanActive", true}});
        host->handler = [&](DispId id, QVariantList& arguments) {
            if (id == event::MouseDown && c.buttonFromHost) arguments[0] = c.buttonFromHost;
        };
        const QPoint start = view->pos();
        QWidget* viewport = view->parentWidget();
        const QPoint grip = viewport->rect().center();
        Press(viewport, grip, c.button);
        Move(viewport, grip + QPoint(30, 0));
        EXPECT_EQ(view->pos(), start);
        Release(viewport, grip + QPoint(30, 0), c.button);
        host->handler = nullptr;
    }
}

TEST_F(Events, TheHorizontalThumbReportsScrollingAndTheViewFollowsOnRelease) {
    Open({900, 700});
    QScrollBar* h = host->Bar(Qt::Horizontal);
    QScrollBar* v = host->Bar(Qt::Vertical);
    const QPoint start = view->pos();
    h->setSliderDown(true);
    h->setSliderPosition(h->value() + 30);
    EXPECT_EQ(host->Count(event::Scroll), 1);
    EXPECT_EQ(view->pos(), start) << "the view stays while the thumb is dragged";
    h->setSliderDown(false);
    EXPECT_EQ(view->pos(), start - QPoint(30, 0));

    v->setSliderDown(true);
    v->setSliderPosition(v->value() + 30);
    v->setSliderDown(false);
    EXPECT_EQ(host->Count(event::Scroll), 1) << "the vertical bar raises nothing";
    EXPECT_EQ(view->pos(), start - QPoint(30, 30));
}

TEST_F(Events, ResizingRaisesResizeAndRecentresTheView) {
    Open({900, 100});
    host->Bar(Qt::Horizontal)->setValue(0);
    host->widget()->resize(500, 300);
    EXPECT_EQ(host->Count(event::Resize), 1);
    const QScrollBar* h = host->Bar(Qt::Horizontal);
    EXPECT_EQ(h->value(), -int(std::nearbyint(-h->maximum() / 2.0)));
    EXPECT_EQ(h->geometry().right() + 1, h->parentWidget()->width()) << "the bar runs along the whole bottom";
}

TEST_F(Events, ArrowKeysOnTheControlHandTheFocusToAScrolledBar) {
    struct Case {
        int key;
        bool hScrolled, vScrolled;
        Qt::Orientation focused;  // Qt::Orientation(0): focus stays
    } cases[] = {
        {Qt::Key_Right, true, false, Qt::Horizontal}, {Qt::Key_Left, true, true, Qt::Horizontal},
        {Qt::Key_Right, false, true, Qt::Orientation(0)}, {Qt::Key_Down, false, true, Qt::Vertical},
        {Qt::Key_Up, false, false, Qt::Orientation(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.hScrolled << c.vScrolled);
        Open({900, 700});
        host->Bar(Qt::Horizontal)->setValue(c.hScrolled ? 5 : 0);
        host->Bar(Qt::Vertical)->setValue(c.vScrolled ? 5 : 0);
        testing_support::TypeKey(*host->widget(), Qt::Key(c.key));
        QWidget* expected = c.focused ? host->Bar(c.focused) : host->widget();
        EXPECT_EQ(host->window.focusWidget(), expected);
        EXPECT_EQ(host->Count(event::KeyDown), 0) << "the control's own keys are not forwarded";
    }
}

TEST_F(Events, TheHoverBarShowsOverThePictureAndOnlyReportsItsClicks) {
    Open({900, 700}, {{"UseQuickBar", true}, {"AllowZoomIn", false}, {"AllowZoomOut", true}});
    QWidget* bar = host->widget()->findChild<QToolButton*>()->parentWidget();
    QToolButton* zoomIn = bar->findChildren<QToolButton*>()[0];
    QToolButton* zoomOut = bar->findChildren<QToolButton*>()[1];
    const auto shown = [&] { return bar->isVisible(); };
    const auto hidden = [&] { return !bar->isVisible(); };
    const QPoint overPicture = host->widget()->mapToGlobal(QPoint(150, 150));
    const QPoint outside = host->window.mapToGlobal(QPoint(-50, -50));

    QCursor::setPos(overPicture);
    EXPECT_TRUE(WaitUntil(shown));
    EXPECT_FALSE(zoomIn->isEnabled());
    EXPECT_TRUE(zoomOut->isEnabled());
    zoomOut->click();
    EXPECT_EQ(host->Count(event::ZoomOutClick), 1);
    EXPECT_EQ(host->Count(event::ZoomInClick), 0);
    EXPECT_EQ(host->control->Get(member::Zoom).toDouble(), 100.0) << "the host decides the zoom";

    QScrollBar* h = host->Bar(Qt::Horizontal);
    QCursor::setPos(h->mapToGlobal(h->rect().center()));
    EXPECT_TRUE(WaitUntil(hidden)) << "over a scroll bar";
    QCursor::setPos(overPicture);
    EXPECT_TRUE(WaitUntil(shown));
    QCursor::setPos(outside);
    EXPECT_TRUE(WaitUntil(hidden)) << "outside the control";

    // Without a picture the bar keeps its state; unloading disables both
    // buttons, and the next tick enables them again from the flags.
    QCursor::setPos(overPicture);
    ASSERT_TRUE(WaitUntil(shown));
    host->control->Call(member::UnloadImage);
    EXPECT_FALSE(zoomOut->isEnabled());
    QCursor::setPos(outside);
    EXPECT_TRUE(WaitUntil([&] { return zoomOut->isEnabled(); }));
    Wait(250);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(Events, InADesignerNothingRunsAndNothingIsHooked) {
    Host designer(QSize(400, 300), false);
    designer.control->Load({{"UseQuickBar", true}});
    designer.Show();
    designer.control->Set(member::Picture, TestPicture({900, 700}));
    QCursor::setPos(designer.widget()->mapToGlobal(QPoint(100, 100)));
    Wait(250);
    EXPECT_FALSE(designer.widget()->findChild<QToolButton*>()->parentWidget()->isVisible());

    // Unhooked, the bars take the colours the host gives the viewport.
    designer.control->Let(member::BackColor, 0x0000FF);
    EXPECT_EQ(designer.Bar(Qt::Horizontal)->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST_F(Events, ScrollBarsKeepTheirOwnColoursWhateverTheHostGivesTheViewport) {
    Open({900, 700});
    const QColor standard = QApplication::palette(host->Bar(Qt::Horizontal)).color(QPalette::Window);
    host->control->Let(member::BackColor, 0x0000FF);
    QPalette hostColours = host->window.palette();
    hostColours.setColor(QPalette::Button, Qt::green);
    host->window.setPalette(hostColours);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_EQ(host->Bar(o)->palette().color(QPalette::Window), standard);
        EXPECT_NE(host->Bar(o)->palette().color(QPalette::Button), QColor(Qt::green));
    }
    // Everything else still reaches the viewport: its double clicks, for one.
    testing_support::DoubleClickWithMouse(*view->parentWidget(), {1, 1});
    EXPECT_EQ(host->Count(event::DblClick), 1);
}

TEST_F(Events, AHostMayLetGoOfTheControlInsideItsEvent) {
    Open({100, 80});
    QPointer<QWidget> widget = host->widget();
    host->handler = [&](DispId id, QVariantList&) {
        if (id == event::MouseDown) host->control.reset();
    };
    // The widget finishes its own handling of the press before it goes (the
    // sanitizer would catch a use after), and goes once the events come round.
    Press(view, {10, 10});
    EXPECT_FALSE(host->control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(widget);
}
