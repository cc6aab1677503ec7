#include "platform/clipboard/Clipboard.h"

#include "platform/picture/PictureReading.h"
#include "platform/runtime/ReplaceableService.h"
#include "platform/runtime/WaitingWork.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

class DesktopClipboard : public Clipboard {
public:
    void Clear() override { QGuiApplication::clipboard()->clear(); }
    void SetImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
    // A picture another program put there comes as the bytes of a picture
    // file, fetched only when read; one this program put there is a
    // picture already.
    ClipboardPicture TakePicture() const override {
        ClipboardPicture picture;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data) return picture;
        for (const QString& format : data->formats())
            if (format.startsWith(QLatin1String("image/"))) picture.formats << format;
        if (picture.formats.isEmpty()) {
            if (data->hasImage()) picture.image = qvariant_cast<QImage>(data->imageData());
            return picture;
        }
        picture.fetch = [](const QString& format) {
            QByteArray bytes;
            OnWindowThread([&] {
                if (const QMimeData* offered = QGuiApplication::clipboard()->mimeData()) bytes = offered->data(format);
            });
            return bytes;
        };
        return picture;
    }
    bool HasImage() const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }
    bool HasPasteData() const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data) return false;
        return data->hasImage() || data->hasText() || data->hasFormat(QStringLiteral("application/x-sylk")) ||
               data->hasFormat(QStringLiteral("text/spreadsheet"));
    }
};

using ClipboardSlot = ReplaceableService<Clipboard, DesktopClipboard>;

}  // namespace

PictureRead ReadClipboardPicture(const ClipboardPicture& picture, const PictureWatch& stopped) {
    PictureRead read;
    if (!picture.image.isNull()) {
        read.image = picture.image;
        read.size = picture.image.size();
        return read;
    }
    // A picture refused by a limit is refused in every format it is offered
    // in: the first refusal ends the look.
    PictureReadOptions options;
    options.stopped = stopped;
    for (const QString& format : picture.formats) {
        read = ReadPictureData(picture.fetch(format), options);
        if (read.problem != PictureProblem::NotAPicture) return read;
    }
    return read;
}

void FollowForeignChanges(QObject& owner, std::function<void()> handler) {
    QClipboard* desktop = QGuiApplication::clipboard();
    QObject::connect(desktop, &QClipboard::dataChanged, &owner, [desktop, handler = std::move(handler)] {
        // The program's own writes are known to it already.
        if (!desktop->ownsClipboard()) handler();
    });
}

Clipboard& SystemClipboard() { return ClipboardSlot::Current(); }

void SetClipboard(Clipboard* clipboard) { ClipboardSlot::Install(clipboard); }

}  // namespace platform
