/*
 * Stacks two images in one place and swaps them as the pointer comes and goes. A move over the
 * normal image shows the selected one, and leaving or pressing that one brings the normal one
 * back. The changes go through ShowState, which derives both visibilities from visible_ and
 * selectedShown_.
 */
#include "platform/widgets/HoverImagePair.h"

#include <QEvent>

namespace platform {

HoverImagePair::HoverImagePair(QWidget* parent)
    : QObject(parent), normal_(new ImageControl(parent)), selected_(new ImageControl(parent)) {
    for (ImageControl* image : {normal_, selected_}) {
        image->SetStretch(true);
        image->setCursor(Qt::PointingHandCursor);
    }
    normal_->MouseMove = [this](int, int, double, double) { ShowSelected(); };
    selected_->MouseDown = [this](int, int, double, double) {
        // The normal image is back before Pressed runs, so the callback finds the pair at rest.
        ShowNormal();
        if (Pressed) Pressed();
    };
    selected_->installEventFilter(this);
    ShowState();
}

void HoverImagePair::SetPictures(const QPixmap& normal, const QPixmap& selected) {
    normal_->SetPicture(normal);
    selected_->SetPicture(selected);
}

void HoverImagePair::SetGeometry(const QRect& place) {
    normal_->setGeometry(place);
    selected_->setGeometry(place);
}

void HoverImagePair::SetToolTip(const QString& text) {
    normal_->setToolTip(text);
    selected_->setToolTip(text);
}

void HoverImagePair::ShowSelected() {
    selectedShown_ = true;
    ShowState();
}

void HoverImagePair::ShowNormal() {
    selectedShown_ = false;
    ShowState();
}

void HoverImagePair::SetVisible(bool visible) {
    visible_ = visible;
    ShowState();
}

void HoverImagePair::ShowState() {
    normal_->setVisible(visible_ && !selectedShown_);
    selected_->setVisible(visible_ && selectedShown_);
    if (selected_->isVisible()) selected_->raise();
}

bool HoverImagePair::eventFilter(QObject* watched, QEvent* event) {
    // ShowNormal clears selectedShown_ before hiding the image, so a Leave caused by the hiding
    // itself doesn't run it again.
    if (watched == selected_ && event->type() == QEvent::Leave && selectedShown_) ShowNormal();
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
