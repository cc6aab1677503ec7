/*
 * Sets and reads a widget's colours through its palette, converting between colour numbers and
 * QColor. Each setter changes a copy of the palette and gives it back, so the other roles keep
 * their colours.
 */
#include "platform/drawing/Colors.h"

#include <QWidget>

namespace platform {

void SetBackColor(QWidget* widget, int32_t colour) {
    if (!widget) return;
    QPalette pal = widget->palette();
    const QColor c = ToQColor(colour);
    pal.setColor(QPalette::Window, c);
    // Base is the background of entry fields and Button that of buttons, so different kinds of
    // widget follow one colour.
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    widget->setPalette(pal);
    // Without this a plain widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void SetForeColor(QWidget* widget, int32_t colour) {
    if (!widget) return;
    QPalette pal = widget->palette();
    const QColor c = ToQColor(colour);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    widget->setPalette(pal);
}

int32_t BackColorOf(const QWidget* widget) { return FromQColor(widget->palette().color(QPalette::Window)); }
int32_t ForeColorOf(const QWidget* widget) { return FromQColor(widget->palette().color(QPalette::WindowText)); }

}  // namespace platform
