#pragma once
#include "output/pdf/AfmWidths.h"

#include <QByteArray>
#include <vector>

// How a cell's text is cut into lines: at the last space that fits, between
// characters when a word alone is too wide, and at every CR LF.
namespace output::pdf {

struct CellLineSpan {
    qsizetype start = 0;   // in the cell's text
    qsizetype length = 0;  // the line's characters, without the space or CR LF that ended it
    // Broken inside a word: the line is drawn at the cell's x. Every other
    // line (ended at a space or a CR LF, and the last one) is drawn one cell
    // margin further left.
    bool brokenInWord = false;
};

// Cuts `text` (Windows-1252 bytes) into lines. A line grows one character
// at a time, its width being the running sum in points of the characters'
// widths at `size` points, rounded half to even after each character, until
// that sum exceeds `limit`; a line holds at least one character. The remaining
// characters form the last line, which may be empty. A CR LF ends a line
// and is not part of any; a CR LF at the very end of the text adds no line.
std::vector<CellLineSpan> WrapCellText(const QByteArray& text, double limit, const CharWidths& widths, int size);
// The same into `lines`, which is emptied first (its room is kept).
void WrapCellText(const QByteArray& text, double limit, const CharWidths& widths, int size,
                  std::vector<CellLineSpan>& lines);

}  // namespace output::pdf
