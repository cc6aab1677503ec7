#pragma once
#include <QPointer>
#include <Qt>
#include <QString>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// What every box, list, check box, option button and button of a window
// shows as it stands (texts, choices, ticks and whether each is enabled),
// to be shown again later as it was, without running any handler: a
// cancelled session's typing and clicks leave no trace in the panels.
namespace graph {

class PanelControls {
public:
    explicit PanelControls(const QWidget& window);

    // Every control as it was taken; one that is gone since is passed by.
    void PutBack() const;

private:
    struct Box {
        QPointer<QLineEdit> box;
        QString text;
        bool enabled;
    };
    struct List {
        QPointer<QComboBox> list;
        int index;
        QString text;  // a list that takes typing may show a text of no entry
        bool enabled;
    };
    struct Button {
        QPointer<QAbstractButton> button;
        Qt::CheckState checked;  // a check box may be greyed
        bool enabled;
    };
    std::vector<Box> boxes_;
    std::vector<List> lists_;
    std::vector<Button> buttons_;
};

}  // namespace graph
