#pragma once
#include "platform/picture/PictureReading.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// What the clipboard holds as a picture: one this program put there, or
// the picture files another program offers, not yet fetched nor read.
// Taking it is quick; fetching and reading the files may take long
// (ReadClipboardPicture).
struct ClipboardPicture {
    QImage image;  // the program's own
    // The picture file formats offered ("image/png"), in the order offered,
    // and the bytes of one of them, fetched when asked for (from any
    // thread: the clipboard itself is asked on the window thread).
    QStringList formats;
    std::function<QByteArray(const QString& format)> fetch;
    bool Empty() const { return image.isNull() && formats.isEmpty(); }
};

// The picture as the program pastes it: its own as it is; another
// program's read as every picture the user gives (PictureReading.h), the
// first offered format that is a picture, with the reason when that one is
// refused (a JPEG of too many scans, too large: the same in every format),
// or NotAPicture when none is. No picture and no problem when nothing was
// there. Runs on any thread; a read the watch stops ends Cancelled.
PictureRead ReadClipboardPicture(const ClipboardPicture& picture, const PictureWatch& stopped = {});

// The clipboard as the program uses it: it writes pictures only (a
// device-independent bitmap) and clears it when the chart is committed and
// when the program ends; it reads pictures, and asks whether anything the
// Edit menu's Paste answers to is there.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetImage(const QImage& image) = 0;
    // What is there as a picture (on the window thread).
    virtual ClipboardPicture TakePicture() const = 0;
    // The picture read; null when no picture is there or it was refused.
    QImage GetImage() const { return ReadClipboardPicture(TakePicture()).image; }
    virtual bool HasImage() const = 0;
    // A picture, a text or a spreadsheet link (SYLK) is there.
    virtual bool HasPasteData() const = 0;
};

Clipboard& SystemClipboard();
void SetClipboard(Clipboard* clipboard);  // nullptr: the desktop's clipboard

// Tells `handler` each time another program puts something on the desktop's
// clipboard or takes it away (the program's own writes tell nothing), for
// as long as `owner` lives.
void FollowForeignChanges(QObject& owner, std::function<void()> handler);

// A clipboard of the process alone, for tests. Like the desktop's it holds
// one thing at a time: a picture, or a text another program put there.
class MemoryClipboard : public Clipboard {
public:
    void Clear() override {
        image_ = QImage();
        text_.clear();
    }
    void SetImage(const QImage& image) override {
        Clear();
        image_ = image;
    }
    void SetText(const QString& text) {
        Clear();
        text_ = text;
    }
    ClipboardPicture TakePicture() const override { return {image_, {}, {}}; }
    bool HasImage() const override { return !image_.isNull(); }
    bool HasPasteData() const override { return HasImage() || !text_.isEmpty(); }

private:
    QImage image_;
    QString text_;
};

}  // namespace platform
