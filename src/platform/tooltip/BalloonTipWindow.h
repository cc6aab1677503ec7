#pragma once
#include "platform/tooltip/BalloonPlacement.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {

// Title icons of a tip, numbered as the windows give them.
enum TipIcon : int { kTipIconNone = 0, kTipIconInfo = 1, kTipIconWarning = 2, kTipIconError = 3 };

// The frameless window of a tool tip: a rounded box with an optional
// title line (icon and bold title) over the text, and, in balloon form, a
// stem pointing at its anchor. It never takes the focus; a click on it
// runs Clicked.
class BalloonTipWindow : public QWidget {
    Q_OBJECT
public:
    BalloonTipWindow(QWidget* owner, bool balloon);

    bool IsBalloon() const { return balloon_; }
    // The title line shows when the title is not empty or the icon is set.
    void SetTitle(const QString& title, int icon);
    QString ShownTitle() const { return title_; }
    int ShownIcon() const { return icon_; }
    void SetText(const QString& text);
    QString Text() const { return text_; }
    // Without a colour of its own the tip takes the palette's tool tip colours.
    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);
    QColor BackColor() const;
    QColor ForeColor() const;

    // Places the tip for the anchor (screen co-ordinates, see PlaceBalloon)
    // and shows it.
    void ShowAt(const QPoint& anchor, bool centred);
    const BalloonShape& Shape() const { return shape_; }

    std::function<void()> Clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize BodySize() const;
    bool HasTitleLine() const { return !title_.isEmpty() || icon_ != kTipIconNone; }
    void Reshape();

    bool balloon_;
    QString title_;
    int icon_ = kTipIconNone;
    QString text_;
    std::optional<QColor> back_, fore_;
    BalloonShape shape_;
    QPoint anchor_;
    bool centred_ = false;
};

}  // namespace platform
