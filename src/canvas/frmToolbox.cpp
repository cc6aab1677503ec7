/*
 * Builds a palette of eleven checkable buttons and turns a click into the page's current tool. The
 * constructor creates the widgets with the window disabled; Form_Load later puts theme colours,
 * skin and final size over those first settings. Buttons count from 1 for callers and from 0 in
 * the array, so the code converts at that border.
 */
#include "canvas/frmToolbox.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasPage.h"
#include "canvas/DesignPictures.h"
#include "platform/drawing/Colors.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/Shape.h"
#include "state/Skins.h"
#include "state/Theme.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace canvas {

using platform::MoveControl;

namespace {

// Entry i belongs to button i + 1, the number that also picks its picture and its tool, so the
// order must not change.
const char* const kToolTexts[frmToolbox::kButtons] = {
    "Pointer", "Move", "Draw Text", "Insert Image", "Free Hand", "Erase",
    "Draw Line", "Draw Arrow", "Draw Eclipse", "Draw Rectangle", "Fill Color",
};

}  // namespace

frmToolbox::frmToolbox() {
    setObjectName(QStringLiteral("frmToolbox"));
    SetCaption(QStringLiteral("ToolBox"));
    SetWidth(1215);
    SetHeight(7530);
    platform::SetBackColor(this, 0xF7F7F7);
    setEnabled(false);

    Picture2 = new QWidget(this);
    platform::SetBackColor(Picture2, 0xEDD14E);
    MoveControl(*Picture2, 0, 0, 14295, 760);
    Command1 = new QWidget(this);
    platform::SetBackColor(Command1, 0xEDD14E);
    MoveControl(*Command1, -120, 750, 14295, 195);

    Picture1 = new platform::PictureBox(this);
    MoveControl(*Picture1, 120, 2040, 1050, 4545);
    // Eleven buttons share 3720, about 338.18 each. The fraction is kept, so the last one ends at
    // 450 + 3720 = 4170, inside the 4545 of Picture1.
    const double buttonHeight = 3720.0 / kButtons;
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QToolButton(Picture1);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(kToolTexts[i]));
        // A disabled palette shows its pictures dimmed.
        const QImage picture = DesignToolPicture(i + 1);
        // The grey wash also covers transparent pixels, so the picture's own alpha is put back
        // afterwards. The unnamed painter ends with its statement, as the alpha cannot be set
        // while the image is being painted.
        QImage dimmed = picture.copy();
        QPainter(&dimmed).fillRect(dimmed.rect(), QColor(0x40, 0x40, 0x40, 170));
        dimmed.setAlphaChannel(picture.convertToFormat(QImage::Format_Alpha8));
        QIcon icon(QPixmap::fromImage(picture));
        icon.addPixmap(QPixmap::fromImage(dimmed), QIcon::Disabled);
        button->setIcon(icon);
        MoveControl(*button, 345, 450 + i * buttonHeight, 375, buttonHeight);
        button->setIconSize(button->size() - QSize(2, 2));
        // clicked does not fire on setChecked, so pressing buttons from code does not come back
        // here.
        connect(button, &QToolButton::clicked, this, [this, i] { tools_ButtonClick(i + 1); });
        tools[i] = button;
    }
}

void frmToolbox::Form_Load() {
    ApplyThemeToolbox();
    LoadSkinToolbox();
    Move(0, 0);
    SetHeight(PageWindow().PageWindowHeight());
    platform::SetControlWidth(*Picture2, Width());
    // The strip starts at -120, so the extra 300 carries it 180 past the right edge.
    platform::SetControlWidth(*Command1, Width() + 300);
}

void frmToolbox::ApplyThemeToolbox() {
    platform::SetBackColor(this, 0x404040);
    Picture1->SetBackColor(0x404040);
    platform::SetBackColor(Picture2, state::gThemePanelColor);
    platform::SetBackColor(Command1, state::gThemePanelColor);
}

void frmToolbox::LoadSkinToolbox() {
    const QImage background = state::SkinPicture(QStringLiteral("toolbackf")).toImage();
    if (!background.isNull()) Picture1->SetPicture(background);
}

int frmToolbox::ButtonValue(int index) const { return Button(index)->isChecked() ? 1 : 0; }

void frmToolbox::SetButtonValue(int index, int value) { Button(index)->setChecked(value != 0); }

void frmToolbox::tools_ButtonClick(int index) {
    CanvasPage& canvas = PageWindow();
    canvas.SelectAllOutline().hide();
    // A click on the pressed button has already released it; clearing the row and pressing the
    // index again keeps one tool chosen.
    for (int i = 1; i <= kButtons; ++i) SetButtonValue(i, 0);
    SetButtonValue(index, 1);
    update();
    if (index == kToolPointer || index >= kToolInsertImage) {
        canvas.Page().SetAutoRedraw(true);
        canvas.Page().SetScaleMode(platform::vbPixels);
    }
    canvas.SetPointer(index);
    // The cast needs Tool's values to equal the button indexes.
    ToolState().ChooseTool(static_cast<Tool>(index));
}

}  // namespace canvas
