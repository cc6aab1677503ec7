/*
 * Follows a balloon tip through its life on a tool: shown after a delay or on demand, hidden by
 * time, click or leaving, rebuilt, and gone with its tool. A test stores settings, calls
 * CreateToolTip to build the window, then moves a simulated pointer through Tool while WaitUntil
 * runs the event loop so that timers can fire. Some settings reach an existing tip at once, others
 * wait for the next creation. The placement test at the end needs no window: it checks the
 * geometry from PlaceBalloon as plain numbers.
 */
#include "platform/tooltip/BalloonPlacement.h"
#include "platform/tooltip/CBalloonToolTip.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the event loop until `done` holds or `timeoutMs` has passed.
template <typename Condition>
bool WaitUntil(Condition done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns at once. A test
    // expecting false spends the whole timeout, which is what shows that nothing happened in that
    // time.
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Notes the moments a window is shown and hidden.
class ShowClock : public QObject {
public:
    // The clock starts here, so the object must be made after CreateToolTip, which supplies the
    // window, and before the pointer enters the tool. Only then is shownAt at least the delay.
    explicit ShowClock(QWidget* watched) { watched->installEventFilter(this); clock.start(); }
    QElapsedTimer clock;
    // -1 means not seen yet; a later show or hide overwrites the earlier time.
    qint64 shownAt = -1, hiddenAt = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) shownAt = clock.elapsed();
        if (event->type() == QEvent::Hide) hiddenAt = clock.elapsed();
        // False passes the event on, so the watched window behaves as if nobody looked.
        return false;
    }
};

struct Tool {
    QWidget window;
    QWidget* box = new QWidget(&window);
    Tool() {
        window.setGeometry(100, 200, 400, 300);
        box->setGeometry(40, 50, 160, 24);
        window.show();
        // Lets the window appear and take its position before any mouse event or screen coordinate
        // is used.
        QApplication::processEvents();
    }
    // The pointer comes onto the tool, and goes off it onto the window.
    void Enter() { testing_support::MouseMove(*box, {5, 5}); }
    // The box covers x from 40 to 199 and y from 50 to 73 of the window, so (300,250) is well off
    // it.
    void Leave() { testing_support::MouseMove(window, {300, 250}); }
};

}  // namespace

TEST(BalloonToolTip, StartsWithItsDefaultsAndNoWindow) {
    CBalloonToolTip tip;
    EXPECT_EQ(tip.DelayTime(), 500);
    EXPECT_EQ(tip.VisibleTime(), 5000);
    EXPECT_FALSE(tip.PopupOnDemand());
    EXPECT_EQ(tip.Style(), 0);
    EXPECT_EQ(tip.TipWindow(), nullptr);
    tip.SetTitle("Info...");  // only stored while there is no tip
    tip.Show(nullptr, 0, 0);
    EXPECT_EQ(tip.TipWindow(), nullptr);
}

TEST(BalloonToolTip, ShowsAfterItsDelayAndHidesAfterItsVisibleTime) {
    Tool tool;
    CBalloonToolTip tip;
    tip.SetStyle(kTipStyleBalloon);
    tip.SetIcon(kTipIconInfo);
    tip.SetTitle("Info...");
    tip.SetTipText("Enter Password to Proceed or, Esc to Return Back");
    tip.SetDelayTime(150);
    tip.SetVisibleTime(400);
    tip.CreateToolTip(tool.box);
    ASSERT_NE(tip.TipWindow(), nullptr);
    ShowClock clock(tip.TipWindow());

    tool.Enter();
    EXPECT_FALSE(tip.TipShown());
    ASSERT_TRUE(WaitUntil([&] { return tip.TipShown(); }, 3000));
    // Only lower bounds are checked: a busy machine may show or hide the tip late, but never
    // early.
    EXPECT_GE(clock.shownAt, 150);
    ASSERT_TRUE(WaitUntil([&] { return !tip.TipShown(); }, 3000));
    EXPECT_GE(clock.hiddenAt - clock.shownAt, 400);

    // Timed out, it stays down while the pointer stays on the tool...
    tool.Enter();
    // 450 ms is three times the delay, long enough for a tip wrongly started again to appear.
    EXPECT_FALSE(WaitUntil([&] { return tip.TipShown(); }, 450));
    // ...and comes back after the pointer has left and come in again.
    tool.Leave();
    tool.Enter();
    EXPECT_TRUE(WaitUntil([&] { return tip.TipShown(); }, 3000));
}

