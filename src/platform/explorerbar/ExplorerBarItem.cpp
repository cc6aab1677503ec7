/*
 * Holds an item's texts and hosted panel, telling the bar when its text or panel is set and the
 * bar's listener when a panel is taken back or given.
 */
#include "platform/explorerbar/ExplorerBarItem.h"

#include "platform/explorerbar/ExplorerBar.h"
#include "platform/explorerbar/ExplorerBarListener.h"

namespace platform {

ExplorerBarItem::ExplorerBarItem(ExplorerBar& bar, const QString& key, const QString& text, ExplorerItemKind kind)
    : bar_(bar), key_(key), text_(text), kind_(kind) {}

ExplorerBarItem::~ExplorerBarItem() {
    // control_ is a QPointer and turns null once the widget is destroyed, so a panel already gone
    // is not reported.
    if (control_ && bar_.Listener()) bar_.Listener()->PanelDetached(*control_);
}

int ExplorerBarItem::Index() const { return bar_.Items().PositionOf(this); }

void ExplorerBarItem::SetText(const QString& text) {
    text_ = text;
    bar_.NotifyContentChanged();
}

void ExplorerBarItem::SetToolTipText(const QString& text) { toolTipText_ = text; }

void ExplorerBarItem::SetControl(QWidget* panel) {
    if (panel == control_) return;
    ExplorerBarListener* listener = bar_.Listener();
    if (control_ && listener) listener->PanelDetached(*control_);
    control_ = panel;
    // An item whose panel is taken back stays a control item.
    if (panel) kind_ = ExplorerItemKind::Control;
    if (panel && listener) listener->PanelAttached(*panel);
    bar_.NotifyContentChanged();
}

}  // namespace platform
