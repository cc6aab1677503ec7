#pragma once
#include "platform/forms/Form.h"
#include "platform/picture/PictureBox.h"

#include <QToolButton>
#include <array>

namespace canvas {

// The tool palette: a narrow window left of the canvas with one button per
// drawing tool, pressed one at a time. Disabled from its load until the
// first chart is placed, and while anything floats on the page.
class frmToolbox : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kButtons = 11;

    frmToolbox();
    void Form_Load() override;

    // A button of the toolbar by index 1..11: 1 pressed, 0 not.
    int ButtonValue(int index) const;
    void SetButtonValue(int index, int value);
    QToolButton* Button(int index) const { return tools.at(index - 1); }

    // A click on a toolbar button chooses its tool on the page.
    void tools_ButtonClick(int index);

    QWidget* Picture2 = nullptr;
    QWidget* Command1 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    std::array<QToolButton*, kButtons> tools{};

private:
    void ApplyThemeToolbox();
    void LoadSkinToolbox();
};

}  // namespace canvas
