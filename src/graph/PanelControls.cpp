#include "graph/PanelControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace graph {

namespace {

// Enabled by itself, whatever its panel or window is (the designer may be
// hidden or its panel off while the controls are taken).
bool enabled(const QWidget& control) { return !control.testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

PanelControls::PanelControls(const QWidget& window) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        // A list's own text box goes with its list.
        if (!qobject_cast<QComboBox*>(box->parentWidget())) boxes_.push_back({box, box->text(), enabled(*box)});
    for (QComboBox* list : window.findChildren<QComboBox*>())
        lists_.push_back({list, list->currentIndex(), list->currentText(), enabled(*list)});
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const auto* tick = qobject_cast<const QCheckBox*>(button);
        buttons_.push_back({button, tick ? tick->checkState() : (button->isChecked() ? Qt::Checked : Qt::Unchecked),
                            enabled(*button)});
    }
}

void PanelControls::PutBack() const {
    for (const Box& b : boxes_) {
        if (!b.box) continue;
        b.box->setText(b.text);
        b.box->setEnabled(b.enabled);
    }
    for (const List& l : lists_) {
        if (!l.list) continue;
        l.list->setCurrentIndex(l.index);
        if (l.list->isEditable()) l.list->setEditText(l.text);
        l.list->setEnabled(l.enabled);
    }
    for (const Button& b : buttons_) {
        if (!b.button) continue;
        if (auto* tick = qobject_cast<QCheckBox*>(b.button.data())) {
            tick->setCheckState(b.checked);  // a greyed box stays greyed
        } else if (b.button->isCheckable()) {
            // An option button's group would switch its partner off only
            // when this one goes on: each takes its own state.
            const bool exclusive = b.button->autoExclusive();
            b.button->setAutoExclusive(false);
            b.button->setChecked(b.checked == Qt::Checked);
            b.button->setAutoExclusive(exclusive);
        }
        b.button->setEnabled(b.enabled);
    }
}

}  // namespace graph
