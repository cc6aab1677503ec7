#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// The clipboard as the program uses it: it writes pictures only (a
// device-independent bitmap) and clears it when the chart is committed and
// when the program ends; it reads pictures, and asks whether anything the
// Edit menu's Paste answers to is there.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetImage(const QImage& image) = 0;
    virtual QImage GetImage() const = 0;  // null when no picture is there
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
// one thing at a time: a picture or a text another program put there.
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
    QImage GetImage() const override { return image_; }
    bool HasImage() const override { return !image_.isNull(); }
    bool HasPasteData() const override { return HasImage() || !text_.isEmpty(); }

private:
    QImage image_;
    QString text_;
};

}  // namespace platform
