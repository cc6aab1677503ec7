// Undo and Redo around changes of the page's size: a change that cuts
// some of the drawing is a step of its own; one that cuts nothing takes no
// step but is the page the user left, so Undo and Redo come back to it; a
// change refused leaves the page's size choices as they were.
#include "CanvasFixture.h"

#include "canvas/ToolSelectionState.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "state/PageSetup.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"

#include <QAction>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <vector>

using canvas::frmCanvas;
using canvas::frmToolOptions;

namespace {

enum class Act {
    DrawAtFoot,    // a rectangle low on a portrait A4 page, right of a B5 one
    DrawAtTop,     // a rectangle high on the page, left of every size
    Portrait,      // the orientation list
    Landscape,
    SizeA4,        // the size list
    SizeA3,
    SizeB5,
    TypedOk,       // the size boxes typed and OK
    HandleOutside, // the page-resize handle dropped beyond the largest page
    Undo,          // Edit > Undo
    Redo,          // Edit > Redo
};

// One thing the user does, and what the page is then.
struct Step {
    Act act;
    const char* height = nullptr;  // TypedOk: what is typed
    const char* width = nullptr;
    const char* keep = nullptr;    // the page after the step, remembered by this name
    const char* shows = nullptr;   // the page after the step is the one remembered so
    const char* menus = nullptr;   // "U-": Undo on, Redo off; "UR", "-R", "--"
    // The boxes when the page shown was remembered while they held typing.
    const char* boxes = nullptr;
};

struct PageChangeCase {
    const char* name;
    // The designer's page: A4 portrait, or a custom 18.06 x 11.81 in
    // page lying wide.
    bool wideCustom;
    std::vector<Step> steps;
    QStringList messages;
};

void PrintTo(const PageChangeCase& c, std::ostream* os) { *os << c.name; }

// The page as the user sees it: its drawing, its size, the pane's boxes
// and lists, and what the printer is told.
struct Seen {
    QImage picture;
    double heightTwips = 0, widthTwips = 0;
    QString boxes, lists, paper;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.picture.width() << "x" << s.picture.height() << " px, " << s.heightTwips << " x " << s.widthTwips
        << " twips, boxes " << s.boxes.toStdString() << ", lists " << s.lists.toStdString() << ", paper "
        << s.paper.toStdString();
}

constexpr bool kA4 = false;
constexpr bool kWideCustom = true;

}  // namespace

class PageChangeUndoTest : public CanvasFixture, public ::testing::WithParamInterface<PageChangeCase> {
protected:
    frmToolOptions& pane() { return platform::Load<frmToolOptions>(false); }

    Seen seen(frmCanvas& canvas) {
        frmToolOptions& options = pane();
        const state::PageSetup& setup = state::Page().Setup();
        return {CanvasUi(canvas).MainPic->Image().copy(),
                platform::ControlHeight(*CanvasUi(canvas).MainPic),
                platform::ControlWidth(*CanvasUi(canvas).MainPic),
                options.txtHeight->text() + QLatin1Char('/') + options.txtWidth->text(),
                options.cmbOris->Text() + QLatin1Char('/') + options.cmbSetSize->Text(),
                setup.paperSizeCode + QLatin1Char('/') + setup.paperOrientation};
    }

    QString menus() {
        return QString::fromLatin1(enabled("mnuEditUndo") ? "U" : "-") +
               QString::fromLatin1(enabled("mnuEditRedo") ? "R" : "-");
    }

    // A rectangle drawn with the rectangle tool, pressed at `from` and let
    // go at `to` (page pixels): its release takes a step of Undo.
    void drawRectangle(frmCanvas& canvas, QPoint from, QPoint to) {
        platform::Load<canvas::frmToolbox>(false).tools_ButtonClick(canvas::kToolDrawRectangle);
        platform::PictureBox& pic = *CanvasUi(canvas).MainPic;
        pic.MouseDown(platform::vbLeftButton, 0, from.x(), from.y());
        pic.MouseMove(platform::vbLeftButton, 0, to.x(), to.y());
        pic.MouseUp(platform::vbLeftButton, 0, to.x(), to.y());
    }

    void act(frmCanvas& canvas, const Step& step) {
        frmToolOptions& options = pane();
        switch (step.act) {
        case Act::DrawAtFoot: return drawRectangle(canvas, {700, 1000}, {760, 1080});
        case Act::DrawAtTop: return drawRectangle(canvas, {40, 320}, {200, 420});
        case Act::Portrait: return options.cmbOris->SetListIndex(0);
        case Act::Landscape: return options.cmbOris->SetListIndex(1);
        case Act::SizeA4: return options.cmbSetSize->SetListIndex(0);
        case Act::SizeA3: return options.cmbSetSize->SetListIndex(1);
        case Act::SizeB5: return options.cmbSetSize->SetListIndex(3);
        case Act::TypedOk:
            options.txtHeight->setText(QString::fromLatin1(step.height));
            options.txtWidth->setText(QString::fromLatin1(step.width));
            return options.cmdSizeOk_Click();
        case Act::HandleOutside: {
            const QWidget& pic = *CanvasUi(canvas).MainPic;
            return canvas.Frame3_DragDrop(*CanvasUi(canvas).lowerrightM, platform::ControlLeft(pic) + 24 * 1440,
                                          platform::ControlTop(pic) + 5000);
        }
        case Act::Undo: return main().Item(QStringLiteral("mnuEditUndo"))->trigger();
        case Act::Redo: return main().Item(QStringLiteral("mnuEditRedo"))->trigger();
        }
    }
};

