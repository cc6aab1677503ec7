#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// Whether the user has named a program to open a document. The desktop's
// opener says "no program found" (its exit 3) also after the program the
// user named was tried and failed: then the failure is that program's.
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

}  // namespace platform
