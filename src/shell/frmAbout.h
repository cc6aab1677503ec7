#pragma once
#include "platform/forms/Form.h"
#include "platform/widgets/ImageControl.h"
#include "platform/widgets/PictureButton.h"

#include <QLabel>

namespace shell {

// The about window: the product's name, logo and a four-line text.
class frmAbout : public platform::Form {
    Q_OBJECT
public:
    frmAbout();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override;
    void cmdClose_Click();

    void ApplyThemeAbout();
    void LoadSkinAbout();

    platform::PictureButton* cmdClose = nullptr;  // closes the window
    platform::ImageControl* Image1 = nullptr;     // the program's picture on top
    QLabel* Label1 = nullptr;                     // the program's name, version and notice
    int32_t shapeColor = 0;  // the border's line colour

    static QString AboutText();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace shell
