#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include "platform/widgets/PictureButton.h"

class QLabel;
class QWidget;

// The look the step windows share: placing controls in twips, the theme's
// colours, fonts, and the picture buttons with their skin files.
namespace state::look {

// The theme's colours as they stand (set at start-up).
QColor BackColor();
QColor PanelColor();
QColor TextColor();

// Puts a control at left, top with width, height, all in twips.
void Place(QWidget* control, int left, int top, int width, int height);
void SetBackColor(QWidget* control, const QColor& color);
void SetTextColor(QWidget* control, const QColor& color);
// Verdana at the point size (the system's substitute where it is missing).
QFont Verdana(double points, bool bold = false);
// A label with a transparent background.
QLabel* MakeLabel(const QString& text, QWidget* parent, const QColor& color, const QFont& font);

// Lines drawn along the edges of a window, over its controls (the border of
// a window that has no frame of its own). Follows the window's size.
class BorderLines : public QWidget {
    Q_OBJECT
public:
    BorderLines(QWidget* window, const QColor& color, int widthPixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    int width_;
};

// A picture button whose pictures come from the skin folder by file stem;
// its caption is its tool tip.
class PictureButton : public platform::PictureButton {
    Q_OBJECT
public:
    PictureButton(const QString& caption, QWidget* parent);
    void SetSkin(const QString& resting, const QString& pressed, const QString& disabled = QString());
};

}  // namespace state::look
