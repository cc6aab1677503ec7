#include "platform/process/ProcessService.h"

#include "platform/runtime/ReplaceableService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

class SystemProcessService : public ProcessService {
public:
    bool StartProgram(const QString& argument) override {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {argument});
    }
    void OpenDocument(const QString& pathOrUrl, std::function<void(bool opened)> answered) override {
        const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            tell(answered, QDesktopServices::openUrl(url));
            return;
        }
        openWithDesktopOpener(opener, url, std::move(answered));
    }

private:
    static void tell(const std::function<void(bool)>& answered, bool opened) {
        if (answered) answered(opened);
    }

    // The desktop's opener (xdg-open) starts even where no program takes
    // the document, and then ends with a failure, after a few seconds at
    // times (a browser that will not start): only its end tells whether the
    // document was opened. It is watched from the window thread's events,
    // never waited for; it may run as long as the program it starts does.
    // An opener that cannot be started leaves the document to Qt's own
    // opening.
    static void openWithDesktopOpener(const QString& opener, const QUrl& url,
                                      std::function<void(bool opened)> answered) {
        auto* process = new QProcess;  // goes by itself once the opener has ended
        process->setProgram(opener);
        process->setArguments({url.toString()});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, answered](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             tell(answered, status == QProcess::NormalExit && exitCode == 0);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, url, answered](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;  // a crash ends with finished
            process->deleteLater();
            tell(answered, QDesktopServices::openUrl(url));
        });
        process->start();
    }
};

using ProcessSlot = ReplaceableService<ProcessService, SystemProcessService>;

}  // namespace

ProcessService& Processes() { return ProcessSlot::Current(); }

void SetProcessService(ProcessService* service) { ProcessSlot::Install(service); }

}  // namespace platform
