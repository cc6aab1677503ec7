#pragma once
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace canvas {

// The option pane right of the canvas. It owns the page size: SetFormSize
// sizes the page picture and SetScrollMax1 sets the canvas's scroll ranges.
// Disabled from its creation until the first chart is placed.
class frmToolOptions : public platform::Form {
    Q_OBJECT
public:
    frmToolOptions();
    void Form_Load() override;

    // The page `height` x `width` inches; 27 inches high or more, or 23
    // wide or more, is refused with "Overflow" and the page keeps its size.
    // The orientation is not used.
    void SetFormSize(double height, double width, int orientation = 0);
    // Scroll maxima from the page in inches (whole inches less four), both
    // scroll bars back to the page's start.
    void SetScrollMax1(double width, double height);

    // "Resize Manually": the page-resize handle follows the page.
    platform::VbCheckBox* chkManual = nullptr;

private:
    void ApplyThemeToolOptions();
};

}  // namespace canvas
