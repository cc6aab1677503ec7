#include "canvas/CanvasWindows.h"

#include "canvas/CanvasMenus.h"
#include "canvas/CanvasPage.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"

namespace canvas {

void ShowCanvasWindows() {
    // Back from the designer: the canvas's menu items act again.
    ResumeCanvasItems();
    PageWindow().ShowPageWindow();
    platform::Load<frmToolbox>(false).Show();
    platform::Load<frmToolOptions>(false).Show();
}

}  // namespace canvas
