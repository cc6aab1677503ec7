#pragma once
#include <QPixmap>
#include <QString>

namespace platform {
class PictureButton;
class ImageControl;
}  // namespace platform

// Skin pictures: JPEG files in Icons/img/images/ under the program folder,
// loaded by each window when it loads. A missing or unreadable file leaves
// the control's own picture.
namespace state {

QString SkinPath(const QString& stem);
// The picture, or a null pixmap when the file cannot be read.
QPixmap SkinPicture(const QString& stem);

// Resting, pressed and (optional) disabled pictures of a picture button.
void ApplySkin(platform::PictureButton* button, const char* resting, const char* pressed,
               const char* disabled = nullptr);
// The picture of an image or picture box.
void ApplySkin(platform::ImageControl* image, const char* stem);

}  // namespace state
