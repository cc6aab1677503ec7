/*
 * Finds whether a program is named, or would be found, for a document, from three sources: a
 * BROWSER value, the desktop's default and the opener script's own text. DocumentType gives the
 * type that AskForDesktopDefault asks about. That question runs another process and so answers
 * through a callback, while the other functions return their result directly. None of them opens
 * the document.
 */
#include "platform/process/NamedProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

bool BrowserNamesAProgram(const QByteArray& browser) {
    for (const QByteArray& entry : browser.split(':')) {
        // "xdg-open: firefox" names a program, while " :xdg-open" does not.
        const QByteArray program = entry.trimmed();
        if (!program.isEmpty() && program != "xdg-open") return true;
    }
    return false;
}

QString DocumentType(const QUrl& document) {
    // Judged by the file's name alone; its contents are not read.
    if (document.isLocalFile())
        return QMimeDatabase().mimeTypeForFile(document.toLocalFile(), QMimeDatabase::MatchExtension).name();
    return QStringLiteral("x-scheme-handler/") + document.scheme();
}

void AskForDesktopDefault(const QString& type, std::function<void(bool named)> answered) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Here the callback runs before this function returns.
    if (tool.isEmpty()) return answered(false);
    auto* query = new QProcess;  // goes by itself once it has answered
    query->setProgram(tool);
    query->setArguments({QStringLiteral("query"), QStringLiteral("default"), type});
    query->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(query, &QProcess::finished, query,
                     [query, answered](int exitCode, QProcess::ExitStatus status) {
                         query->deleteLater();
                         // A clean exit with no output still means that no default is set.
                         const bool named = status == QProcess::NormalExit && exitCode == 0 &&
                                            !query->readAllStandardOutput().trimmed().isEmpty();
                         answered(named);
                     });
    QObject::connect(query, &QProcess::errorOccurred, query, [query, answered](QProcess::ProcessError error) {
        // Only a failed start is answered here, as finished never follows it; so `answered` is
        // told once.
        if (error != QProcess::FailedToStart) return;  // a crash ends with finished
        query->deleteLater();
        answered(false);
    });
    query->start();
}

QString OpenersOwnBrowser(const QString& opener) {
    // The opener is a script of a few dozen kilobytes; more is not read.
    constexpr qint64 kLongestOpener = 1 << 20;
    QFile file(opener);
    if (!QFileInfo(opener).isFile() || !file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray text = file.read(kLongestOpener);
    if (!text.startsWith("#!")) return QString();
    // Takes only unquoted values that fill the line: BROWSER=a:b gives "a:b", but a value with a
    // quote or backtick is passed over.
    static const QRegularExpression list(QStringLiteral("^\\s*BROWSER=([^\\s;\"'`]+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    for (auto lists = list.globalMatch(QString::fromUtf8(text)); lists.hasNext();) {
        const QString entries = lists.next().captured(1);
        if (entries.contains(QLatin1String("$BROWSER")) && !display) continue;
        for (const QString& entry : entries.split(u':', Qt::SkipEmptyParts)) {
            if (entry.startsWith(u'$')) continue;  // the user's own, not named here
            // The order of the script's lines, then of the entries in each, decides which program
            // wins.
            if (const QString found = QStandardPaths::findExecutable(entry); !found.isEmpty()) return found;
        }
    }
    return QString();
}

}  // namespace platform
