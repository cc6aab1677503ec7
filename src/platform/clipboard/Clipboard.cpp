#include "platform/clipboard/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

class DesktopClipboard : public Clipboard {
public:
    void Clear() override { QGuiApplication::clipboard()->clear(); }
    void SetImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
    QImage GetImage() const override { return QGuiApplication::clipboard()->image(); }
    bool HasImage() const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }
};

Clipboard*& installed() {
    static Clipboard* clipboard = nullptr;
    return clipboard;
}

}  // namespace

Clipboard& SystemClipboard() {
    static DesktopClipboard desktop;
    return installed() ? *installed() : desktop;
}

void SetClipboard(Clipboard* clipboard) { installed() = clipboard; }

}  // namespace platform
