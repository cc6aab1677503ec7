/*
 * Exercises the explorer bar from its model up: keyed lists of bars and items, then the layout
 * computed from them, then the control that owns such a list and turns clicks and keys into
 * BarClick and ItemClick. The control tests change the model through Bars() and read the result
 * back as rectangles, which are also where the simulated clicks go. Panels hosted by items are
 * followed through being taken, hidden, resized, deleted and handed back to their window.
 */
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/explorerbar/ExplorerBarLayout.h"
#include "support/UserInput.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The rectangle is in the coordinates of widget(), the surface inside the control, which is also
// what HeaderRect and ItemRect are used with. An item's rectangle must be taken while its bar is
// open if the click is to land where the link was shown.
void Click(ExplorerBarControl& control, const QRect& where) {
    testing_support::ClickWithMouse(*control.widget(), where.center());
}

// A window with an explorer bar on it, shown (offscreen) so the bar has
// its width, with animation off so states show at once.
struct Host {
    // The window is declared before the control because the control's initialiser takes its
    // address; members are built in declaration order. Host never deletes the control itself,
    // since the window is its parent.
    QWidget window;
    ExplorerBarControl* control = new ExplorerBarControl(&window);
    Host() {
        window.resize(300, 500);
        control->setGeometry(0, 0, 260, 500);
        control->SetAnimated(false);
        window.show();
        // Lets the events posted by showing the window run, so that a test starts from a settled
        // layout.
        QApplication::processEvents();
    }
    ExplorerBars& bars() { return control->Bars(); }
};

}  // namespace

TEST(ExplorerBars, FindsBarsAndItemsByKeyAndPosition) {
    ExplorerBars bars;
    ExplorerBar* type = bars.Add("Graph Type ", "Graph Type");
    ExplorerBar* mode = bars.Add("Graph Mode", "Graph Mode");
    ASSERT_TRUE(type && mode);
    type->Items().Add("1a", "2D Bar");
    type->Items().Add("1b", "2D Line");
    // Two items may both have an empty key: the rule against taken keys does not count them as
    // duplicates, and both are included in the count of 4 below. They can be reached by position
    // only.
    type->Items().Add("", "no key");
    type->Items().Add("", "no key either");

    EXPECT_EQ(bars.Count(), 2);
    EXPECT_EQ(bars.Item(1), type);
    EXPECT_EQ(bars.Item("Graph Mode"), mode);
    EXPECT_EQ(bars.Item("Graph Type"), nullptr) << "keys are matched exactly, trailing blank included";
    // Positions run from 1 to Count(), so with two bars both 3 and 0 are outside and give null
    // instead of wrapping round or failing.
    EXPECT_EQ(bars.Item(3), nullptr);
    EXPECT_EQ(bars.Item(0), nullptr);
    EXPECT_EQ(mode->Index(), 2);

    EXPECT_EQ(type->Items().Count(), 4);
    EXPECT_EQ(type->Items().Item("1b")->Text(), "2D Line");
    EXPECT_EQ(type->Items().Item(2)->Key(), "1b");
    EXPECT_EQ(type->Items().Item(2)->Index(), 2);
    EXPECT_EQ(&type->Items().Item(1)->Bar(), type);
    EXPECT_EQ(type->Items().Item(""), nullptr) << "an empty key finds nothing";

    type->Items().Remove("1a");
    EXPECT_EQ(type->Items().Item(1)->Key(), "1b") << "positions close up after a removal";
    // Bars are removed here by position, items above by key. The pointer type is not used after
    // this line, while mode stays valid and its Index() drops from 2 to 1.
    bars.Remove(1);
    EXPECT_EQ(bars.Item(1), mode);
    EXPECT_EQ(mode->Index(), 1);
}

