#pragma once
#include "canvas/CanvasTool.h"

namespace canvas {

// The Pointer (tool 1): drags out the selection rectangle on the page as a
// dotted band on the screen layer, so the band never enters the page image.
// A drag of non-zero width and height leaves the band as the selection's
// outline and switches on Cut, Copy and the flips; a plain click selects
// nothing. Esc drops the selection; Delete whitens it (or the whole page
// while a select-all is pending).
class PointerTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;

    void Choose() override;
    void Press(int button, int shift, double x, double y) override;
    void Move(int button, int shift, double x, double y) override;
    void Release(int button, int shift, double x, double y) override;
    void Escape() override;
    void Delete() override;

private:
    // A band is dragged only in pointer mode and while not every floating
    // object was pressed since its Done.
    bool dragsBand() const;
};

}  // namespace canvas
