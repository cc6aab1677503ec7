#include "shell/ProjectReset.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmDeg.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/GraphGlobals.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/ImportGlobals.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "import/frmPass.h"
#include "output/frmGraphPrint.h"
#include "output/frmPrints.h"
#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"

namespace shell {

namespace {

// The windows go from the page's last step back to the first: the canvas
// before the designer it was handed from, so that no window finds another
// half gone.
template <typename... Windows>
void unloadProjectWindows() {
    (platform::Unload<Windows>(platform::kUnloadWithoutQuestion), ...);
}

}  // namespace

void ForgetProject() {
    unloadProjectWindows<output::frmGraphPrint, output::frmPrints, canvas::frmDeg, canvas::frmCanvas,
                         canvas::frmToolOptions, canvas::frmToolbox, graph::frmGraph, graph::frmAcceptData,
                         import::frmImportShow, import::frmManual, import::frmDelimeter, import::frmPass>();
    state::ClearSharedState();
    state::ClearImportedTable();
    import::ClearImportState();
    graph::ClearGraphState();
    canvas::ClearCanvasState();
    if (platform::IsLoaded<MDImain>()) platform::Load<MDImain>(false).ShowStartMenus();
}

}  // namespace shell
