#include "platform/clipboard/Clipboard.h"

#include "platform/runtime/ReplaceableService.h"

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
    bool HasPasteData() const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data) return false;
        return data->hasImage() || data->hasText() || data->hasFormat(QStringLiteral("application/x-sylk")) ||
               data->hasFormat(QStringLiteral("text/spreadsheet"));
    }
};

using ClipboardSlot = ReplaceableService<Clipboard, DesktopClipboard>;

}  // namespace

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
