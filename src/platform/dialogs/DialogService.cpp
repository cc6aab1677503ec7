#include "platform/dialogs/DialogService.h"

#include "platform/dialogs/QtDialogService.h"
#include "platform/runtime/ReplaceableService.h"
#include "platform/widgets/ShownText.h"

#include <QStringList>

namespace platform {

using DialogSlot = ReplaceableService<DialogService, QtDialogService>;

DialogService& Dialogs() { return DialogSlot::Current(); }

void SetDialogService(DialogService* service) { DialogSlot::Install(service); }

QString ProgramTitle() { return QStringLiteral("Zentrova"); }

int MsgBox(const QString& text, int style, const QString& title) {
    // A message that quotes what a file holds is held to a length a box can show.
    return Dialogs().Message({ShownText(text, kMessageTextLimit), style, title.isEmpty() ? ProgramTitle() : title});
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Bitmap (*.bmp)" already names its pattern as Qt wants it.
        const bool named = parts[i].trimmed().endsWith(QLatin1Char('(') + patterns.trimmed() + QLatin1Char(')'));
        entries << (named ? parts[i] : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    // A description without its pattern ("PDF (*.pdf)") still shows, and
    // its own pattern in brackets still filters.
    if (parts.size() % 2 == 1) {
        const QString alone = parts.back().trimmed();
        if (alone.endsWith(QLatin1Char(')')) && alone.contains(QLatin1Char('('))) entries << parts.back();
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace platform
