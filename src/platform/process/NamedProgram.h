#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// Whether a program was there to open a document. The desktop's opener
// says "no program found" (its exit 3) also after a program it tried
// failed: the one the user named, or one of its own list of browsers that
// it tries where nobody named one. Then the failure is that program's.
namespace platform {

// Whether a BROWSER value names a program: its entries, parted by colons,
// less the empty ones and the desktop opener itself (which the opener
// skips there).
bool BrowserNamesAProgram(const QByteArray& browser);

// The type the desktop picks a document's default program by: a local
// file's type (a page: "text/html"), else the address's scheme handler
// ("x-scheme-handler/https").
QString DocumentType(const QUrl& document);

// Asks the desktop (xdg-mime query default) whether a default program is
// set for `type`, without waiting: `answered` is told on the window thread
// once it has answered; false when the question cannot be asked.
void AskForDesktopDefault(const QString& type, std::function<void(bool named)> answered);

// The browser the desktop's opener (`opener`, the xdg-open script) starts
// on its own for a document where neither BROWSER nor the desktop names a
// program, or an empty text when it would find none: the first program of
// the fallback lists its text holds (its `BROWSER=` lines) found on the
// PATH. The list that adds the user's BROWSER to its own is the one for a
// graphical display, which the opener takes only where DISPLAY or
// WAYLAND_DISPLAY is set. An opener that is no script, or holds no such
// list, gives an empty text.
QString OpenersOwnBrowser(const QString& opener);

}  // namespace platform
