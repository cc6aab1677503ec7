#include "platform/process/ProcessService.h"

#include "platform/runtime/ReplaceableService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

class SystemProcessService : public ProcessService {
public:
    bool StartProgram(const QString& argument) override {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {argument});
    }
    bool OpenDocument(const QString& pathOrUrl) override {
        const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
        return QDesktopServices::openUrl(url);
    }
};

using ProcessSlot = ReplaceableService<ProcessService, SystemProcessService>;

}  // namespace

ProcessService& Processes() { return ProcessSlot::Current(); }

void SetProcessService(ProcessService* service) { ProcessSlot::Install(service); }

}  // namespace platform
