#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <string>

class QSaveFile;

// The writer's output file. The document is written to a scratch file
// beside the target and renamed over it when the document ends, so a failed
// or abandoned export leaves no truncated file and an existing file as it
// was.
namespace output::pdf {

class PdfOutputStream {
public:
    PdfOutputStream();
    ~PdfOutputStream();  // an open stream is discarded
    PdfOutputStream(const PdfOutputStream&) = delete;
    PdfOutputStream& operator=(const PdfOutputStream&) = delete;

    // Starts a new file for `path`, dropping any open one; false when the
    // scratch file cannot be created.
    bool Create(const QString& path);
    bool IsOpen() const;
    QString ErrorText() const;

    // The bytes, then (for WriteLine) CR LF. Throw PdfOutputError when no
    // file is open. Small writes are gathered and written in large blocks.
    void Write(QByteArrayView bytes);
    void WriteLine(QByteArrayView text);

    // Puts the finished file in place of the target. Throws PdfOutputError
    // when a write failed or the rename fails; the target then stays as it
    // was.
    void Close();
    // Drops the scratch file.
    void Discard();

private:
    void Flush();

    std::unique_ptr<QSaveFile> file_;
    std::string pending_;  // small writes gathered for one block
    QString lastError_;
};

}  // namespace output::pdf
