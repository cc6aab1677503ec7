#pragma once
#include "platform/tooltip/BalloonTipWindow.h"
#include "platform/widgets/ColorValue.h"

#include <QPointer>
#include <QString>

namespace platform {

class BalloonTipTrigger;

inline constexpr int kTipStyleBalloon = 1;  // any other style: a rectangular tip

// A tool tip attached to one window (the tool), in balloon form with a
// stem or as a plain box, with an optional title and title icon
// (TipIcon). The settings are given first and CreateToolTip makes the tip
// from them; colours, title, icon and text given afterwards change the
// made tip at once, the others wait for the next CreateToolTip.
//
// A resting tip shows when the pointer has rested on the tool for
// DelayTime ms and hides after VisibleTime ms; a tip on demand
// (PopupOnDemand) shows only through Show, at a point given by the
// caller, and hides after VisibleTime ms or when clicked.
class CBalloonToolTip {
public:
    CBalloonToolTip();
    ~CBalloonToolTip();
    CBalloonToolTip(const CBalloonToolTip&) = delete;
    CBalloonToolTip& operator=(const CBalloonToolTip&) = delete;

    // 0 keeps the palette's tool tip colour; a made tip takes any colour
    // given later, black too.
    ColorValue BackColor() const { return backColor_; }
    void SetBackColor(ColorValue color);
    ColorValue ForeColor() const { return foreColor_; }
    void SetForeColor(ColorValue color);

    // A tip is made with a title line when it has a title or an icon;
    // afterwards title and icon change it only when both are set.
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    int Icon() const { return icon_; }
    void SetIcon(int icon);

    QString TipText() const { return tipText_; }
    void SetTipText(const QString& text);

    bool Centered() const { return centered_; }  // centred below the tool, or on the point of Show
    void SetCentered(bool centered) { centered_ = centered; }
    int Style() const { return style_; }
    void SetStyle(int style) { style_ = style; }
    int VisibleTime() const { return visibleTime_; }
    void SetVisibleTime(int ms) { visibleTime_ = ms; }
    int DelayTime() const { return delayTime_; }
    void SetDelayTime(int ms) { delayTime_ = ms; }
    bool PopupOnDemand() const { return popupOnDemand_; }
    void SetPopupOnDemand(bool onDemand) { popupOnDemand_ = onDemand; }

    // Shows the made tip at (x, y), pixels in `window`'s co-ordinates: the
    // balloon's stem points there (a plain tip has its top-left corner, or
    // top centre, there). Nothing without a made tip.
    void Show(QWidget* window, int x, int y);
    // Makes the tip anew for `tool` from the present settings, replacing
    // the one made before.
    void CreateToolTip(QWidget* tool);
    void Destroy();

    // The made tip's window (nullptr before CreateToolTip and after
    // Destroy, or when the tool has gone), and whether it is up.
    BalloonTipWindow* TipWindow() const { return window_; }
    bool TipShown() const { return window_ && window_->isVisible(); }
    QWidget* Tool() const { return tool_; }

private:
    QPoint RestingAnchor() const;
    void ApplyTitle();

    ColorValue backColor_ = 0;
    QString title_;
    ColorValue foreColor_ = 0;
    int icon_ = kTipIconNone;
    bool centered_ = false;
    int style_ = 0;
    QString tipText_;
    int visibleTime_ = 5000;
    int delayTime_ = 500;
    bool popupOnDemand_ = false;

    QPointer<QWidget> tool_;
    QPointer<BalloonTipWindow> window_;
    QPointer<BalloonTipTrigger> trigger_;
    bool madeCentred_ = false;
};

}  // namespace platform
