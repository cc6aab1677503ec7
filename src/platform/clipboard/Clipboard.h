#pragma once
#include <QImage>

namespace platform {

// The clipboard as the program uses it: pictures only (a device-independent
// bitmap), cleared when the chart is committed and when the program ends.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetImage(const QImage& image) = 0;
    virtual QImage GetImage() const = 0;  // null when no picture is there
    virtual bool HasImage() const = 0;
};

Clipboard& SystemClipboard();
void SetClipboard(Clipboard* clipboard);  // nullptr: the desktop's clipboard

// A clipboard of the process alone, for tests.
class MemoryClipboard : public Clipboard {
public:
    void Clear() override { image_ = QImage(); }
    void SetImage(const QImage& image) override { image_ = image; }
    QImage GetImage() const override { return image_; }
    bool HasImage() const override { return !image_.isNull(); }

private:
    QImage image_;
};

}  // namespace platform
