#pragma once
#include <QAbstractButton>
#include <QImage>

namespace canvas {

// A graphical command button: it shows its picture, and its pressed
// picture while it is held down, centred on its back colour.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    void SetDownPicture(const QImage& picture);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage downPicture_;
};

}  // namespace canvas
