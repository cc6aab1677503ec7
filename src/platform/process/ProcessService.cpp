#include "platform/process/ProcessService.h"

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

ProcessService*& installed() {
    static ProcessService* service = nullptr;
    return service;
}

}  // namespace

ProcessService& Processes() {
    static SystemProcessService system;
    return installed() ? *installed() : system;
}

void SetProcessService(ProcessService* service) { installed() = service; }

}  // namespace platform
