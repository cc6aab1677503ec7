#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// How the desktop's opening of a document ended.
enum class DocumentOpening {
    Opened,         // a program took the document
    NoProgram,      // no program is named for it (BROWSER, the desktop's default) and the opener found none of its own
    ProgramFailed,  // a program was started for it, and ended with an error
};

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
    // program takes the document, and where it runs the program itself, it
    // ends only when that program does. `answered`, when given, is told on
    // the window thread how the opening ended, once that is known (when the
    // opener ends, however long it ran; maybe before this returns when none
    // could be started).
    virtual void OpenDocument(const QString& pathOrUrl, std::function<void(DocumentOpening)> answered) = 0;
    void OpenDocument(const QString& pathOrUrl) { OpenDocument(pathOrUrl, nullptr); }
};

ProcessService& Processes();
void SetProcessService(ProcessService* service);  // nullptr: the real one

class RecordingProcessService : public ProcessService {
public:
    QStringList started;
    QStringList opened;
    bool succeed = true;                                  // of StartProgram
    DocumentOpening opening = DocumentOpening::Opened;  // of OpenDocument
    bool StartProgram(const QString& argument) override {
        started << argument;
        return succeed;
    }
    using ProcessService::OpenDocument;
    void OpenDocument(const QString& pathOrUrl, std::function<void(DocumentOpening)> answered) override {
        opened << pathOrUrl;
        if (answered) answered(opening);
    }
};

}  // namespace platform
