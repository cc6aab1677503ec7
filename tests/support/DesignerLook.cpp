/*
 * Puts the designer's look into a form a test can compare: pixels for the page and the chart,
 * lines of text for the panels. LookOfDesigner takes the pictures and then has DesignerPanelBoxes
 * read the controls, which moves the component list and the selected series on its way.
 * ExpectSameLook sets two such looks side by side, counts differing pixels with DifferentPixels,
 * and saves the pictures only where they differ.
 */
#include "support/DesignerLook.h"

#include "graph/frmGraph.h"
#include "platform/widgets/PictureButton.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <gtest/gtest.h>

namespace testing_support {

QStringList DesignerPanelBoxes(graph::frmGraph& d) {
    graph::DesignerControls& ui = DesignerUi(d);
    QStringList boxes;
    // Choosing a part makes the three font lists show that part's font, so they are read straight
    // after. The component list is left on the last part.
    for (int part = 1; part <= graph::kFontParts; ++part) {
        ui.cmbComp->SetListIndex(part);
        boxes << QStringLiteral("font %1: %2 / %3 / %4")
                     .arg(part)
                     .arg(ui.Combo1->currentText(), ui.Combo2->currentText(), ui.Combo3->currentText());
    }
    ui.MSChart1->SeriesSelected(2);
    // These are left out of the loops below: the component and font lists are already told above,
    // part by part.
    const QWidget* const skipped[] = {ui.cmbComp, ui.Combo1, ui.Combo2, ui.Combo3, ui.optFree};
    const auto shown = [&](const QWidget* w) {
        return std::find(std::begin(skipped), std::end(skipped), w) == std::end(skipped);
    };
    // The number counts only the boxes that are told, so a skipped one leaves no gap. The line
    // edit inside an editable list is passed over, since the list's own line gives its text.
    int n = 0;
    for (const QLineEdit* box : d.findChildren<QLineEdit*>())
        if (shown(box) && !qobject_cast<const QComboBox*>(box->parentWidget()))
            boxes << QStringLiteral("box#%1: \"%2\"%3").arg(n++).arg(box->text(), box->isEnabled() ? "" : " (off)");
    n = 0;
    for (const QComboBox* list : d.findChildren<QComboBox*>())
        if (shown(list))
            boxes << QStringLiteral("list#%1: %2 \"%3\"%4")
                         .arg(n++)
                         .arg(list->currentIndex())
                         .arg(list->currentText(), list->isEnabled() ? "" : " (off)");
    n = 0;
    for (const QAbstractButton* button : d.findChildren<QAbstractButton*>())
        if (shown(button) && button->isCheckable())
            boxes << QStringLiteral("check#%1 %2: %3%4")
                         .arg(n++)
                         .arg(button->text())
                         .arg(button->isChecked())
                         .arg(button->isEnabled() ? "" : " (off)");
    boxes << QStringLiteral("Rotate enabled: %1").arg(ui.picRotate->isEnabled());
    return boxes;
}

DesignerLook LookOfDesigner(graph::frmGraph& designer) {
    graph::DesignerControls& ui = DesignerUi(designer);
    DesignerLook look;
    // A font's first use may place its glyphs a little apart from every
    // later use (its fallback faces are looked up then): the pictures are
    // taken once the fonts have been drawn.
    ui.page->grab();
    // The grab before this one is thrown away; this second one is kept.
    look.page = ui.page->grab().toImage();
    look.chart = ui.MSChart1->RenderImage();
    // Read last: it chooses other font parts and clicks series 2, which must not happen before the
    // pictures are taken.
    look.boxes = DesignerPanelBoxes(designer);
    return look;
}

// Two null pictures have the same size and no pixels, so they count as equal (0).
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    // One common format, so that pictures stored differently are compared by their colours.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int differ = 0;
    // A pixel adds one, however many of its channels differ.
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) differ += x.pixel(col, row) != y.pixel(col, row);
    return differ;
}

void ExpectSameLook(const DesignerLook& before, const DesignerLook& after, const QString& name) {
    const struct {
        const char* what;
        const QImage& saved;
        const QImage& reopened;
    } pictures[] = {{"chart", before.chart, after.chart}, {"page", before.page, after.page}};
    for (const auto& p : pictures) {
        const int differ = DifferentPixels(p.reopened, p.saved);
        EXPECT_EQ(differ, 0) << "pixels of the " << p.what;
        // The -1 of two sizes also gets past this line, so those pictures are saved too. With the
        // name "pie", a differing chart gives "pie-chart-before" and "pie-chart-after".
        if (differ == 0) continue;
        SaveScreenshotImage(p.saved, name + QStringLiteral("-%1-before").arg(p.what));
        SaveScreenshotImage(p.reopened, name + QStringLiteral("-%1-after").arg(p.what));
    }
    // Only the boxes that differ are told.
    EXPECT_EQ(after.boxes.size(), before.boxes.size());
    // The size check above does not stop the test, so the loop ends with the shorter list: of 7
    // and 5 boxes, the first 5 are compared.
    for (qsizetype i = 0; i < std::min(after.boxes.size(), before.boxes.size()); ++i)
        EXPECT_EQ(after.boxes[i].toStdString(), before.boxes[i].toStdString());
}

}  // namespace testing_support
