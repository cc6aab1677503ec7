/*
 * Runs each control's Click both for the user's actions and for changes made by code. Qt's
 * clicked, itemClicked and activated signals cover the user's side; the setters, which do not
 * raise them, call Click themselves. The connected lambdas read Click when the signal arrives, so
 * a handler may be assigned or replaced after construction.
 */
#include "platform/forms/Controls.h"

namespace platform {

namespace {
void run(const ClickHandler& handler) {
    if (handler) handler();
}
}  // namespace

VbCheckBox::VbCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::clicked, this, [this] { run(Click); });
}

int VbCheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void VbCheckBox::SetValue(int value) {
    const Qt::CheckState before = checkState();
    ShowValue(value);
    // Compares the resulting states, not the numbers: going from 2 to 5 leaves the box greyed and
    // runs nothing.
    if (checkState() != before) run(Click);
}

void VbCheckBox::ShowValue(int value) {
    const Qt::CheckState state = value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked;
    if (state == checkState()) return;
    // Only code greys a box: the user's clicks go between ticked and not.
    setTristate(state == Qt::PartiallyChecked);
    setCheckState(state);
}

// Qt calls this for a click before it emits clicked, so Click already sees the new value: 0
// becomes 1, 1 becomes 0 and 2 becomes 1.
void VbCheckBox::nextCheckState() {
    const bool tick = checkState() != Qt::Checked;
    setTristate(false);
    setCheckState(tick ? Qt::Checked : Qt::Unchecked);
}

VbOptionButton::VbOptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::clicked, this, [this] { run(Click); });
}

void VbOptionButton::SetValue(bool on) {
    if (!on) {
        // Exclusive buttons refuse to switch off by themselves.
        const bool exclusive = autoExclusive();
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(exclusive);
        return;
    }
    setChecked(true);
    run(Click);
}

VbListBox::VbListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemClicked, this, [this] { run(Click); });
}

// An index out of range clears both the current row and the highlight, without Click. Selecting
// the current entry again does run it.
void VbListBox::SetListIndex(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
    run(Click);
}

QString VbListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

// With three entries, index 3 inserts at the end; -1 or 4 appends.
void VbListBox::AddItem(const QString& text, int index) {
    if (index < 0 || index > count()) addItem(text);
    else insertItem(index, text);
}

// takeItem() hands over ownership, so the entry must be deleted here; out of range it returns
// null, which delete ignores.
void VbListBox::RemoveItem(int index) { delete takeItem(index); }

QString VbListBox::Text() const { return List(currentRow()); }

VbComboBox::VbComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this] { run(Click); });
}

void VbComboBox::SetListIndex(int index) {
    setCurrentIndex(index);
    if (index >= 0 && index < count()) run(Click);
}

void VbComboBox::AddItem(const QString& text, int index) {
    if (index < 0 || index > count()) addItem(text);
    else insertItem(index, text);
}

}  // namespace platform
