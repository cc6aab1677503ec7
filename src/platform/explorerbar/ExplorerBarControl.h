#pragma once
#include "platform/explorerbar/ExplorerBarLook.h"
#include "platform/explorerbar/ExplorerBars.h"
#include "platform/widgets/ColorValue.h"

#include <QScrollArea>
#include <functional>

namespace platform {

class ExplorerBarCanvas;

// Docking of a control to an edge of its parent, as the windows number it.
enum ControlAlign : int { kAlignNone = 0, kAlignTop = 1, kAlignBottom = 2, kAlignLeft = 3, kAlignRight = 4 };

// A side panel of collapsible bars. Each bar has a header with its title,
// which the user clicks to open or close the bar, and below it links and
// panels of the window. The column scrolls when it is taller than the
// control. Open and close are animated while the control is on view
// (SetAnimated(false) switches that off).
//
// Bars are added through Bars(); a bar's items through bar->Items().
// Events: BarClick after a click on a header (the control has already
// opened or closed the bar), ItemClick after a click on a link.
class ExplorerBarControl : public QScrollArea {
    Q_OBJECT
public:
    explicit ExplorerBarControl(QWidget* parent = nullptr);
    ~ExplorerBarControl() override;

    ExplorerBars& Bars() { return bars_; }
    const ExplorerBars& Bars() const { return bars_; }

    // The background behind the bars, a gradient from top to bottom.
    void SetBackColorStart(ColorValue color);
    void SetBackColorEnd(ColorValue color);

    // On (the default): the control and its bars are drawn in the colours
    // of the application's palette, whatever colours they were given.
    // Off: in the background colours above and each bar's own colours.
    void SetUseSystemColors(bool on);

    bool Animated() const;
    void SetAnimated(bool animated);

    // Docked to an edge of the parent (kAlignRight: at the right edge, the
    // parent's full height, its own width), following the parent's
    // resizes; kAlignNone leaves it where it is.
    int Align() const { return align_; }
    void SetAlign(int align);

    bool Visible() const { return !isHidden(); }  // its own setting, also while its window is hidden
    void SetVisible(bool visible) { setVisible(visible); }
    // Size in twips.
    int Width() const;
    int Height() const;
    void SetWidth(int twips);
    void SetHeight(int twips);

    std::function<void(ExplorerBar&)> BarClick;
    std::function<void(ExplorerBarItem&)> ItemClick;

    // Where a header or an item lies, in the co-ordinates of widget() (the
    // scrolling content); empty for a bar or item of another control.
    QRect HeaderRect(const ExplorerBar& bar) const;
    QRect ItemRect(const ExplorerBarItem& item) const;

    // The colours a bar and the background are painted in now.
    ExplorerBarLook LookOf(const ExplorerBar& bar) const;
    QColor BackgroundTop() const;
    QColor BackgroundBottom() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class ExplorerBarCanvas;
    void RaiseBarClick(int barPosition);
    void RaiseItemClick(int barPosition, int itemPosition);
    void Dock();
    void Restyle();

    ExplorerBars bars_;
    ExplorerBarCanvas* canvas_;
    ColorValue backColorStart_ = 0xF0F0F0;
    ColorValue backColorEnd_ = 0xF0F0F0;
    bool useSystemColors_ = true;
    int align_ = kAlignNone;
    QWidget* dockedIn_ = nullptr;
};

}  // namespace platform
