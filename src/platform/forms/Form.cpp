/*
 * Translates between the twips callers use and Qt's pixels, and routes closing through the form
 * registry. Child windows take their position from the parent widget and keep their maximised
 * state in a flag, while top-level windows leave that state to the window system.
 */
#include "platform/forms/Form.h"

#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"

#include <QCloseEvent>

namespace platform {

using units::PixelsToTwips;
using units::TwipsToPixels;

Form::Form(QWidget* parent) : QWidget(parent) {}
Form::~Form() = default;

int Form::Left() const { return PixelsToTwips(IsMdiChild() ? x() : frameGeometry().x()); }
int Form::Top() const { return PixelsToTwips(IsMdiChild() ? y() : frameGeometry().y()); }
int Form::Width() const { return PixelsToTwips(width()); }
int Form::Height() const { return PixelsToTwips(height()); }
int Form::ScaleWidth() const { return PixelsToTwips(contentsRect().width()); }
int Form::ScaleHeight() const { return PixelsToTwips(contentsRect().height()); }

void Form::Move(int left, int top, int width, int height) {
    // A negative size keeps the present one in pixels, sparing it a rounding trip through twips.
    const int w = width < 0 ? this->width() : TwipsToPixels(width);
    const int h = height < 0 ? this->height() : TwipsToPixels(height);
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(w, 0), std::max(h, 0));
}

void Form::SetLeft(int twips) { move(TwipsToPixels(twips), y()); }
void Form::SetWidth(int twips) { resize(std::max(TwipsToPixels(twips), 0), height()); }
void Form::SetHeight(int twips) { resize(width(), std::max(TwipsToPixels(twips), 0)); }

int Form::WindowState() const {
    // Tested first because Qt can hold a window as minimised and maximised at once.
    if (isMinimized()) return vbMinimized;
    if (IsMdiChild() ? maximised_ : isMaximized()) return vbMaximized;
    return vbNormal;
}

void Form::SetWindowState(int state) {
    maximised_ = state == vbMaximized;
    if (IsMdiChild()) {
        // A maximised child fills its parent's area as it is now; Show() fits it again.
        if (maximised_ && parentWidget()) setGeometry(parentWidget()->rect());
        return;
    }
    switch (state) {
    case vbMinimized: setWindowState(Qt::WindowMinimized); break;
    case vbMaximized: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;
    }
}

void Form::Show() {
    if (IsMdiChild()) {
        // A child cannot become visible while its top-level window is hidden, so that window is
        // shown first.
        if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr; top && !top->isVisible()) top->show();
        if (maximised_ && parentWidget()) setGeometry(parentWidget()->rect());
        raise();
    }
    show();
}

void Form::closeEvent(QCloseEvent* event) {
    // The user's close box asks the registry, so the unload handlers run.
    event->ignore();
    // The ignored event leaves the window open, so a handler that cancels keeps it on screen.
    // While the registry is already unloading the window, a further close request must not start a
    // second round.
    if (!unloading_) FormRegistry::Instance().Unload(this, vbFormControlMenu);
}

void Form::resizeEvent(QResizeEvent* event) {
    // The new size is already in place here, so Form_Resize can lay out from ScaleWidth() and
    // ScaleHeight().
    QWidget::resizeEvent(event);
    Form_Resize();
}

}  // namespace platform