TEST_P(PageChangeUndoTest, UndoAndRedoComeBackToThePageLeft) {
    const PageChangeCase& c = GetParam();
    // The designer keeps a page's portrait values, also for a wide one.
    frmCanvas& canvas = HandOverChart(ChartPicture(), c.wideCustom ? DesignerPage{18.06, 11.81, 1, 4, "256"}
                                                                   : DesignerPage{});
    canvas.cmdConfirm_Click();
    std::map<std::string, Seen> kept{{"placed", seen(canvas)}};
    int number = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++number);
        act(canvas, step);
        const Seen now = seen(canvas);
        if (step.shows) {
            ASSERT_TRUE(kept.count(step.shows)) << step.shows;
            Seen expected = kept.at(step.shows);
            if (step.boxes) expected.boxes = QString::fromLatin1(step.boxes);
            EXPECT_TRUE(now.picture == expected.picture) << "the drawing of " << step.shows;
            Seen sized = now;
            sized.picture = expected.picture;
            EXPECT_EQ(sized, expected) << "the page " << step.shows;
        }
        if (step.menus) EXPECT_EQ(menus(), QString::fromLatin1(step.menus));
        if (step.keep) kept[step.keep] = now;
    }
    EXPECT_EQ(dialogs.MessageLog(), c.messages);
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-page-change-undo-%1").arg(QString::fromLatin1(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PageChangeUndoTest,
    ::testing::Values(
        // Landscape cuts the drawing at the portrait page's foot (one step);
        // Portrait again cuts nothing and takes none: it is the page Redo
        // comes back to, also after undoing everything.
        PageChangeCase{"TurnedAndTurnedBack",
                       kA4,
                       {{.act = Act::DrawAtFoot, .keep = "drawn", .menus = "U-"},
                        {.act = Act::Landscape, .keep = "landscape", .menus = "U-"},
                        {.act = Act::Portrait, .keep = "left", .menus = "U-"},
                        {.act = Act::Undo, .shows = "drawn", .menus = "UR"},
                        {.act = Act::Redo, .shows = "left", .menus = "U-"},
                        {.act = Act::Undo, .shows = "drawn", .menus = "UR"},
                        {.act = Act::Undo, .shows = "placed", .menus = "-R"},
                        {.act = Act::Redo, .shows = "drawn", .menus = "UR"},
                        {.act = Act::Redo, .shows = "left", .menus = "U-"}}},
        // A4 from a wide custom page cuts nothing and takes no step; the
        // rectangle drawn after it is then the one step Undo takes back,
        // on the A4 page.
        PageChangeCase{"PresetWithoutAStepThenADrawing",
                       kWideCustom,
                       {{.act = Act::SizeA4, .keep = "a4", .menus = "--"},
                        {.act = Act::DrawAtTop, .keep = "rectangle", .menus = "U-"},
                        {.act = Act::Undo, .shows = "a4", .menus = "-R"},
                        {.act = Act::Redo, .shows = "rectangle", .menus = "U-"},
                        {.act = Act::Undo, .shows = "a4", .menus = "-R"}}},
        // B5 cuts the drawing right of its width; A3 then grows the page
        // without a step; a rectangle after it is one step.
        PageChangeCase{"CutThenGrownThenDrawn",
                       kA4,
                       {{.act = Act::DrawAtFoot, .keep = "drawn", .menus = "U-"},
                        {.act = Act::SizeB5, .menus = "U-"},
                        {.act = Act::SizeA3, .keep = "a3", .menus = "U-"},
                        {.act = Act::DrawAtTop, .keep = "rectangle", .menus = "U-"},
                        {.act = Act::Undo, .shows = "a3", .menus = "UR"},
                        {.act = Act::Undo, .shows = "drawn", .menus = "UR"},
                        {.act = Act::Redo, .shows = "a3", .menus = "UR"},
                        {.act = Act::Redo, .shows = "rectangle", .menus = "U-"}}},
        // A size refused (too large, not a number, the handle beyond the
        // largest page) keeps the page and its size choices: the boxes'
        // typing stays in the boxes, Undo of a drawing does not touch them,
        // and once the user has set them again Redo does not bring the
        // typing back.
        PageChangeCase{"RefusedSizesAreNotThePages",
                       kA4,
                       {{.act = Act::TypedOk, .height = "30", .width = "10", .menus = "--"},
                        {.act = Act::TypedOk, .height = "12a", .width = "8", .menus = "--"},
                        {.act = Act::HandleOutside, .menus = "--"},
                        {.act = Act::DrawAtTop, .keep = "rectangle", .menus = "U-"},
                        {.act = Act::Undo, .shows = "placed", .menus = "-R", .boxes = "12a/8"},
                        {.act = Act::SizeA4, .shows = "placed", .menus = "-R"},
                        {.act = Act::Redo, .shows = "rectangle", .menus = "U-", .boxes = "11.69/8.24"},
                        {.act = Act::Undo, .shows = "placed", .menus = "-R"}},
                       {"Overflow / Canvas Size Error", "Invalid Character / Value Error",
                        "Overflow / Canvas Size Error"}}),
    [](const auto& info) { return std::string(info.param.name); });
