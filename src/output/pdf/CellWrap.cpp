#include "output/pdf/CellWrap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace output::pdf {

namespace {

bool IsLineBreakAt(const char* text, qsizetype i, qsizetype end) {
    return text[i] == '\r' && i + 1 < end && text[i + 1] == '\n';
}

}  // namespace

std::vector<CellLineSpan> WrapCellText(const QByteArray& text, double limit, const CharWidths& widths, int size) {
    std::vector<CellLineSpan> lines;
    WrapCellText(text, limit, widths, size, lines);
    return lines;
}

void WrapCellText(const QByteArray& text, double limit, const CharWidths& widths, int size,
                  std::vector<CellLineSpan>& lines) {
    lines.clear();
    qsizetype end = text.size();
    if (text.endsWith("\r\n")) end -= 2;

    constexpr qsizetype kNoSpace = -1;
    qsizetype i = 0;
    qsizetype j = 0;             // the current line's first character
    qsizetype sep = kNoSpace;    // the line's last space
    const CharWidths::Advances& advances = widths.AdvancesAt(size);
    // The running width is whole: it fits while it is at most the limit's
    // whole part (no limit at all lets nothing fit).
    const int64_t room =
        std::isnan(limit) ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(std::clamp(std::floor(limit), -9e18, 9e18));
    int64_t lineWidth = 0;
    const auto startLine = [&](qsizetype next) {
        i = next;
        j = next;
        sep = kNoSpace;
        lineWidth = 0;
    };
    const char* const bytes = text.constData();
    while (i < end) {
        if (IsLineBreakAt(bytes, i, end)) {
            lines.push_back({j, i - j, false});
            startLine(i + 2);
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == ' ') sep = i;
        // The running width, rounded half to even after every character.
        lineWidth += advances.whole[c];
        const int32_t rest = advances.thousandths[c];
        if (rest > 500 || (rest == 500 && lineWidth % 2 != 0)) lineWidth += 1;
        if (lineWidth <= room) {
            ++i;
            continue;
        }
        if (sep == kNoSpace) {
            if (i == j) ++i;
            lines.push_back({j, i - j, true});
            startLine(i);
        } else {
            lines.push_back({j, sep - j, false});
            startLine(sep + 1);
        }
    }
    lines.push_back({j, end - j, false});
}

}  // namespace output::pdf