TEST(ExplorerBars, RefusesATakenKeyAndKeepsTheFirst) {
    ExplorerBars bars;
    ExplorerBar* first = bars.Add("Size", "Chart Size");
    // A refused Add returns null, so a caller that chains onto its result must be sure the key is
    // free. The existing bar keeps its place.
    EXPECT_EQ(bars.Add("Size", "Canvas Size"), nullptr);
    EXPECT_EQ(bars.Count(), 1);
    EXPECT_EQ(bars.Item("Size"), first);

    first->Items().Add("Sales1", "Sales");
    EXPECT_EQ(first->Items().Add("Sales1", "Sales again"), nullptr);
    EXPECT_EQ(first->Items().Count(), 1);
}

TEST(ExplorerBars, NewBarIsOpenAndStateTakesOneAndZero) {
    ExplorerBars bars;
    ExplorerBar* bar = bars.Add("Font", "Fonts ");
    EXPECT_EQ(bar->State(), kBarExpanded);
    bar->SetState(kBarCollapsed);
    EXPECT_FALSE(bar->Expanded());
    // The literals 0 and 1 are checked beside the named constants because callers may store or
    // pass the plain numbers.
    EXPECT_EQ(bar->State(), 0);
    bar->SetState(1);
    EXPECT_EQ(bar->State(), 1);
}

TEST(ExplorerBarLayout, HitsHeadersAndOnlyTheShownPartOfABody) {
    ExplorerBars bars;
    ExplorerBar* links = bars.Add("a", "Links");
    links->Items().Add("x", "first");
    links->Items().Add("y", "second");
    ExplorerBar* closed = bars.Add("b", "Closed");
    closed->Items().Add("z", "hidden");
    closed->SetExpanded(false);

    const ExplorerBarMetrics m;
    // The first callback gives the share of a bar's body that is open, from 0.0 to 1.0, and the
    // second a height for an item, 0 here as no panels are hosted. Passing them in lets the layout
    // be tested without a widget or a running animation.
    const auto layout = ExplorerBarLayout::Compute(
        bars, 200, m, [](const ExplorerBar& bar) { return bar.Expanded() ? 1.0 : 0.0; },
        [](const ExplorerBarItem&) { return 0; });
    const ExplorerBarPlace& first = layout.Places()[0];
    const ExplorerBarPlace& second = layout.Places()[1];

    // A hit is a pair of positions counted from 1, bar then item, with item 0 meaning the header.
    // Places() and its items are indexed from 0, so items[1] answers as item 2.
    EXPECT_EQ(layout.HitTest(first.header.center()), (ExplorerBarHit{1, 0}));
    EXPECT_EQ(layout.HitTest(first.items[1].center()), (ExplorerBarHit{1, 2}));
    EXPECT_EQ(layout.HitTest(second.header.center()), (ExplorerBarHit{2, 0}));
    EXPECT_FALSE(layout.HitTest(second.items[0].center())) << "a closed bar's items are not there";
    // QRect::bottom() is the last row inside the rectangle, so the + 1 steps to the first row
    // below it before the spacing is added.
    EXPECT_EQ(second.header.top(), first.body.bottom() + 1 + m.spacing);
    EXPECT_EQ(layout.Height(), second.header.bottom() + 1 + m.margin);

    // Half open: the items below the shown part are not hit.
    const auto half = ExplorerBarLayout::Compute(
        bars, 200, m, [](const ExplorerBar&) { return 0.5; }, [](const ExplorerBarItem&) { return 0; });
    const ExplorerBarPlace& halfFirst = half.Places()[0];
    // The shown height rounds a half pixel up: a body of 45 shows 23 rows, one of 44 shows 22.
    EXPECT_EQ(halfFirst.shownBody.height(), (halfFirst.body.height() + 1) / 2);
    EXPECT_FALSE(half.HitTest(halfFirst.items[1].center()));
}

