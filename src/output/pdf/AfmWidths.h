#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The character widths of one font, read from its Adobe font metric (.afm)
// file: one width per character code 1 to 255, in thousandths of the font
// size. Texts are measured by their Windows-1252 codes against the codes
// the file gives its characters.
namespace output::pdf {

struct CharWidths {
    std::array<int32_t, 256> width{};  // by code; entry 0 stays 0

    // The width of the bytes at `size` points, in points. Code 0 measures 0.
    double Measure(const QByteArray& ansiText, double size) const;
};

// Reads the metrics section: the line after the one holding
// "StartCharMetrics" is the first metric line; a line holding
// "EndCharMetrics" or "-1 ;" (the first character without a code) ends it.
// Each metric line "C code ; WX width ; ..." sets the width of its code;
// codes below the first line's and above the last line's are 0. A file that
// never ends its metrics measures every character as 0. Throws
// PdfMetricFormatError, naming `fileName`, for a code outside 1 to 255, a
// code or width that is not a number, or an end before any metric line.
CharWidths ParseAfmWidths(const QByteArray& content, const QString& fileName);

}  // namespace output::pdf
