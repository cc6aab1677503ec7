#pragma once
#include "platform/forms/Controls.h"
#include "platform/widgets/ColorValue.h"
#include "platform/widgets/MouseHandler.h"

#include <QAbstractButton>
#include <QPixmap>
#include <map>
#include <optional>

namespace platform {

// A command button that shows pictures instead of a caption: the resting
// picture, the pressed picture while it is held down, and the disabled
// picture while it is switched off (a faded grey resting picture when it
// has none). Under the pointer it shows its hover picture, or, without
// one, the resting picture lit a little. The picture is centred and
// shrunk to fit when it is larger than the button.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    QPixmap DownPicture() const { return downPicture_; }
    void SetDownPicture(const QPixmap& picture);
    QPixmap DisabledPicture() const { return disabledPicture_; }
    void SetDisabledPicture(const QPixmap& picture);
    void SetHoverPicture(const QPixmap& picture);

    // The face behind the picture; without one the button lets its parent
    // show through.
    std::optional<ColorValue> BackColor() const { return backColor_; }
    void SetBackColor(ColorValue color);

    // The colour the pictures were drawn on. Where it reaches a picture's
    // edge the button lets its parent show through, so a picture drawn on
    // one colour sits cleanly on a window of another. None at first.
    void SetMaskColor(ColorValue color);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return !isHidden(); }  // its own setting, also while its window is hidden
    void SetVisible(bool visible) { setVisible(visible); }

    // The picture the button shows in its present state.
    QPixmap ShownPicture() const;

    ClickHandler Click;
    MouseHandler MouseMove;  // also without a button held
    MouseHandler MouseDown;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QPixmap picture_, downPicture_, disabledPicture_, hoverPicture_;
    QPixmap greyed_;  // stand-in disabled picture, made when the resting one is set
    std::optional<ColorValue> backColor_;
    std::optional<ColorValue> maskColor_;
    // The pictures as painted with the mask colour see-through, by cache key.
    mutable std::map<qint64, QPixmap> masked_;
    QPixmap painted(const QPixmap& picture) const;
    bool hovered_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace platform
