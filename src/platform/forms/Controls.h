#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <functional>

// Controls whose click handler also runs when code changes them, as the
// program's windows rely on: selecting a list entry, switching an option
// button on (even when it is on already) or changing a check box's value.
// Deselecting an option button from code runs nothing.
namespace platform {

using ClickHandler = std::function<void()>;

// Values 0 (unticked), 1 (ticked) and 2 (greyed, reachable only from
// code); a user's click on a greyed box ticks it.
class VbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VbCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    ClickHandler Click;
    int Value() const;
    // Runs Click when the value changes; any value other than 0 and 1 greys the box.
    void SetValue(int value);
    // Shows the value without running Click.
    void ShowValue(int value);

protected:
    void nextCheckState() override;
};

class VbOptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit VbOptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    ClickHandler Click;
    bool Value() const { return isChecked(); }
    // Switching on runs Click, even when already on; switching off runs nothing.
    void SetValue(bool on);
};

class VbListBox : public QListWidget {
    Q_OBJECT
public:
    explicit VbListBox(QWidget* parent = nullptr);
    ClickHandler Click;
    int ListIndex() const { return currentRow(); }
    // Selecting an entry (index >= 0) runs Click; -1 clears the selection.
    void SetListIndex(int index);
    int ListCount() const { return count(); }
    QString List(int index) const;
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear() { clear(); }
    // The text of the selected entry ("" when none).
    QString Text() const;
};

class VbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit VbComboBox(QWidget* parent = nullptr);
    ClickHandler Click;
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index);
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index) { removeItem(index); }
    void Clear() { clear(); }
    QString Text() const { return currentText(); }
};

}  // namespace platform
