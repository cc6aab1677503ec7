/*
 * Builds the controls of side panels and hosts a finished panel in a themed explorer bar. A hidden
 * panel comes first, the control makers then fill it, and AddThemedBar takes it last. The makers
 * pass the panel as the parent of what they create and set its place and size through MoveControl.
 * Theme colours are read from shared globals at the moment a panel or bar is built, so those must
 * be set beforehand.
 */
#include "state/SidePanels.h"

#include "platform/drawing/Colors.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"
#include "state/Theme.h"
#include "state/WindowLook.h"

#include <QLabel>

namespace state::look {

namespace {

// In twips: 315 is 21 pixels at 96 dpi, where a pixel is 15 twips.
constexpr int kFieldHeight = 315;

// Returns the control under its own type, so a maker can create, place and return it in one
// expression.
template <typename Control>
Control* placed(Control* control, int left, int top, int width, int height) {
    platform::MoveControl(*control, left, top, width, height);
    return control;
}

}  // namespace

void LightField(QWidget* field) {
    // Starting from the field's current palette keeps the roles not set below as they were.
    QPalette pal = field->palette();
    // Each group is set separately because a colour given to one leaves the others unchanged; the
    // disabled group alone gets the greys.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            pal.setColor(group, role, off ? QColor(0xD8, 0xD8, 0xD8) : QColor(Qt::white));
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(group, role, off ? QColor(0x70, 0x70, 0x70) : QColor(Qt::black));
    }
    field->setPalette(pal);
}

QWidget* Panel(QWidget* window, int width, int height) {
    auto* panel = new QWidget(window);
    platform::SetBackColor(panel, gExplorerBarColor3);
    platform::SetForeColor(panel, gThemeTextColor);
    panel->setFont(Verdana(8.25));
    platform::MoveControl(*panel, 0, 0, width, height);
    // An explicit hide keeps the panel hidden even when its parent window is shown.
    panel->hide();
    return panel;
}

QLabel* CaptionLabel(QWidget* panel, const QString& text, int left, int top, int width, Qt::Alignment align) {
    auto* label = new QLabel(text, panel);
    // The caller chooses only the horizontal alignment; vertical centring is added here.
    label->setAlignment(align | Qt::AlignVCenter);
    return placed(label, left, top, width, 255);
}

platform::VbOptionButton* Option(QWidget* panel, const QString& caption, int left, int top) {
    return placed(new platform::VbOptionButton(caption, panel), left, top, 2400, kFieldHeight);
}

platform::VbCheckBox* Check(QWidget* panel, const QString& caption, int left, int top, int width, int height) {
    return placed(new platform::VbCheckBox(caption, panel), left, top, width, height);
}

platform::VbComboBox* Combo(QWidget* panel, int left, int top, int width, bool editable) {
    auto* combo = new platform::VbComboBox(panel);
    combo->setEditable(editable);
    LightField(combo);
    return placed(combo, left, top, width, kFieldHeight);
}

QLineEdit* TextBox(QWidget* panel, int left, int top, int width, int height, const QFont& font) {
    auto* box = new QLineEdit(panel);
    box->setFont(font);
    LightField(box);
    return placed(box, left, top, width, height);
}

platform::PictureButton* Button(QWidget* panel, int left, int top, const QString& tip, int side) {
    auto* button = new platform::PictureButton(panel);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return placed(button, left, top, side, side);
}

platform::ExplorerBar* AddThemedBar(platform::ExplorerBarControl& control, const QString& key, const QString& title,
                                    const QString& itemKey, QWidget* panel) {
    platform::ExplorerBar* bar = control.Bars().Add(key, title);
    // With a duplicate key the panel is not hosted and stays a hidden child of its window.
    if (!bar) return nullptr;
    bar->SetHeaderFilled(gExplorerBarFlag);
    bar->SetColors(gExplorerBarColor1, gExplorerBarColor2, gExplorerBarColor3, gExplorerBarColor4);
    // The item has an empty caption and only carries the panel; without a panel the bar starts
    // with no items.
    if (panel)
        if (platform::ExplorerBarItem* item = bar->Items().Add(itemKey, QString(), platform::ExplorerItemKind::Control))
            item->SetControl(panel);
    return bar;
}

}  // namespace state::look
