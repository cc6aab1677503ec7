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

void PdfOutputStream::Write(const QByteArray& bytes) {
    if (!file_) throw PdfOutputError(QStringLiteral("The PDF file is not open for writing"));
    file_->write(bytes);
}

void PdfOutputStream::WriteLine(const QByteArray& text) {
    Write(text);
    Write(QByteArrayLiteral("\r\n"));
}

void PdfOutputStream::Close() {
    if (!file_) throw PdfOutputError(QStringLiteral("The PDF file is not open for writing"));
    const std::unique_ptr<QSaveFile> file = std::move(file_);
    if (!file->commit()) {
        lastError_ = file->errorString();
        throw PdfOutputError(QStringLiteral("The PDF file could not be written: ") + lastError_);
    }
}

void PdfOutputStream::Discard() {
    if (file_) file_->cancelWriting();
    file_.reset();
}

}  // namespace output::pdf
