#include "platform/process/ProcessService.h"

#include "platform/process/NamedProgram.h"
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
    void OpenDocument(const QString& pathOrUrl, std::function<void(DocumentOpening)> answered) override {
        const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            tell(answered, openWithQt(url));
            return;
        }
        openWithDesktopOpener(opener, url, std::move(answered));
    }

private:
    // The desktop opener's own exit code for "a required tool could not be
    // found": it found no program to start for the document.
    static constexpr int kOpenerFoundNoProgram = 3;

    static void tell(const std::function<void(DocumentOpening)>& answered, DocumentOpening opening) {
        if (answered) answered(opening);
    }

    // The opener found no program that took the document. When the user
    // named one (BROWSER, or the desktop's default for the document's
    // type), the opener tried it first and it failed: that program ended
    // with an error. Where BROWSER is not set, the opener also tries a
    // list of browsers of its own, and one it found there failed the same
    // way. Only where none is named and none of its own is found is there
    // no program.
    static void tellNoProgramUnlessOneRan(const QString& opener, const QUrl& url,
                                          const std::function<void(DocumentOpening)>& answered) {
        if (BrowserNamesAProgram(qgetenv("BROWSER"))) return tell(answered, DocumentOpening::ProgramFailed);
        const bool ownListTried = qEnvironmentVariableIsEmpty("BROWSER");
        AskForDesktopDefault(DocumentType(url), [answered, opener, ownListTried](bool named) {
            const bool ran = named || (ownListTried && !OpenersOwnBrowser(opener).isEmpty());
            tell(answered, ran ? DocumentOpening::ProgramFailed : DocumentOpening::NoProgram);
        });
    }

    // Qt starts a program for the document, or finds none to start.
    static DocumentOpening openWithQt(const QUrl& url) {
        return QDesktopServices::openUrl(url) ? DocumentOpening::Opened : DocumentOpening::NoProgram;
    }

    // The desktop's opener (xdg-open) starts even where no program takes
    // the document, and then ends with a failure, after a few seconds at
    // times: only its end tells whether the document was opened. Where it
    // runs the program it found in the foreground (a browser with no
    // desktop to hand the page to), it ends when that program does, maybe
    // long after the page was shown, and with an error of the program's
    // when that one fails: so its exit code tells "no program found" from
    // "the program ended with an error" (a "no program found" after a
    // program it tried failed is that program's error, above). It is
    // watched from the window thread's events, never waited for. An opener
    // that cannot be started leaves the document to Qt's own opening.
    static void openWithDesktopOpener(const QString& opener, const QUrl& url,
                                      std::function<void(DocumentOpening)> answered) {
        auto* process = new QProcess;  // goes by itself once the opener has ended
        process->setProgram(opener);
        process->setArguments({url.toString()});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, opener, url, answered](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (status == QProcess::NormalExit && exitCode == 0)
                                 tell(answered, DocumentOpening::Opened);
                             else if (status == QProcess::NormalExit && exitCode == kOpenerFoundNoProgram)
                                 tellNoProgramUnlessOneRan(opener, url, answered);
                             else
                                 tell(answered, DocumentOpening::ProgramFailed);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, url, answered](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;  // a crash ends with finished
            process->deleteLater();
            tell(answered, openWithQt(url));
        });
        process->start();
    }
};

using ProcessSlot = ReplaceableService<ProcessService, SystemProcessService>;

}  // namespace

ProcessService& Processes() { return ProcessSlot::Current(); }

void SetProcessService(ProcessService* service) { ProcessSlot::Install(service); }

}  // namespace platform
