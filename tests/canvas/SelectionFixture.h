#pragma once
#include "CanvasFixture.h"
#include "support/CanvasAccess.h"

#include <QPointF>

// A canvas with the first chart placed; the area of pixels 100..199 (1500..3000
// twips) is what the tests select.
class SelectionFixture : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        page = &PlacedChart();
        before = CanvasUi(*page).MainPic->Image();
        area = before.copy(100, 100, 100, 100);
    }
    // A left-button drag of the Pointer on the page, in twips.
    void select(QPointF from, QPointF to) {
        CanvasUi(*page).MainPic->MouseDown(platform::vbLeftButton, 0, from.x(), from.y());
        CanvasUi(*page).MainPic->MouseMove(platform::vbLeftButton, 0, to.x(), to.y());
        CanvasUi(*page).MainPic->MouseUp(platform::vbLeftButton, 0, to.x(), to.y());
    }
    void choosePointer() { page->SetPointer(canvas::kToolPointer); }
    void click(const char* item) { main().Item(item)->trigger(); }

    canvas::frmCanvas* page = nullptr;
    QImage before;
    QImage area;
};
