#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Starting processes: a new instance of this program, or the desktop's
// default application for a document or web page. Tests install a
// recording service.
class ProcessService {
public:
    virtual ~ProcessService() = default;
    // Starts this program's executable with one argument; false on failure.
    virtual bool StartProgram(const QString& argument) = 0;
    // Opens a file or URL with the desktop's default application, without
    // waiting for it: the desktop's opener may take seconds to find that no
    // program takes the document. `answered`, when given, is told on the
    // window thread whether the document was opened, once that is known
    // (when the opener ends, however long it ran; maybe before this
    // returns when none could be started).
    virtual void OpenDocument(const QString& pathOrUrl, std::function<void(bool opened)> answered) = 0;
    void OpenDocument(const QString& pathOrUrl) { OpenDocument(pathOrUrl, nullptr); }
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
    using ProcessService::OpenDocument;
    void OpenDocument(const QString& pathOrUrl, std::function<void(bool opened)> answered) override {
        opened << pathOrUrl;
        if (answered) answered(succeed);
    }
};

}  // namespace platform
