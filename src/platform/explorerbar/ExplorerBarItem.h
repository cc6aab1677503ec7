#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

class ExplorerBar;

enum class ExplorerItemKind {
    Link,     // a line of text the user clicks
    Control,  // hosts one panel of the window inside the bar
};

// One item of a bar.
class ExplorerBarItem {
public:
    ExplorerBarItem(ExplorerBar& bar, const QString& key, const QString& text, ExplorerItemKind kind);
    ~ExplorerBarItem();
    ExplorerBarItem(const ExplorerBarItem&) = delete;
    ExplorerBarItem& operator=(const ExplorerBarItem&) = delete;

    const QString& Key() const { return key_; }
    int Index() const;  // position in its bar, 1 = top
    ExplorerBar& Bar() const { return bar_; }
    ExplorerItemKind Kind() const { return kind_; }

    QString Text() const { return text_; }
    void SetText(const QString& text);
    QString ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const QString& text);

    // The hosted panel. Giving one makes the item a control item and shows
    // the panel inside the bar, at the panel's own height and the bar's
    // width; from then on the window may still hide or show it. A panel
    // taken back (nullptr, another panel, the item removed) returns hidden
    // to the parent it had.
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* panel);

private:
    ExplorerBar& bar_;
    QString key_;
    QString text_;
    QString toolTipText_;
    ExplorerItemKind kind_;
    QPointer<QWidget> control_;
};

}  // namespace platform
