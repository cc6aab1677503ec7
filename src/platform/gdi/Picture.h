#pragma once
#include "platform/gdi/Bitmap.h"

#include <QString>
#include <memory>

namespace platform::gdi {

// What a picture object holds.
enum class PictureType { None, Bitmap, Metafile, Icon };

// A picture object as the form run time hands it around: empty, or a
// handle of some kind. A bitmap picture owns its bitmap (shared by copies
// of the picture, released with the last of them).
class Picture {
public:
    Picture() = default;
    Picture(PictureType type, std::shared_ptr<Bitmap> handle) : type_(type), handle_(std::move(handle)) {}
    static Picture FromBitmap(std::unique_ptr<Bitmap> bitmap) {
        return bitmap ? Picture(PictureType::Bitmap, std::move(bitmap)) : Picture();
    }

    PictureType Type() const { return handle_ ? type_ : PictureType::None; }
    bool IsEmpty() const { return !handle_; }
    // The bitmap behind a bitmap picture; nothing for other kinds.
    Bitmap* BitmapHandle() const { return Type() == PictureType::Bitmap ? handle_.get() : nullptr; }

private:
    PictureType type_ = PictureType::None;
    std::shared_ptr<Bitmap> handle_;
};

// The run time's picture loader: a BMP file keeps its own depth and colour
// table, an icon is an icon picture, any other picture Qt can read becomes
// a 32-bit bitmap. An empty picture when the file cannot be read.
Picture LoadPicture(const QString& path);

}  // namespace platform::gdi
