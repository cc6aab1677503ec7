#pragma once
#include "platform/runtime/VbError.h"

// Failures the PDF writer hands to its caller. Each is raised before the
// failing call appends anything to the page or stores anything, so a caught
// error leaves the document as it was. They carry the run-time error numbers
// the program's handlers know, and the export turns any of them into its one
// "Error Creating PDF" message.
namespace output::pdf {

class PdfError : public platform::VbError {
public:
    using platform::VbError::VbError;
};

// No output file: none was named, it could not be created, a write failed,
// or the document was already ended.
class PdfOutputError : public PdfError {
public:
    explicit PdfOutputError(const QString& description) : PdfError(kErrNoOutput, description) {}
    static constexpr long kErrNoOutput = 91;
};

// A colour argument that is not a colour: a "#" text without six hex digits,
// an array that is not three numbers, a value outside 0 to 16777215.
class PdfColorError : public PdfError {
public:
    PdfColorError(long number, const QString& description) : PdfError(number, description) {}
    static constexpr long kTypeMismatch = 13;
    static constexpr long kOverflow = 6;
};

// A polygon whose coordinate list is empty or odd.
class PdfPolygonError : public PdfError {
public:
    explicit PdfPolygonError(const QString& description) : PdfError(5, description) {}
};

// A font whose metric file is not there.
class PdfMetricFileMissing : public PdfError {
public:
    explicit PdfMetricFileMissing(const QString& path)
        : PdfError(platform::kErrFileNotFound, QStringLiteral("Font metric file not found: ") + path), path_(path) {}
    const QString& Path() const { return path_; }

private:
    QString path_;
};

// A metric file whose character lines cannot be read.
class PdfMetricFormatError : public PdfError {
public:
    explicit PdfMetricFormatError(const QString& description) : PdfError(13, description) {}
};

// A cell drawn before any font size was set (its width limit divides by it).
class PdfFontSizeError : public PdfError {
public:
    PdfFontSizeError() : PdfError(11, QStringLiteral("A cell needs a font size: set a font first")) {}
};

// The document's structure does not hold: a page ended without its size,
// a bookmark more than one level below the one before it.
class PdfStructureError : public PdfError {
public:
    explicit PdfStructureError(const QString& description) : PdfError(9, description) {}
};

}  // namespace output::pdf
