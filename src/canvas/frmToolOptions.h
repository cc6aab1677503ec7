#pragma once
#include "canvas/PageState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>
#include <optional>

class QLabel;
namespace platform {
class ExplorerBar;
class ExplorerBarControl;
class PictureBox;
class PictureButton;
}  // namespace platform

namespace canvas {

// The option pane right of the canvas: five bars of settings the drawing
// tools read (the drawing colour, the pen size, the eraser, the text and its
// font) and the page's size and orientation. It owns the page size:
// SetFormSize sizes the page picture and SetScrollMax1 sets the canvas's
// scroll ranges. Disabled from its creation until the first chart is
// placed, then enabled for good.
class frmToolOptions : public platform::Form {
    Q_OBJECT
public:
    // The bars by position, top to bottom.
    enum Bar : int { kBarColor = 1, kBarPen, kBarEraser, kBarFonts, kBarSize };

    frmToolOptions();
    void Form_Load() override;

    // Builds the five bars, all collapsed, each hosting its panel.
    void AddItemS();
    // Chooses eraser box 1..5: its cursor on the page, the box marked, the
    // eraser size.
    void Si_Click(int index);
    // The screen's fonts into cmbFont, the first chosen.
    void ListFonts();
    // The page `height` x `width` inches; 27 inches high or more, or 23
    // wide or more, is refused with "Overflow" and the page keeps its size
    // (false). The orientation is not used.
    bool SetFormSize(double height, double width, int orientation = 0);
    // Scroll maxima from the page in inches (whole inches less four, never
    // below 0), both scroll bars back to the page's start.
    void SetScrollMax1(double width, double height);
    // The page's size choices as the panel, the whole inches and the
    // paper's codes stand; and all of them given back at once (an Undo
    // across a change of the page's size), the lists set without running
    // their choice.
    PageSizeChoices SizeChoices() const;
    void RestoreSizeChoices(const PageSizeChoices& choices);

    // A bar (kBarColor..kBarSize) opened or closed from code, as the tool
    // choice does.
    void SetBarExpanded(int position, bool expanded);
    bool BarExpanded(int position) const;
    // Eraser box `index` marked in the title bar colour, the others in the
    // window colour, without choosing it.
    void MarkEraserBox(int index);

    // Handlers.
    void vbeOptions_BarClick(platform::ExplorerBar& bar);
    void MainToolBox1_MouseMove(int button, int shift, double x, double y);
    void MainToolBox1_MouseDown(int button, int shift, double x, double y);
    void cmbFont_Click();
    void cmbSize_Click();
    void cmbStyl_Click();
    void txt_Change();
    void cmbSetSize_Click();
    void cmbOris_Click();
    void cmdSizeOk_Click();
    void chkManual_Click();

    platform::ExplorerBarControl* vbeOptions = nullptr;

    // "Choose Color": the swatches, the colour under the pointer and the
    // drawing colour.
    QWidget* ColorBox = nullptr;
    platform::PictureBox* MainToolBox1 = nullptr;
    platform::PictureBox* BCP = nullptr;
    platform::PictureBox* FCP = nullptr;
    // "Pen Size".
    QWidget* PenSize = nullptr;
    QLabel* Label1 = nullptr;
    platform::VbComboBox* CDr = nullptr;
    // "Choose Eraser": boxes 1..5 (box 0 has no role).
    QWidget* PicSize = nullptr;
    std::array<platform::PictureBox*, 6> Si{};
    // "Type Text".
    QWidget* FontTools = nullptr;
    platform::VbComboBox* cmbFont = nullptr;
    platform::VbComboBox* cmbSize = nullptr;
    platform::VbComboBox* cmbStyl = nullptr;
    QPlainTextEdit* txt = nullptr;
    platform::PictureBox* ForeCol = nullptr;
    QLabel* lblFonCol = nullptr;
    // "Canvas Size".
    QWidget* picSizeSettings = nullptr;
    QLabel* Label2 = nullptr;  // "Orientation"
    QLabel* Label3 = nullptr;  // "Size Options"
    QLabel* Label5 = nullptr;  // "Width"
    QLabel* Label6 = nullptr;  // "inch"
    QLabel* Label4 = nullptr;  // "Height"
    QLabel* Label7 = nullptr;  // "inch"
    platform::VbComboBox* cmbOris = nullptr;
    platform::VbComboBox* cmbSetSize = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    platform::PictureButton* cmdSizeOk = nullptr;
    // "Resize Manually": the page-resize handle follows the page.
    platform::VbCheckBox* chkManual = nullptr;

private:
    void buildColorPanel();
    void buildPenPanel();
    void buildEraserPanel();
    void buildTextPanel();
    void buildSizePanel();
    void ApplyThemeToolOptions();
    void LoadSkinToolOptions();
    // The text colour of the pane's text and of the floating text.
    void colourText(int32_t colour);

    // The orientation the height and width boxes were last filled in;
    // none until the orientation list is first chosen.
    std::optional<int> boxOrientation_;
};

}  // namespace canvas
