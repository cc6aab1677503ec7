/*
 * Fills the form registry with a factory for each window listed here, keyed by its class name as
 * text. Code that asks the registry for one of these names gets a window without including its
 * class.
 */
#include "shell/WindowCatalog.h"

#include "canvas/frmCanvas.h"
#include "canvas/frmDeg.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/frmGraph.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "import/frmPass.h"
#include "output/frmGraphPrint.h"
#include "output/frmPrints.h"
#include "platform/forms/FormRegistry.h"
#include "shell/frmAbout.h"
#include "shell/frmAgent.h"
#include "shell/frmOptions.h"
#include "shell/frmProgress.h"

namespace shell {

namespace {
// The factory captures nothing and builds a new T at each call, so T needs a default constructor.
// Registering creates no window.
template <typename T>
void add(const char* name) {
    platform::FormRegistry::Instance().RegisterFactory(QString::fromLatin1(name), [] { return std::make_unique<T>(); });
}
}  // namespace

// Each text must match the name callers ask for letter by letter, since the compiler does not tie
// it to the type beside it.
void RegisterProgramWindows() {
    add<frmProgress>("frmProgress");
    add<frmAgent>("frmAgent");
    add<frmAbout>("frmAbout");
    add<frmOptions>("frmOptions");
    add<canvas::frmCanvas>("frmCanvas");
    add<canvas::frmToolbox>("frmToolbox");
    add<canvas::frmToolOptions>("frmToolOptions");
    add<canvas::frmDeg>("frmDeg");
    add<graph::frmGraph>("frmGraph");
    add<import::frmPass>("frmPass");
    add<import::frmDelimeter>("frmDelimeter");
    add<import::frmImportShow>("frmImportShow");
    add<import::frmManual>("frmManual");
    add<output::frmPrints>("frmPrints");
    add<output::frmGraphPrint>("frmGraphPrint");
}

}  // namespace shell