TEST(ExplorerBarControl, HeaderClickTogglesTheBarBeforeTheEvent) {
    Host host;
    ExplorerBar* eraser = host.bars().Add("ERASER", "Choose Eraser");
    ExplorerBar* pen = host.bars().Add("Pen", "Pen Size");
    // Starting closed makes the pen's first click an opening one, so both directions are covered:
    // the eraser goes 1 to 0 to 1 and the pen 0 to 1.
    pen->SetExpanded(false);
    QApplication::processEvents();

    std::vector<std::pair<QString, int>> events;  // key and state as the handler saw them
    host.control->BarClick = [&](ExplorerBar& bar) { events.emplace_back(bar.Key(), bar.State()); };

    Click(*host.control, host.control->HeaderRect(*eraser));
    Click(*host.control, host.control->HeaderRect(*pen));
    Click(*host.control, host.control->HeaderRect(*eraser));
    const std::vector<std::pair<QString, int>> expected{{"ERASER", 0}, {"Pen", 1}, {"ERASER", 1}};
    EXPECT_EQ(events, expected);

    // A handler that sets the state itself has the last word.
    host.control->BarClick = [&](ExplorerBar& bar) { bar.SetState(kBarExpanded); };
    // The eraser is open again by now, so the click first closes it and the handler then opens it.
    // The check would fail if the control toggled after calling the handler.
    Click(*host.control, host.control->HeaderRect(*eraser));
    EXPECT_TRUE(eraser->Expanded());
}

TEST(ExplorerBarControl, LinkClickRaisesItemClickAndHostedPanelsDoNot) {
    Host host;
    ExplorerBar* recent = host.bars().Add("Existing", "Existing Projects");
    recent->Items().Add("Sales2", "Sales")->SetToolTipText("/p/sales.ztv");
    recent->Items().Add("L-0001", "Browse More.....");
    auto* panel = new QWidget(&host.window);
    panel->resize(150, 60);
    ExplorerBar* size = host.bars().Add("Size", "Chart Size");
    size->Items().Add("Size", QString(), ExplorerItemKind::Control)->SetControl(panel);
    QApplication::processEvents();

    QStringList clicked;
    host.control->ItemClick = [&](ExplorerBarItem& item) { clicked << item.Key() + "|" + item.Text(); };
    // The second link is clicked before the first so that the recorded order proves each click
    // found its own item. The third click falls on the hosted panel and must add nothing to the
    // list.
    Click(*host.control, host.control->ItemRect(*recent->Items().Item(2)));
    Click(*host.control, host.control->ItemRect(*recent->Items().Item("Sales2")));
    Click(*host.control, host.control->ItemRect(*size->Items().Item(1)));
    EXPECT_EQ(clicked, (QStringList{"L-0001|Browse More.....", "Sales2|Sales"}));

    // A closed bar's links take no clicks.
    const QRect link = host.control->ItemRect(*recent->Items().Item(1));
    // The link's rectangle was read while the bar was open, so the click below goes to the spot
    // the link used to fill.
    recent->SetExpanded(false);
    Click(*host.control, link);
    EXPECT_EQ(clicked.size(), 2);
}

