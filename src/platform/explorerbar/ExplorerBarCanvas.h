#pragma once
#include "platform/explorerbar/ExplorerBarLayout.h"
#include "platform/explorerbar/ExplorerBarListener.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <unordered_map>
#include <vector>

namespace platform {

class ExplorerBarControl;

// The scrolling content of an explorer-bar control: paints the bars,
// hosts the panels, follows the pointer and the keyboard, and animates
// opening and closing.
class ExplorerBarCanvas : public QWidget, public ExplorerBarListener {
    Q_OBJECT
public:
    explicit ExplorerBarCanvas(ExplorerBarControl& control);
    ~ExplorerBarCanvas() override;

    const ExplorerBarLayout& Layout() const { return layout_; }
    bool Animated() const { return animated_; }
    void SetAnimated(bool animated);
    // Gives every hosted panel back to the window it came from.
    void ReleasePanels();

    void ContentChanged() override;
    void StateChanged(ExplorerBar& bar) override;
    void PanelAttached(QWidget& panel) override;
    void PanelDetached(QWidget& panel) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct HostedPanel {
        QPointer<QWidget> panel;
        QPointer<QWidget> home;  // the panel's parent before it was hosted
        QWidget* slot;           // clips the panel to the shown part of its bar
    };

    void Relayout();
    void PlacePanels();
    double Openness(const ExplorerBar& bar) const;  // eased
    void Tick();
    bool Settled() const;
    void Reveal(int barPosition);
    void SetHover(const ExplorerBarHit& hit);
    void Activate(const ExplorerBarHit& hit);
    bool IsActive(const ExplorerBarHit& hit) const;  // a header or a link
    // The keys the bars answer to from the keyboard.
    static bool IsBarKey(int key);
    std::vector<ExplorerBarHit> FocusChain() const;
    void MoveFocus(int step);
    const ExplorerBarItem* ItemAt(const ExplorerBarHit& hit) const;

    ExplorerBarControl& control_;
    ExplorerBarLayout layout_;
    std::unordered_map<const ExplorerBar*, double> shown_;  // 0 closed .. 1 open, before easing
    QTimer animation_;
    QElapsedTimer clock_;
    bool animated_ = true;
    bool layingOut_ = false;
    const ExplorerBar* revealAfterOpening_ = nullptr;
    ExplorerBarHit hover_, pressed_, focus_;
    bool keyboardFocus_ = false;
    std::vector<HostedPanel> hosted_;
};

}  // namespace platform
