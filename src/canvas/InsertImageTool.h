#pragma once
#include "canvas/CanvasTool.h"

namespace canvas {

// Insert Image (tool 4): asks for a picture file and floats the picture in
// picImg at 120,120 twips with its outline, for the user to drag and then
// Done or Cancel. The page takes no mouse meanwhile; without a picture
// (a cancelled dialog, an unreadable file) nothing floats.
class InsertImageTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;

    void Choose() override;
};

}  // namespace canvas
