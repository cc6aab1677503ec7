#pragma once
#include <QByteArray>
#include <QByteArrayView>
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
    double Measure(QByteArrayView ansiText, double size) const;

    // The widths at one size, split into whole points and thousandths of a
    // point (width x size = 1000 x whole + thousandths), for sums that are
    // rounded after every character. Kept for the last size asked for.
    struct Advances {
        int size = -1;
        std::array<int32_t, 256> whole{};
        std::array<int32_t, 256> thousandths{};  // 0 to 999
    };
    const Advances& AdvancesAt(int size) const;

private:
    mutable Advances advances_;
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