TEST(BalloonToolTip, LeavingOrClickingTheToolCancelsTheTip) {
    Tool tool;
    CBalloonToolTip tip;
    tip.SetTipText("Wrong Password");
    tip.SetDelayTime(100);
    tip.CreateToolTip(tool.box);

    tool.Enter();
    tool.Leave();
    EXPECT_FALSE(WaitUntil([&] { return tip.TipShown(); }, 300)) << "left before the delay: no tip";

    tool.Enter();
    ASSERT_TRUE(WaitUntil([&] { return tip.TipShown(); }, 3000));
    testing_support::ClickWithMouse(*tool.box, {5, 5});
    // Checked without running the event loop any further: the click itself has to put the tip
    // away.
    EXPECT_FALSE(tip.TipShown());
}

TEST(BalloonToolTip, OnDemandTipShowsAtOnceAtThePointGiven) {
    Tool tool;
    tool.window.setGeometry(100, 200, 400, 300);
    QApplication::processEvents();
    // The screen positions below are worked out from this corner, so the test stops if the window
    // was placed elsewhere.
    ASSERT_EQ(tool.window.mapToGlobal(QPoint(0, 0)), QPoint(100, 200));

    CBalloonToolTip tip;
    tip.SetTipText("Drag the Graph and paste anywhere on the canvas");
    tip.SetPopupOnDemand(true);
    tip.SetVisibleTime(300);
    tip.CreateToolTip(tool.box);
    tool.Enter();
    // 700 ms is longer than the default delay of 500, which this tip keeps.
    EXPECT_FALSE(WaitUntil([&] { return tip.TipShown(); }, 700)) << "resting on the tool shows no on-demand tip";

    tip.Show(&tool.window, 10, 20);
    EXPECT_TRUE(tip.TipShown());
    // The point is relative to the window given to Show: (100,200) + (10,20) = (110,220).
    EXPECT_EQ(tip.TipWindow()->geometry().topLeft(), QPoint(110, 220)) << "a plain tip's corner on the point";
    EXPECT_TRUE(WaitUntil([&] { return !tip.TipShown(); }, 3000)) << "and gone after its visible time";

    // A balloon points its stem at the point; a click on it puts it away.
    tip.SetStyle(kTipStyleBalloon);
    tip.SetVisibleTime(0);
    // The balloon style only takes effect on a newly created tip, so the tip is built again.
    tip.CreateToolTip(tool.box);
    tip.Show(&tool.window, 10, 20);
    const BalloonShape& shape = tip.TipWindow()->Shape();
    // stemTip is measured from the tip window's own corner; adding that corner gives the screen
    // position.
    EXPECT_EQ(tip.TipWindow()->geometry().topLeft() + shape.stemTip, QPoint(110, 220));
    testing_support::ClickWithMouse(*tip.TipWindow(), {20, 20});
    EXPECT_FALSE(tip.TipShown());
}

TEST(BalloonToolTip, RecreatingLeavesOneWindowWithTheNewSettings) {
    Tool tool;
    CBalloonToolTip tip;
    tip.CreateToolTip(tool.box);
    // A QPointer turns null when its object is deleted, so the check below proves that the old
    // window is destroyed and not merely hidden.
    QPointer<BalloonTipWindow> first = tip.TipWindow();
    tip.SetStyle(kTipStyleBalloon);
    EXPECT_FALSE(tip.TipWindow()->IsBalloon()) << "the style waits for the next creation";
    tip.CreateToolTip(tool.box);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(tip.TipWindow()->IsBalloon());
    EXPECT_EQ(tool.window.findChildren<BalloonTipWindow*>().size(), 1);

    tip.Destroy();
    EXPECT_EQ(tip.TipWindow(), nullptr);
    EXPECT_TRUE(tool.window.findChildren<BalloonTipWindow*>().isEmpty());
}

