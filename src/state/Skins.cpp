/*
 * Turns a picture's stem into a file path, loads the file and hands the picture to a control. Each
 * call reads the file again, as nothing is cached here. The states of a button load independently,
 * so one missing file does not stop the others.
 */
#include "state/Skins.h"

#include "platform/files/ProgramFolder.h"
#include "platform/widgets/ImageControl.h"
#include "platform/widgets/PictureButton.h"

namespace state {

QString SkinPath(const QString& stem) {
    return platform::ProgramPath(QStringLiteral("Icons/img/images/") + stem + QStringLiteral(".jpg"));
}

QPixmap SkinPicture(const QString& stem) { return QPixmap(SkinPath(stem)); }

namespace {
template <typename Setter>
void setIfLoaded(const char* stem, Setter set) {
    // A null stem, the default for the disabled picture, skips that state.
    if (!stem) return;
    const QPixmap picture = SkinPicture(QString::fromLatin1(stem));
    if (!picture.isNull()) set(picture);
}
}  // namespace

void ApplySkin(platform::PictureButton* button, const char* resting, const char* pressed, const char* disabled) {
    setIfLoaded(resting, [&](const QPixmap& p) { button->SetPicture(p); });
    setIfLoaded(pressed, [&](const QPixmap& p) { button->SetDownPicture(p); });
    setIfLoaded(disabled, [&](const QPixmap& p) { button->SetDisabledPicture(p); });
}

void ApplySkin(platform::ImageControl* image, const char* stem) {
    setIfLoaded(stem, [&](const QPixmap& p) { image->SetPicture(p); });
}

}  // namespace state
