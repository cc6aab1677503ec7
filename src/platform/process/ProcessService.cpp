#include "platform/process/ProcessService.h"

#include "platform/runtime/ReplaceableService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

namespace platform {

namespace {

class SystemProcessService : public ProcessService {
public:
    bool StartProgram(const QString& argument) override {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {argument});
    }
    bool OpenDocument(const QString& pathOrUrl) override {
        const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
        if (const std::optional<bool> opened = openWithDesktopOpener(url)) return *opened;
        return QDesktopServices::openUrl(url);
    }

private:
    // The desktop's opener (xdg-open) starts even where no program takes the
    // document, and then ends with a failure: its answer is waited for a
    // moment, so that "nothing opened" is not taken for success. An opener
    // still running by then runs the program that shows the document.
    // Nothing when there is no such opener.
    static std::optional<bool> openWithDesktopOpener(const QUrl& url) {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) return std::nullopt;
        auto* process = new QProcess;
        process->setProgram(opener);
        process->setArguments({url.toString()});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start();
        if (!process->waitForStarted(kOpenerStartMs)) {
            delete process;
            return std::nullopt;
        }
        if (process->waitForFinished(kOpenerAnswerMs)) {
            const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
            delete process;
            return opened;
        }
        // Left to run on its own; it goes once it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }

    static constexpr int kOpenerStartMs = 5000;
    static constexpr int kOpenerAnswerMs = 3000;
};

using ProcessSlot = ReplaceableService<ProcessService, SystemProcessService>;

}  // namespace

ProcessService& Processes() { return ProcessSlot::Current(); }

void SetProcessService(ProcessService* service) { ProcessSlot::Install(service); }

}  // namespace platform