TEST(BalloonToolTip, TitleAndColoursFollowTheirRules) {
    Tool tool;
    CBalloonToolTip tip;

    // At creation a title line needs a title or an icon; black is "not set".
    tip.SetIcon(kTipIconWarning);
    // Before creation, black leaves the tool tip palette's text colour in use; the same call on an
    // existing tip further down really gives black.
    tip.SetForeColor(0);
    tip.CreateToolTip(tool.box);
    BalloonTipWindow* window = tip.TipWindow();
    EXPECT_EQ(window->ShownIcon(), kTipIconWarning);
    EXPECT_EQ(window->ShownTitle(), "");
    EXPECT_EQ(window->ForeColor(), QToolTip::palette().color(QPalette::ToolTipText));

    // Afterwards title and icon change the tip only when both are set.
    tip.SetIcon(kTipIconNone);
    EXPECT_EQ(window->ShownIcon(), kTipIconWarning);
    tip.SetTitle("Warning.");
    EXPECT_EQ(window->ShownTitle(), "");
    // The title stored one step earlier reaches the window only now, together with the icon.
    tip.SetIcon(kTipIconError);
    EXPECT_EQ(window->ShownTitle(), "Warning.");
    EXPECT_EQ(window->ShownIcon(), kTipIconError);

    // Colours and text apply at once, black included.
    tip.SetForeColor(0);
    tip.SetBackColor(0x54CAF1);
    tip.SetTipText("Wrong Password");
    EXPECT_EQ(window->ForeColor(), QColor(0, 0, 0));
    // The number holds blue in its high byte and red in its low one: 0x54CAF1 is red 0xF1, green
    // 0xCA, blue 0x54.
    EXPECT_EQ(window->BackColor(), QColor(0xF1, 0xCA, 0x54));
    EXPECT_EQ(window->Text(), "Wrong Password");
}

TEST(BalloonToolTip, GoesWithItsTool) {
    Tool tool;
    CBalloonToolTip tip;
    tip.SetPopupOnDemand(true);
    tip.CreateToolTip(tool.box);
    tip.Show(tool.box, 0, 0);
    // The tool goes while its tip is on show; the tip object outlives it and must report no window
    // instead of keeping a dangling one.
    delete tool.box;
    QApplication::processEvents();
    EXPECT_EQ(tip.TipWindow(), nullptr);
    EXPECT_FALSE(tip.TipShown());
    tip.Show(&tool.window, 0, 0);  // nothing to show, nothing breaks
}

TEST(BalloonPlacement, KeepsTheBodyOnScreenAndTheStemOnTheAnchor) {
    const QRect screen(0, 0, 800, 600);
    const QSize body(200, 60);
    struct Case {
        const char* name;
        QPoint anchor;
        bool centred;
        StemEdge edge;
        QRect bodyOnScreen;
    };
    // The stem takes 14 pixels: below an anchor at y = 100 the body starts at 114. At y = 580 it
    // would end at 580 + 14 + 60 = 654, past 600, so it goes above, to 580 - 14 - 60 = 506.
    // Sideways it starts 20 left of the anchor, or half its width when centred, and is then kept
    // on screen: at x = 790 it ends at 800 and so starts at 600; centred on 5 it would start at
    // -95 and is moved to 0.
    const Case cases[] = {
        {"below, starting left of the anchor", {100, 100}, false, StemEdge::Top, {80, 114, 200, 60}},
        {"centred below", {400, 100}, true, StemEdge::Top, {300, 114, 200, 60}},
        {"above at the screen's foot", {100, 580}, false, StemEdge::Bottom, {80, 506, 200, 60}},
        {"hanging left at the right edge", {790, 100}, false, StemEdge::Top, {600, 114, 200, 60}},
        {"pushed right at the left edge", {5, 100}, true, StemEdge::Top, {0, 114, 200, 60}},
    };
    for (const Case& c : cases) {
        const BalloonShape shape = PlaceBalloon(body, c.anchor, screen, true, c.centred);
        EXPECT_EQ(shape.edge, c.edge) << c.name;
        // The body is given relative to the tip window, so it is shifted by the window's corner
        // before comparing.
        EXPECT_EQ(shape.body.translated(shape.window.topLeft()), c.bodyOnScreen) << c.name;
        EXPECT_EQ(shape.window.topLeft() + shape.stemTip, c.anchor) << c.name;
        // The foot of the stem must stay clear of the rounded corners at both ends, also when the
        // body was pushed sideways.
        EXPECT_GE(shape.stemLeft, int(kBalloonRadius)) << c.name;
        EXPECT_LE(shape.stemRight, body.width() - int(kBalloonRadius)) << c.name;
    }
    // Without a balloon there is no stem: the window is just the body, with its corner on the
    // anchor.
    const BalloonShape box = PlaceBalloon(body, {100, 100}, screen, false, false);
    EXPECT_EQ(box.window, QRect(100, 100, 200, 60));
    EXPECT_EQ(box.edge, StemEdge::None);
}