TEST(ExplorerBarControl, HostsAPanelWhileItsBarIsOpenAndGivesItBack) {
    Host host;
    auto* panel = new QWidget(&host.window);
    panel->resize(120, 80);
    panel->hide();  // panels often wait hidden on the window until a bar takes them
    ExplorerBar* bar = host.bars().Add("Legend", "Legend");
    ExplorerBarItem* item = bar->Items().Add("Legend", QString(), ExplorerItemKind::Control);
    item->SetControl(panel);
    QApplication::processEvents();

    EXPECT_EQ(item->Control(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(host.control->isAncestorOf(panel));
    const QRect place = host.control->ItemRect(*item);
    EXPECT_EQ(panel->height(), 80) << "the panel keeps its height";
    EXPECT_EQ(place.height(), 80);
    // The outline takes one pixel on each side, hence the width less 2 here and the offset of 1 in
    // x, but none in y, on the next check.
    EXPECT_EQ(panel->width(), place.width() - 2) << "and takes the bar's width inside its outline";
    EXPECT_EQ(panel->mapTo(host.control->widget(), QPoint(0, 0)), place.topLeft() + QPoint(1, 0));

    // No events are processed between these changes and the checks, so with animation off the
    // panel must be hidden and shown within SetExpanded itself.
    bar->SetExpanded(false);
    EXPECT_FALSE(panel->isVisible());
    bar->SetExpanded(true);
    EXPECT_TRUE(panel->isVisible());

    // A panel that grows pushes the bars below it down.
    ExplorerBar* below = host.bars().Add("After", "After");
    const int before = host.control->HeaderRect(*below).top();
    panel->resize(panel->width(), 120);
    // The panel grows from 80 to 120, so the header moves by exactly 40. It is read straight after
    // the resize, so HeaderRect has to reflect the new height without waiting for an event.
    EXPECT_EQ(host.control->HeaderRect(*below).top(), before + 40);

    // Removing the item ends the hosting: the panel returns to the window it was a child of before
    // SetControl, and hidden, so it does not appear loose on top of the window.
    bar->Items().Clear();
    EXPECT_EQ(panel->parentWidget(), &host.window);
    EXPECT_FALSE(panel->isVisible());
}

TEST(ExplorerBarControl, SurvivesAPanelDeletedByItsWindowAndABarClickThatRebuilds) {
    Host host;
    auto* panel = new QWidget(&host.window);
    panel->resize(100, 50);
    ExplorerBar* bar = host.bars().Add("Color", "Color");
    bar->Items().Add("Color", QString(), ExplorerItemKind::Control)->SetControl(panel);
    // The item must notice the deletion and drop its pointer. Closing and opening the bar
    // afterwards makes the control go over an item whose Control() is now null.
    delete panel;
    EXPECT_EQ(bar->Items().Item(1)->Control(), nullptr);
    bar->SetExpanded(false);
    bar->SetExpanded(true);

    int builds = 0;
    host.control->BarClick = [&](ExplorerBar&) {
        // This takes the clicked bar out of the list while its own click is still being handled,
        // so the control must not use that bar once the handler returns.
        host.bars().Clear();
        host.bars().Add("Color", "Color")->Items().Add("x", "rebuilt");
        ++builds;
    };
    // The bar is looked up afresh for each click because the first one replaces it. Two builds
    // show that the rebuilt bar answers clicks like the first.
    Click(*host.control, host.control->HeaderRect(*host.bars().Item(1)));
    Click(*host.control, host.control->HeaderRect(*host.bars().Item(1)));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(host.bars().Item(1)->Items().Item(1)->Text(), "rebuilt");
}

TEST(ExplorerBarControl, PanelsGoBackToTheirWindowWhenTheControlGoes) {
    QWidget window;
    auto* panel = new QWidget(&window);
    {
        // The inner scope destroys the control while the window lives on. Qt deletes a widget's
        // children with it, so unless the panel is handed back first, the last check would read a
        // deleted widget.
        ExplorerBarControl control(&window);
        // The item is added with a key alone, without naming ExplorerItemKind::Control, and still
        // hosts the panel once SetControl is called.
        control.Bars().Add("Size", "Canvas Size")->Items().Add("SIZE")->SetControl(panel);
        EXPECT_TRUE(control.isAncestorOf(panel));
    }
    EXPECT_EQ(panel->parentWidget(), &window);
}

TEST(ExplorerBarControl, KeyboardWalksHeadersAndLinksAndActivates) {
    Host host;
    ExplorerBar* types = host.bars().Add("Graph Type ", "Graph Type");
    types->Items().Add("1a", "2D Bar");
    types->Items().Add("1b", "2D Line");
    host.bars().Add("Legend", "Legend");
    QStringList events;
    host.control->ItemClick = [&](ExplorerBarItem& item) { events << item.Key(); };
    host.control->BarClick = [&](ExplorerBar& bar) { events << bar.Key(); };

    QWidget* surface = host.control->widget();
    // Nothing is selected at first, so the first Down lands on the first header rather than
    // passing it. The walk then goes through an open bar's links before the next header. Return on
    // a link raises ItemClick; Space on a header toggles the bar and raises BarClick.
    const auto press = [&](Qt::Key key) { testing_support::TypeKey(*surface, key); };
    press(Qt::Key_Down);  // Graph Type header
    press(Qt::Key_Down);  // 2D Bar
    press(Qt::Key_Down);  // 2D Line
    press(Qt::Key_Return);
    press(Qt::Key_Down);  // Legend header
    press(Qt::Key_Space);
    EXPECT_EQ(events, (QStringList{"1b", "Legend"}));
    EXPECT_FALSE(host.bars().Item("Legend")->Expanded());
}

TEST(ExplorerBarControl, DocksToTheRightAndFollowsItsWindow) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    ExplorerBarControl control(&window);
    control.resize(259, 100);
    control.SetAlign(kAlignRight);
    // Docking keeps the control's width of 259 and replaces its height of 100 with the window's
    // 600; the left edge is 800 - 259 = 541.
    EXPECT_EQ(control.geometry(), QRect(800 - 259, 0, 259, 600));
    window.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(control.geometry(), QRect(1000 - 259, 0, 259, 700));

    control.SetAlign(kAlignNone);
    window.resize(900, 650);
    QApplication::processEvents();
    EXPECT_EQ(control.geometry(), QRect(1000 - 259, 0, 259, 700)) << "undocked, it stays where it was";
    // Width() reports 15 units for each pixel, so 259 pixels read as 3885, unlike geometry() and
    // resize(), which work in pixels.
    EXPECT_EQ(control.Width(), 259 * 15);
}

TEST(ExplorerBarControl, PaintsInTheGivenColoursOnceSystemColoursAreOff) {
    ExplorerBarControl control;
    ExplorerBar* bar = control.Bars().Add("Existing", "Existing Projects");
    // Of the four values, the first is the title text, the third the body and the last the border.
    // With red in the low byte, 0x343536 becomes red 0x36, green 0x35, blue 0x34.
    bar->SetColors(0xEFEEEE, 0x333333, 0x343536, 0);
    control.SetBackColorStart(0x333333);
    control.SetBackColorEnd(0x102030);

    // The colours set above are kept but have no effect yet; they show only after
    // SetUseSystemColors(false), without being set again.
    EXPECT_EQ(control.LookOf(*bar).body, control.palette().color(QPalette::Base)) << "system colours by default";
    control.SetUseSystemColors(false);
    const ExplorerBarLook look = control.LookOf(*bar);
    EXPECT_EQ(look.titleText, QColor(0xEE, 0xEE, 0xEF)) << "colour values hold red in the low byte";
    EXPECT_EQ(look.body, QColor(0x36, 0x35, 0x34));
    EXPECT_EQ(look.border, QColor(0, 0, 0));
    EXPECT_EQ(control.BackgroundTop(), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(control.BackgroundBottom(), QColor(0x30, 0x20, 0x10));
}

TEST(ExplorerBarControl, AnimatesOnViewAndLandsAtOnceWhenAnimationStops) {
    Host host;
    // Host switches animation off, so it has to be turned on again for this test.
    host.control->SetAnimated(true);
    auto* panel = new QWidget(&host.window);
    panel->resize(100, 150);
    ExplorerBar* bar = host.bars().Add("Font", "Fonts ");
    bar->Items().Add("Font")->SetControl(panel);
    ExplorerBar* next = host.bars().Add("Size", "Chart Size");
    QApplication::processEvents();
    // Taken after the events have run and before the bar closes, as the reference for a header
    // that has not moved yet.
    const int openTop = host.control->HeaderRect(*next).top();

    bar->SetState(kBarCollapsed);
    EXPECT_EQ(bar->State(), kBarCollapsed) << "the state changes at once";
    // No events run between SetState and this check, so no animation step can have moved the
    // header. State() and the rectangles therefore disagree while a bar is closing, and code that
    // needs the final layout cannot rely on State() alone.
    EXPECT_EQ(host.control->HeaderRect(*next).top(), openTop) << "the bar closes over time";
    EXPECT_TRUE(panel->isVisible());

    // Switching animation off finishes the running one instead of freezing it: the panel is hidden
    // and the next header sits one spacing below the closed bar's header.
    host.control->SetAnimated(false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(host.control->HeaderRect(*next).top(), host.control->HeaderRect(*bar).bottom() + 1 + ExplorerBarMetrics{}.spacing);
}
