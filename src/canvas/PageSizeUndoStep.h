#pragma once
#include "canvas/CanvasPage.h"

namespace canvas {

// One change of the page's size (the orientation list, the size list, OK,
// the page-resize handle) as one step of Undo when it cuts away some of the
// drawing: made where the change starts, it keeps the page as it then
// stands; when it goes, the page window decides from the page's new size
// (CanvasPage::PageSizeChanged). A change refused (a size that is no
// number, "Overflow") leaves the page as it was, its size choices too:
// what the boxes hold then is the user's typing, not the page's.
class PageSizeUndoStep {
public:
    explicit PageSizeUndoStep(CanvasPage& page) : page_(page), before_(page.PageNow()) {}
    ~PageSizeUndoStep() {
        if (!refused_) page_.PageSizeChanged(before_);
    }
    PageSizeUndoStep(const PageSizeUndoStep&) = delete;
    PageSizeUndoStep& operator=(const PageSizeUndoStep&) = delete;

    void Refused() { refused_ = true; }

private:
    CanvasPage& page_;
    const PageState before_;
    bool refused_ = false;
};

}  // namespace canvas
