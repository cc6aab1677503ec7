/*
 * Gives windows a common look: controls placed in twips, colours set through palettes, and two
 * widgets that paint themselves. BorderLines follows its parent window through an event filter,
 * keeping the window's size and staying above its children. PictureButton keeps up to three
 * pictures, loaded by SetSkin, and picks one by the button's state at each repaint. With no
 * picture to show it draws a plain face with the caption, so a button is usable without its skin
 * files.
 */
#include "import/WindowLook.h"

#include "platform/files/ProgramFolder.h"
#include "platform/geometry/Units.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace import::look {

using platform::units::TwipsToPixels;

void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Plain widgets take their background from the Window role and buttons from Button, so both are
// set. A child widget does not paint its background by itself, hence the auto fill.
void SetBackColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    control->setPalette(palette);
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
    // The frame covers the whole window, so without this it would swallow the clicks meant for the
    // controls beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
}

bool BorderLines::eventFilter(QObject* watched, QEvent* event) {
    // A child added later is stacked on top, so the frame has to be raised again as well as
    // resized.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // The event is only observed; returning true would keep it from the window.
    return false;
}

void BorderLines::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A pen is centred on its path, so the rectangle moves in by half the width: with 3 pixels,
    // 1.5 on each side, and the whole line stays inside the widget.
    const double half = width_ / 2.0;
    painter.setPen(QPen(color_, width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

namespace {
QPixmap skinPicture(const QString& stem) {
    if (stem.isEmpty()) return {};
    return QPixmap(platform::ProgramPath(QStringLiteral("Icons/img/images/") + stem + QStringLiteral(".jpg")));
}
}  // namespace

PictureButton::PictureButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::SetSkin(const QString& resting, const QString& pressed, const QString& disabled) {
    // A missing file keeps what the button had.
    if (QPixmap p = skinPicture(resting); !p.isNull()) resting_ = p;
    if (QPixmap p = skinPicture(pressed); !p.isNull()) pressed_ = p;
    if (QPixmap p = skinPicture(disabled); !p.isNull()) disabled_ = p;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Disabled is tested before pressed, and a state without a picture of its own falls back to
    // the resting one.
    const QPixmap& picture = !isEnabled() && !disabled_.isNull() ? disabled_
                             : isDown() && !pressed_.isNull()     ? pressed_
                                                                  : resting_;
    if (!picture.isNull()) {
        painter.drawPixmap(rect(), picture);
        // With no disabled picture, a half-transparent dark layer over the picture shows that the
        // button is off.
        if (!isEnabled() && disabled_.isNull()) painter.fillRect(rect(), QColor(0x33, 0x33, 0x33, 150));
        return;
    }
    // No picture yet: a rounded white face with the caption.
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline, which would otherwise be clipped at the widget's
    // edge.
    const QRectF face = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor fill = isDown() ? QColor(0xD8, 0xD8, 0xD8) : underMouse() ? QColor(0xF2, 0xF2, 0xF2) : QColor(Qt::white);
    QColor ink(0x33, 0x33, 0x33);
    if (!isEnabled()) {
        fill = QColor(0x5A, 0x5A, 0x5A);
        ink = QColor(0x99, 0x99, 0x99);
    }
    QPainterPath path;
    path.addRoundedRect(face, 5, 5);
    painter.fillPath(path, fill);
    painter.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
    painter.drawPath(path);
    QFont f = Verdana(8, true);
    painter.setFont(f);
    painter.setPen(ink);
    painter.drawText(face, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace import::look
