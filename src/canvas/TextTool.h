#pragma once
#include "canvas/CanvasTool.h"

#include <QString>

namespace canvas {

// Draw Text (tool 3): floats the text typed in the option pane as a word-
// wrapped label at 250,250 twips with its outline and four corner handles;
// the user drags it, resizes it by a handle, and Done prints it into the
// page. The page takes no mouse meanwhile.
class TextTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;

    void Choose() override;
};

// The text as the floating label takes it: lines end at LF.
QString FloatingTextOf(const QString& typed);

}  // namespace canvas
