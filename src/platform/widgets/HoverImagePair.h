#pragma once
#include "platform/forms/Controls.h"
#include "platform/widgets/ImageControl.h"

#include <QObject>

namespace platform {

// A link button made of two pictures at the same place: the normal one
// and the highlighted one, one of them showing at a time. The pointer
// moving onto the normal picture brings up the highlighted one; the
// pointer leaving it, or ShowNormal (the window's own reset, e.g. when the
// pointer crosses the strip behind the buttons), puts the normal one back.
// A mouse button pressed on the highlighted picture puts the normal one
// back and then runs Pressed.
//
// The pair handles the images' MouseMove and MouseDown itself; a window
// that needs more hooks them through Pressed.
class HoverImagePair : public QObject {
    Q_OBJECT
public:
    explicit HoverImagePair(QWidget* parent);

    ImageControl& Normal() { return *normal_; }
    ImageControl& Selected() { return *selected_; }

    // Both pictures stretched over the pair's place (pixels of the parent).
    void SetPictures(const QPixmap& normal, const QPixmap& selected);
    void SetGeometry(const QRect& place);
    void SetToolTip(const QString& text);

    void ShowSelected();
    void ShowNormal();
    bool IsSelected() const { return selectedShown_; }

    // A hidden pair shows neither picture, whatever is asked of it.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    ClickHandler Pressed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowState();

    ImageControl* normal_;
    ImageControl* selected_;
    bool selectedShown_ = false;
    bool visible_ = true;
};

}  // namespace platform
