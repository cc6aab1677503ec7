#include "canvas/UndoRing.h"

#include <QStringList>
#include <gtest/gtest.h>

using canvas::UndoMenuSwitch;
using canvas::UndoRing;

namespace {

// A page that tells which state it is: one pixel holding the number.
QImage page(int id) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, static_cast<QRgb>(0xFF000000u | static_cast<unsigned>(id)));
    return image;
}
// The ring's state of a page of that picture.
canvas::PageState pageState(const QImage& picture) {
    canvas::PageState state;
    state.picture = picture;
    return state;
}
int idOf(const QImage& image) { return static_cast<int>(image.pixel(0, 0) & 0xFFFFFF); }

// The ring with the two menu items and the page it would show.
struct Driver {
    UndoRing ring;
    bool undo = false, redo = false;
    int shown = -1;

    void apply(const UndoMenuSwitch& m) {
        if (m.undo) undo = *m.undo;
        if (m.redo) redo = *m.redo;
    }
    void step(const UndoRing::Step& s) {
        if (s.page) shown = idOf(s.page->picture);
        apply(s.menus);
    }
    // "B0" base with page 0, "P3" push page 3, "S5" page 5 after a change
    // that takes no step, "U" undo, "R" redo; "Ux4" repeats four times.
    void run(const QString& script) {
        for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = token.split(QLatin1Char('x'));
            const int times = parts.size() > 1 ? parts[1].toInt() : 1;
            const QString op = parts[0];
            for (int i = 0; i < times; ++i) {
                if (op.startsWith(QLatin1Char('B'))) {
                    apply(ring.Reset(pageState(page(op.mid(1).toInt()))));
                    shown = op.mid(1).toInt();
                } else if (op.startsWith(QLatin1Char('P'))) {
                    shown = op.mid(1).toInt();
                    apply(ring.Push(pageState(page(shown))));
                } else if (op.startsWith(QLatin1Char('S'))) {
                    shown = op.mid(1).toInt();
                    ring.Replace(pageState(page(shown)));
                } else if (op == QLatin1String("U")) {
                    step(ring.Undo());
                } else if (op == QLatin1String("R")) {
                    step(ring.Redo());
                }
            }
        }
    }
};

QString pushes(int from, int to) {
    QString s;
    for (int i = from; i <= to; ++i) s += QStringLiteral(" P%1").arg(i);
    return s;
}

}  // namespace

