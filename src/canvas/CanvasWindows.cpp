#include "canvas/CanvasWindows.h"

#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"

namespace canvas {

void ShowCanvasWindows() {
    platform::Load<frmCanvas>(false).Show();
    platform::Load<frmToolbox>(false).Show();
    platform::Load<frmToolOptions>(false).Show();
}

}  // namespace canvas
