#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace graph {
class frmGraph;
}

// What the graph designer shows, to compare two moments of it (saved and
// reopened, before and after a cancelled session): its page as pixels (the
// chart where it stands, and nothing else on it), the chart alone, and
// every box of its panels.
namespace testing_support {

struct DesignerLook {
    QImage page;
    QImage chart;
    QStringList boxes;
};

// "kind#n: value" for every box, list, check box and option button of the
// designer, in the order the window makes them. The font lists show the
// font of the part the component list chose, so they are read for each
// part in turn; the series colour box shows the series last clicked, so it
// is read after a click on series 2. FreeHand is a way of working, not a
// setting of the project, and is left out.
QStringList DesignerPanelBoxes(graph::frmGraph& designer);

DesignerLook LookOfDesigner(graph::frmGraph& designer);

// How many pixels two pictures of one size differ in; -1 for two sizes.
int DifferentPixels(const QImage& a, const QImage& b);

// The same pixels and the same boxes; the two pictures of a chart or a
// page that differ are kept to look at (ZV_SCREENSHOTS) under `name`.
void ExpectSameLook(const DesignerLook& before, const DesignerLook& after, const QString& name);

}  // namespace testing_support
