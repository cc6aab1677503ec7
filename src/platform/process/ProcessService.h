#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Starting processes: a new instance of this program, or the desktop's
// default application for a document or web page. Tests install a
// recording service.
class ProcessService {
public:
    virtual ~ProcessService() = default;
    // Starts this program's executable with one argument; false on failure.
    virtual bool StartProgram(const QString& argument) = 0;
    // Opens a file or URL with the desktop's default application.
    virtual bool OpenDocument(const QString& pathOrUrl) = 0;
};

ProcessService& Processes();
void SetProcessService(ProcessService* service);  // nullptr: the real one

class RecordingProcessService : public ProcessService {
public:
    QStringList started;
    QStringList opened;
    bool succeed = true;
    bool StartProgram(const QString& argument) override {
        started << argument;
        return succeed;
    }
    bool OpenDocument(const QString& pathOrUrl) override {
        opened << pathOrUrl;
        return succeed;
    }
};

}  // namespace platform