struct RingCase {
    const char* name;
    QString script;
    int current, oldest, newest, shown;
    bool undo, redo;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class UndoRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(UndoRingTest, WalksTheRing) {
    const RingCase& c = GetParam();
    Driver d;
    d.run(c.script);
    EXPECT_EQ(d.ring.Current(), c.current);
    EXPECT_EQ(d.ring.Oldest(), c.oldest);
    EXPECT_EQ(d.ring.Newest(), c.newest);
    EXPECT_EQ(d.shown, c.shown);
    EXPECT_EQ(d.undo, c.undo);
    EXPECT_EQ(d.redo, c.redo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoRingTest,
    ::testing::Values(
        RingCase{"BaseAloneHasNothingToUndo", "B0", 0, 0, 0, 0, false, false},
        RingCase{"OneEdit", "B0 P1", 1, 0, 1, 1, true, false},
        RingCase{"OneEditUndoneReachesTheBase", "B0 P1 U", 0, 0, 1, 0, false, true},
        RingCase{"OneEditRedoneAgain", "B0 P1 U R", 1, 0, 1, 1, true, false},
        RingCase{"TenEditsFillSlotsOneToTen", "B0" + pushes(1, 10), 10, 0, 10, 10, true, false},
        RingCase{"TenEditsUndoTenTimesToTheBase", "B0" + pushes(1, 10) + " Ux9", 1, 0, 10, 1, true, true},
        RingCase{"TenthUndoStopsAtTheBase", "B0" + pushes(1, 10) + " Ux10", 0, 0, 10, 0, false, true},
        RingCase{"EleventhEditOverwritesTheBase", "B0" + pushes(1, 11), 0, 1, 0, 11, true, false},
        RingCase{"UndoFromSlotZeroContinuesWithTen", "B0" + pushes(1, 11) + " U", 10, 1, 0, 10, true, true},
        RingCase{"AfterAWrapUndoStopsAfterTenSteps", "B0" + pushes(1, 11) + " Ux10", 1, 1, 0, 1, false, true},
        RingCase{"FurtherEditsMoveTheOldestAlong", "B0" + pushes(1, 13), 2, 3, 2, 13, true, false},
        RingCase{"AnEditAfterUndoDropsTheRedoStates", "B0" + pushes(1, 5) + " Ux2 P9", 4, 0, 4, 9, true, false},
        RingCase{"RedoAfterThatEditHasNothingLeft", "B0" + pushes(1, 5) + " Ux2 P9 U R", 4, 0, 4, 9, true, false},
        // A change that takes no step is the page the slot shown holds:
        // Undo and Redo come back to it, the indices and menus stay.
        RingCase{"AChangeWithoutAStepIsThePageRedoGives", "B0 P1 P2 S3 U R", 2, 0, 2, 3, true, false},
        RingCase{"AChangeWithoutAStepOnTheBaseIsWhatUndoGives", "B0 S4 P5 U", 0, 0, 1, 4, false, true},
        RingCase{"AChangeWithoutAStepAfterUndoKeepsRedo", "B0 P1 P2 U S6 R U", 1, 0, 2, 6, true, true},
        RingCase{"ResetAfterHistory", "B0" + pushes(1, 12) + " Ux3 B7", 0, 0, 0, 7, false, false},
        // Undo reached without history (items left on by an earlier canvas):
        // the indices move, the missing slot leaves the page as it was.
        RingCase{"UndoOntoAMissingSlotKeepsThePage", "B0 U", 10, 0, 0, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoRing, ResetKeepsOnlyTheBase) {
    UndoRing ring;
    for (int i = 1; i <= 12; ++i) ring.Push(pageState(page(i)));
    ring.Reset(pageState(page(42)));
    EXPECT_TRUE(ring.SlotExists(0));
    for (int i = 1; i < UndoRing::kSlots; ++i) EXPECT_FALSE(ring.SlotExists(i)) << i;
    EXPECT_EQ(idOf(ring.Slot(0)), 42);
    EXPECT_EQ(ring.MemoryBytes(), static_cast<std::size_t>(page(42).sizeInBytes()));
}

TEST(UndoRing, APushIntoAKeptSlotAllocatesNothing) {
    QImage big(768, 1152, QImage::Format_RGB32);
    big.fill(Qt::white);
    UndoRing ring;
    ring.Reset(pageState(big));
    ring.Push(pageState(big));
    const uchar* slotOne = ring.Slot(1).constBits();
    for (int i = 0; i < UndoRing::kSlots; ++i) ring.Push(pageState(big));  // round the ring back to slot 1
    EXPECT_EQ(ring.Current(), 1);
    EXPECT_EQ(ring.Slot(1).constBits(), slotOne);
}

// A change of the page's size that cut it is one step of Undo, whether or
// not the slot the page shows held the page as it was: one Undo gives back
// the uncut drawing at its size with its size choices, Redo the cut page.
TEST(UndoRing, ACutPageIsOneStepBackToTheWholePage) {
    const auto sized = [](int id, QSize size, const char* height) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(static_cast<QRgb>(0xFF000000u | static_cast<unsigned>(id)));
        canvas::PageState state = pageState(image);
        state.widthTwips = size.width() * 15.0;
        state.heightTwips = size.height() * 15.0;
        state.choices.heightBox = QString::fromLatin1(height);
        return state;
    };
    const canvas::PageState whole = sized(1, QSize(8, 11), "11.69");
    const canvas::PageState cut = sized(1, QSize(11, 8), "8.24");
    const canvas::PageState pasted = sized(2, QSize(8, 11), "11.69");  // changed since the last push
    struct Case {
        const char* name;
        canvas::PageState before;
        int pushes;
    };
    for (const Case& c : {Case{"the slot holds the page", whole, 1}, Case{"the page changed since", pasted, 2}}) {
        UndoRing ring;
        ring.Reset(pageState(page(0)));
        ring.Push(whole);
        const UndoMenuSwitch menus = ring.PushCut(c.before, cut);
        EXPECT_EQ(ring.Current(), 1 + c.pushes) << c.name;
        EXPECT_TRUE(menus.undo.value_or(false)) << c.name;
        const UndoRing::Step back = ring.Undo();
        ASSERT_NE(back.page, nullptr) << c.name;
        EXPECT_EQ(back.page->picture, c.before.picture) << c.name;
        EXPECT_EQ(back.page->heightTwips, 11 * 15.0) << c.name;
        EXPECT_EQ(back.page->choices.heightBox, QStringLiteral("11.69")) << c.name;
        const UndoRing::Step again = ring.Redo();
        EXPECT_EQ(again.page->picture, cut.picture) << c.name;
        EXPECT_EQ(again.page->choices.heightBox, QStringLiteral("8.24")) << c.name;
    }
    EXPECT_FALSE(UndoRing().HasBase());
}

// Only drawing cut away counts: blank page lost to a smaller size, or a
// page that grows, cuts nothing.
TEST(UndoRing, ACutIsOfDrawing) {
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    QImage page(10, 8, QImage::Format_RGB32);
    page.fill(white);
    page.setPixel(2, 2, qRgb(0, 0, 0xFF));
    EXPECT_FALSE(canvas::CutsDrawing(page, QSize(4, 4), white)) << "blank cut away";
    EXPECT_FALSE(canvas::CutsDrawing(page, QSize(12, 9), white)) << "grown";
    EXPECT_FALSE(canvas::CutsDrawing(page, QSize(12, 3), white)) << "drawing kept";
    EXPECT_TRUE(canvas::CutsDrawing(page, QSize(2, 8), white)) << "cut left of the drawing";
    EXPECT_TRUE(canvas::CutsDrawing(page, QSize(12, 2), white)) << "cut above the drawing";
    EXPECT_TRUE(canvas::CutsDrawing(page, QSize(9, 8), qRgb(0, 0, 0xFF))) << "white on a blue page is drawing";
}
