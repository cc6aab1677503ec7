#pragma once
#include "canvas/CanvasFixture.h"
#include "output/frmGraphPrint.h"

// The canvas with its chart placed and the print preview one click away:
// the windows registered by name, the Lumivex library in the program
// folder (as the build lays it beside the program) unless a test leaves it out.
class PreviewFixture : public CanvasFixture {
protected:
    void SetUp() override;

    // Puts the control library into the sandbox's program folder.
    void InstallControlLibrary();
    // The canvas's Preview button; the preview window it opened, or null.
    output::frmGraphPrint* OpenPreview();
    static output::frmGraphPrint* Preview();
    // The canvas window, or null.
    static canvas::frmCanvas* Canvas();
};
