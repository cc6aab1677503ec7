/*
 * Gathers the document's bytes in memory and passes them in blocks to a QSaveFile, which replaces
 * the target only on commit. Create must come first and Close or Discard ends the file; a non-null
 * file_ is what marks the stream as open.
 */
#include "output/pdf/PdfOutputStream.h"

#include "output/pdf/PdfErrors.h"

#include <QSaveFile>

namespace output::pdf {

PdfOutputStream::PdfOutputStream() = default;

PdfOutputStream::~PdfOutputStream() { Discard(); }

bool PdfOutputStream::Create(const QString& path) {
    Discard();
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        lastError_ = file->errorString();
        return false;
    }
    file_ = std::move(file);
    lastError_.clear();
    return true;
}

bool PdfOutputStream::IsOpen() const { return file_ != nullptr; }

QString PdfOutputStream::ErrorText() const { return lastError_; }

namespace {
constexpr qsizetype kBlockSize = 1 << 20;  // what is gathered before a write
constexpr qsizetype kDirectSize = 1 << 19;  // larger pieces (images) are written as they are
}  // namespace

void PdfOutputStream::Write(QByteArrayView bytes) {
    if (!file_) throw PdfOutputError(QStringLiteral("The PDF file is not open for writing"));
    if (bytes.size() >= kDirectSize) {
        // The gathered bytes come before this piece in the document, so they must go out first.
        Flush();
        // The result is not looked at here: QSaveFile remembers a write error and commit then
        // fails.
        file_->write(bytes.data(), bytes.size());
        return;
    }
    if (static_cast<qsizetype>(pending_.size()) + bytes.size() > kBlockSize) Flush();
    if (pending_.capacity() < static_cast<size_t>(kBlockSize)) pending_.reserve(kBlockSize);
    pending_.append(bytes.data(), static_cast<size_t>(bytes.size()));
}

void PdfOutputStream::WriteLine(QByteArrayView text) {
    Write(text);
    Write(QByteArrayView("\r\n", 2));
}

void PdfOutputStream::Flush() {
    if (file_ && !pending_.empty()) file_->write(pending_.data(), static_cast<qint64>(pending_.size()));
    pending_.clear();
}

void PdfOutputStream::Close() {
    if (!file_) throw PdfOutputError(QStringLiteral("The PDF file is not open for writing"));
    Flush();
    // Moved out of the member before the commit, so the stream counts as closed even when the
    // commit fails, and a second Close throws.
    const std::unique_ptr<QSaveFile> file = std::move(file_);
    if (!file->commit()) {
        lastError_ = file->errorString();
        throw PdfOutputError(QStringLiteral("The PDF file could not be written: ") + lastError_);
    }
}

void PdfOutputStream::Discard() {
    if (file_) file_->cancelWriting();
    file_.reset();
    pending_.clear();
}

}  // namespace output::pdf
