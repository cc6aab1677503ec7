/*
 * Measures, places, shapes and paints the tip. A change of title or text, or a call of ShowAt,
 * runs Reshape, which passes BodySize to PlaceBalloon, keeps the result in shape_ and cuts the
 * window to the outline. paintEvent draws from the same shape_, so its paddings and line heights
 * must agree with those BodySize adds up. Colours don't alter the size and just ask for a repaint.
 */
#include "platform/tooltip/BalloonTipWindow.h"

#include "platform/tooltip/TipIconPainter.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

namespace platform {

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 9;
constexpr int kIconSize = 20;
constexpr int kIconGap = 7;
constexpr int kTitleGap = 5;
constexpr int kMaxTextWidth = 360;
// This gives 40. With the 9 pixels PlaceBalloon keeps clear at either end, 22 are left for the 16
// of the stem's foot.
constexpr int kMinWidth = 2 * (kStemWidth + 4);  // room for a stem clear of the corners
constexpr int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

QFont TitleFont(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

BalloonTipWindow::BalloonTipWindow(QWidget* owner, bool balloon)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), balloon_(balloon) {
    // Showing the tip must not take activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
}

void BalloonTipWindow::SetTitle(const QString& title, int icon) {
    title_ = title;
    icon_ = icon;
    Reshape();
}

void BalloonTipWindow::SetText(const QString& text) {
    text_ = text;
    Reshape();
}

void BalloonTipWindow::SetBackColor(const QColor& color) {
    back_ = color;
    update();
}

void BalloonTipWindow::SetForeColor(const QColor& color) {
    fore_ = color;
    update();
}

// The palette is read at each call, not stored, so a tip without its own colour follows later
// palette changes.
QColor BalloonTipWindow::BackColor() const { return back_.value_or(QToolTip::palette().color(QPalette::ToolTipBase)); }
QColor BalloonTipWindow::ForeColor() const { return fore_.value_or(QToolTip::palette().color(QPalette::ToolTipText)); }

QSize BalloonTipWindow::BodySize() const {
    const QFontMetrics textMetrics(font());
    const QFontMetrics titleMetrics(TitleFont(font()));
    // Text wraps at kMaxTextWidth; the huge height lets it run to as many lines as it needs.
    const QSize text = text_.isEmpty() ? QSize()
                                       : textMetrics.boundingRect(QRect(0, 0, kMaxTextWidth, 1 << 20), kWrap, text_).size();
    QSize title;
    if (HasTitleLine()) {
        // The gap counts only when a title follows the icon: an icon alone takes 20 pixels, an
        // icon with a title 27 plus the title's width.
        const int iconWidth = icon_ != kTipIconNone ? kIconSize + (title_.isEmpty() ? 0 : kIconGap) : 0;
        // The title is measured as a single line and isn't wrapped, so a long one can make the tip
        // wider than kMaxTextWidth.
        title = QSize(iconWidth + titleMetrics.horizontalAdvance(title_),
                      std::max(icon_ != kTipIconNone ? kIconSize : 0, titleMetrics.height()));
    }
    const int gap = !title.isEmpty() && !text.isEmpty() ? kTitleGap : 0;
    const int width = std::max({title.width(), text.width(), 0}) + 2 * kPadX;
    // A title line of 20 over a text of 30 gives 20 + 5 + 30 + 18 = 73.
    const int height = title.height() + gap + text.height() + 2 * kPadY;
    // An empty tip still gets the height of one text line plus padding.
    return QSize(std::max(width, kMinWidth), std::max(height, textMetrics.height() + 2 * kPadY));
}

void BalloonTipWindow::ShowAt(const QPoint& anchor, bool centred) {
    anchor_ = anchor;
    centred_ = centred;
    // Shaping comes before show(), so the window appears at its new place at once.
    Reshape();
    show();
    raise();
}

void BalloonTipWindow::Reshape() {
    const QScreen* screen = QGuiApplication::screenAt(anchor_);
    // screenAt gives null when the anchor lies on no screen.
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    shape_ = PlaceBalloon(BodySize(), anchor_, area, balloon_, centred_);
    setGeometry(shape_.window);
    // The window's shape: every pixel the outline touches.
    QBitmap mask(shape_.window.size());
    // A new bitmap's pixels are undefined, so it is cleared before drawing.
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(QPen(Qt::color1, 1));
    painter.setBrush(Qt::color1);
    painter.drawPath(BalloonOutline(shape_));
    // Painting must be finished before the bitmap is used as the mask.
    painter.end();
    setMask(mask);
    update();
}

void BalloonTipWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor back = BackColor();
    const QColor fore = ForeColor();
    const QPainterPath outline = BalloonOutline(shape_);

    QLinearGradient face(shape_.body.topLeft(), shape_.body.bottomLeft());
    face.setColorAt(0, back.lighter(104));
    face.setColorAt(1, back);
    // The mask cuts at whole pixels while the outline is antialiased; this fill is what its
    // half-covered edge pixels blend with.
    painter.fillRect(rect(), back);
    // The border is set off from the face: lighter than a dark back, darker than a light one.
    painter.setPen(QPen(back.lightnessF() < 0.5 ? back.lighter(200) : back.darker(260), 1));
    painter.setBrush(face);
    painter.drawPath(outline);

    QRect content = shape_.body.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    if (HasTitleLine()) {
        const QFont titleFont = TitleFont(font());
        const int lineHeight = std::max(icon_ != kTipIconNone ? kIconSize : 0, QFontMetrics(titleFont).height());
        int x = content.left();
        if (icon_ != kTipIconNone) {
            PaintTipIcon(painter, QRectF(x, content.top() + (lineHeight - kIconSize) / 2.0, kIconSize, kIconSize), icon_);
            x += kIconSize + kIconGap;
        }
        painter.setFont(titleFont);
        painter.setPen(fore);
        // QRect::right() is the last column inside the rectangle, hence the + 1 for the width.
        painter.drawText(QRect(x, content.top(), content.right() - x + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         title_);
        // Only the top edge moves, so the text keeps the rest of the box. With a body top of 0 and
        // a 20 pixel line, the text starts at 9 + 20 + 5 = 34.
        content.setTop(content.top() + lineHeight + kTitleGap);
    }
    painter.setFont(font());
    painter.setPen(fore);
    painter.drawText(content, kWrap, text_);
}

void BalloonTipWindow::mousePressEvent(QMouseEvent*) {
    if (Clicked) Clicked();
}

}  // namespace platform
