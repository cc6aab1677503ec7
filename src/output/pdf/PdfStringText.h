#pragma once
#include "output/pdf/PdfContentBuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text as the PDF file holds it: bytes of the Windows-1252 code page (the
// code page of the fonts' WinAnsiEncoding and of the metric files' codes),
// and string operands with their special characters escaped.
namespace output::pdf {

// Each character as its Windows-1252 byte; a character the code page lacks
// becomes "?".
QByteArray AnsiBytes(const QString& text);
// The same into `bytes`.
void AnsiBytesInto(const QString& text, QByteArray& bytes);

// A string operand's inside: every backslash doubled, then "(" and ")"
// preceded by a backslash. Nothing else changes.
QByteArray EscapePdfString(const QByteArray& text);
void AppendEscapedPdfString(ContentBuffer& out, QByteArrayView text);

}  // namespace output::pdf
