#include "platform/dialogs/DialogService.h"

#include "platform/dialogs/QtDialogService.h"

#include <QStringList>

namespace platform {

namespace {
DialogService*& installed() {
    static DialogService* service = nullptr;
    return service;
}
}  // namespace

DialogService& Dialogs() {
    static QtDialogService qtService;
    return installed() ? *installed() : qtService;
}

void SetDialogService(DialogService* service) { installed() = service; }

QString ProgramTitle() { return QStringLiteral("Zentrova"); }

int MsgBox(const QString& text, int style, const QString& title) {
    return Dialogs().Message({text, style, title.isEmpty() ? ProgramTitle() : title});
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace platform
