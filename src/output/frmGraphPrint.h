#pragma once
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <array>
#include <memory>

namespace component {
class HostedControl;
}
namespace platform {
class Line;
class PictureBox;
class PictureButton;
}  // namespace platform

namespace output {

// The print preview: the canvas's page in the Lumivex picture control,
// zoomed by the strip's buttons, and a print panel that prints the page at a
// chosen quality and number of copies. Maximised in the main window while
// the canvas and its two tool windows are hidden; closing it brings them
// back. Each preview is a new window: zoom 60, the panel hidden with
// "Medium" and "1".
class frmGraphPrint : public platform::Form {
    Q_OBJECT
public:
    frmGraphPrint();
    ~frmGraphPrint() override;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;

    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdOkPrint_Click();
    void cmdCanPrint_Click();

    void ApplyThemeGraphPrint();
    void LoadSkinGraphPrint();

    // The picture control; null when its library could not serve it (the
    // window then shows no page, and printing still works from picBackUp).
    component::HostedControl* PrintPic() const { return PrintPic_.get(); }
    // The control's zoom in percent; 0 without a control.
    double Zoom() const;

    // The tool strip.
    QWidget* picZoom = nullptr;
    platform::PictureButton* cmdZoomIn = nullptr;
    platform::PictureButton* cmdZoomOut = nullptr;
    platform::PictureButton* cmdPrint = nullptr;
    platform::PictureButton* cmdClose = nullptr;
    QLabel* lblZoom = nullptr;  // "Zoom"
    QLabel* lblPrn = nullptr;   // "Printer"
    // Line1 to Line8: the brackets over the zoom buttons and over Print and Close.
    std::array<platform::Line*, 8> Line{};

    // The print panel.
    QWidget* picPrint = nullptr;
    platform::VbComboBox* cmbQuality = nullptr;  // "Low", "Medium", "High", or a typed text
    QLineEdit* txtCopies = nullptr;
    QLabel* Label1 = nullptr;  // "Paper Quality:"
    QLabel* Label4 = nullptr;  // "No of Copies:"
    platform::PictureButton* cmdOkPrint = nullptr;
    platform::PictureButton* cmdCanPrint = nullptr;

    // The page that is printed, as its picture (hidden); the step host fills it.
    platform::PictureBox* picBackUp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPrintPic();
    void sizePrintPic();
    void DisableMenus();
    void RestoreMenus();
    // The close steps: menus back, no quit prompt, the canvas windows shown.
    void returnToCanvas();

    std::unique_ptr<component::HostedControl> PrintPic_;
    bool saveAsEnabledAtLoad_ = false;
    bool closing_ = false;
};

}  // namespace output
