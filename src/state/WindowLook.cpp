/*
 * Gives widgets their place, colours and fonts, and draws a border over a window's controls. The
 * colour getters read the theme globals at each call, so the theme must be set before a widget
 * takes its colours. The border widget stays in place by watching its parent's events through an
 * event filter.
 */
#include "state/WindowLook.h"

#include "platform/drawing/Colors.h"
#include "state/Skins.h"
#include "state/Theme.h"

#include "platform/files/ProgramFolder.h"
#include "platform/geometry/Units.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace state::look {

QColor BackColor() { return platform::ToQColor(gThemeBackColor); }
QColor PanelColor() { return platform::ToQColor(gThemePanelColor); }
QColor TextColor() { return platform::ToQColor(gThemeTextColor); }

using platform::units::TwipsToPixels;

void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void SetBackColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    // Both roles are set because buttons paint from Button and plain widgets from Window.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    control->setPalette(palette);
    // Without this a plain child widget would not paint its background.
    control->setAutoFillBackground(true);
}

void SetTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

QFont Verdana(double points, bool bold) {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, const QColor& color, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    SetTextColor(label, color);
    return label;
}

BorderLines::BorderLines(QWidget* window, const QColor& color, int widthPixels)
    : QWidget(window), color_(color), width_(widthPixels) {
    // The widget covers the whole window, so the mouse must pass through to the controls below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
}

bool BorderLines::eventFilter(QObject* watched, QEvent* event) {
    // A child added later is stacked on top, so the border has to be raised again.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // False lets the window handle the event too.
    return false;
}

void BorderLines::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A pen is centred on its path, so a width of 4 needs an inset of 2 to stay inside the widget.
    const double half = width_ / 2.0;
    painter.setPen(QPen(color_, width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}


PictureButton::PictureButton(const QString& caption, QWidget* parent) : platform::PictureButton(parent) {
    setText(caption);
    setToolTip(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::SetSkin(const QString& resting, const QString& pressed, const QString& disabled) {
    // The Latin-1 buffers are temporaries, and the pointers hold just until this call returns.
    ApplySkin(this, resting.toLatin1().constData(), pressed.toLatin1().constData(),
                     disabled.isEmpty() ? nullptr : disabled.toLatin1().constData());
}

}  // namespace state::look
