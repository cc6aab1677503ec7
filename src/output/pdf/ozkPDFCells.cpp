// Text cells (wrapped, aligned, with optional fill and sides) and link
// areas, which the document turns into link annotations of their page.
#include "output/pdf/ozkPDF.h"

#include "output/pdf/CellWrap.h"
#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"
#include "output/pdf/PdfStringText.h"

#include <algorithm>
#include <string_view>

namespace output {

namespace {

constexpr int64_t kBlue = 0xFF0000;  // 0x00BBGGRR

// Whether a side or alignment code is `letters`; compared inline, as every
// cell line asks several times.
bool IsCode(const QByteArray& code, std::string_view letters) {
    return static_cast<size_t>(code.size()) == letters.size() &&
           std::equal(letters.begin(), letters.end(), code.constData());
}

// The sides a cell line gets from the cell's code: the frame "1" spreads
// over the lines (top on the first, bottom on the last), "0" draws none,
// letter codes put their sides on every line.
QByteArray SidesOfLine(const QByteArray& code, bool first, bool last) {
    if (IsCode(code, "1")) {
        if (first) return last ? QByteArrayLiteral("LRTB") : QByteArrayLiteral("LRT");
        return last ? QByteArrayLiteral("LRB") : QByteArrayLiteral("LR");
    }
    if (IsCode(code, "0")) return last ? QByteArrayLiteral("0") : QByteArray();
    return code;
}

}  // namespace

void ozkPDF::PDFSetAlignement(int32_t alignment) {
    static const QByteArray kCodes[] = {QByteArrayLiteral("C"), QByteArrayLiteral("L"), QByteArrayLiteral("R"),
                                        QByteArrayLiteral("FJ")};
    if (alignment >= 0 && alignment <= 3) {
        sAlignment = kCodes[alignment];
        return;
    }
    ShowValidationMessage(QStringLiteral("Alignment - "), QStringLiteral("Invalid alignment set. : "),
                          QString::number(alignment), QStringLiteral("Using left alignment."));
    sAlignment = QByteArrayLiteral("L");
}

QString ozkPDF::PDFGetAlignement() const {
    if (IsCode(sAlignment, "C")) return QStringLiteral("Center");
    if (IsCode(sAlignment, "R")) return QStringLiteral("Right");
    return QStringLiteral("Left");
}

void ozkPDF::PDFSetBorder(int32_t border) {
    static const QByteArray kCodes[] = {QByteArrayLiteral("0"), QByteArrayLiteral("1"), QByteArrayLiteral("T"),
                                        QByteArrayLiteral("B"), QByteArrayLiteral("L"), QByteArrayLiteral("R")};
    if (border >= 0 && border <= 5) {
        sBorder = kCodes[border];
        return;
    }
    // Other numbers digit by digit, always in the order L, R, T, B.
    const QByteArray digits = QByteArray::number(border);
    sBorder.clear();
    if (digits.contains('4')) sBorder += 'L';
    if (digits.contains('5')) sBorder += 'R';
    if (digits.contains('2')) sBorder += 'T';
    if (digits.contains('3')) sBorder += 'B';
}

void ozkPDF::PDFSetFill(bool fill) { boFill = fill; }

// The text wrapped into lines h high within the width w, from (X, Y).
void ozkPDF::PDFCell(const QString& text, double X, double Y, double w, double h, const QString& URLLink) {
    if (in_FontSizePt == 0) throw pdf::PdfFontSizeError();
    const pdf::CharWidths& widths = CurrentWidths();
    // The line's room in points: the cell's width less a cell margin each side.
    const double limit = w * in_K - 2.0 * in_CellMargin;
    // The cell's lines live in a list the writer keeps from cell to cell.
    QByteArray& ansi = cellText_;
    pdf::AnsiBytesInto(text, ansi);
    std::vector<pdf::CellLineSpan>& lines = cellLines_;
    pdf::WrapCellText(ansi, limit, widths, in_FontSizePt, lines);
    const QByteArray code = sBorder.isEmpty() ? QByteArrayLiteral("0") : sBorder;

    AppendContent("%DEBUT_CELL/%");
    double top = Y;
    for (size_t k = 0; k < lines.size(); ++k) {
        const pdf::CellLineSpan& line = lines[k];
        sBorder = SidesOfLine(code, k == 0, k + 1 == lines.size());
        const double x = line.brokenInWord ? X : X - in_CellMargin;
        CellLine(QByteArrayView(ansi.constData() + line.start, line.length), x, top, w, h, URLLink);
        top = in_Y;
    }
    boUnderline = false;
    if (IsCode(sAlignment, "FJ")) {
        AppendContent("0 Tw");
        in_WordSpacing = 0;
    }
    AppendContent("%FIN_CELL/%");
}

// The segments of a line's sides, each ended by a lone CR, in the order
// left, top, right, bottom. The box has two x and two y values: each is
// formatted once.
void ozkPDF::AppendCellSides(pdf::ContentBuffer& block, const QByteArray& code, double X, double Y, double w,
                             double h) const {
    bool left = false, top = false, right = false, bottom = false;
    for (const char letter : code) {
        switch (letter) {
        case 'L': case 'l': left = true; break;
        case 'T': case 't': top = true; break;
        case 'R': case 'r': right = true; break;
        case 'B': case 'b': bottom = true; break;
        default: break;
        }
    }
    const double pageHeight = CurrentPageHeight();
    char leftText[pdf::kFixedCharsSize], rightText[pdf::kFixedCharsSize];
    char topText[pdf::kFixedCharsSize], bottomText[pdf::kFixedCharsSize];
    const std::string_view leftX = pdf::FixedChars(leftText, X * in_K, 2);
    const std::string_view rightX = pdf::FixedChars(rightText, (X + w) * in_K, 2);
    const std::string_view topY = pdf::FixedChars(topText, pageHeight - Y * in_K, 2);
    const std::string_view bottomY = pdf::FixedChars(bottomText, pageHeight - (Y + h) * in_K, 2);
    const auto segment = [&](std::string_view fromX, std::string_view fromY, std::string_view toX,
                             std::string_view toY, std::string_view end) {
        block << fromX << ' ' << fromY << " m " << toX << ' ' << toY << end;
    };
    if (left) segment(leftX, topY, leftX, bottomY, " l S\r");
    if (top) segment(leftX, topY, rightX, topY, " l S \r");
    if (right) segment(rightX, topY, rightX, bottomY, " l S \r");
    if (bottom) segment(leftX, bottomY, rightX, bottomY, " l S \r");
}

// One line of a cell; its baseline lies 0.3 x the font size below the
// middle of the line's box.
void ozkPDF::CellLine(QByteArrayView ansiLine, double X, double Y, double w, double h, const QString& link) {
    const DrawingFont& font = CurrentFont();
    if (in_FontSizePt == 0) in_FontSizePt = 10;
    if (!link.isEmpty()) boUnderline = true;
    const double size = in_FontSizePt;
    const double pageHeight = CurrentPageHeight();
    const double textWidth = font.widths->Measure(ansiLine, size);

    if (!sLineColorOp.isEmpty()) {
        sContent << QByteArrayView(sLineColorOp).trimmed();
        sContent.EndLine();
    }
    if (!sDrawColorOp.isEmpty()) AppendContent(sDrawColorOp);
    pdf::ContentBuffer& block = cellBlock_;
    block.Clear();
    if (boFill) {
        AppendPoint(block, X, Y);
        block << ' ' << pdf::Fixed{w * in_K, 2} << ' ' << pdf::Fixed{-(h * in_K), 2} << " re f\r";
    }
    if (!IsCode(sBorder, "0") && !IsCode(sBorder, "1")) {
        sContent << pdf::Fixed{in_LineWidth * in_K, 2} << " w";
        sContent.EndLine();
        AppendCellSides(block, sBorder, X, Y, w, h);
    }
    sBorder = QByteArrayLiteral("0");

    if (sAlignment.isEmpty()) sAlignment = QByteArrayLiteral("L");
    double dx = 0;
    if (IsCode(sAlignment, "L")) {
        dx = 2 * in_CellMargin;
    } else if (IsCode(sAlignment, "R")) {
        dx = pdf::RoundHalfEven(w * in_K - in_CellMargin - pdf::RoundHalfEven(textWidth));
    } else if (IsCode(sAlignment, "C")) {
        dx = pdf::RoundHalfEven((w * in_K - pdf::RoundHalfEven(textWidth)) / 2);
    } else if (IsCode(sAlignment, "FJ")) {
        const auto spaces = static_cast<double>(std::count(ansiLine.begin(), ansiLine.end(), ' '));
        // Tw is in text space, that is in points, whatever the writer's unit.
        in_WordSpacing = (w * in_K - (spaces + 1) * in_CellMargin - textWidth) / (spaces > 0 ? spaces : 1);
        sContent << pdf::Fixed{in_WordSpacing, 3} << " Tw";
        sContent.EndLine();
        dx = 2 * in_CellMargin;
    }
    if (!block.IsEmpty()) AppendContent(block);

    const double textX = dx + X * in_K;
    const double baseline = pageHeight - (h * 0.5 * in_K + Y * in_K + size * 0.3);
    const QByteArray bar = boUnderline ? UnderlineBar(-1, ansiLine, textX, baseline) : QByteArray();
    const bool colored = !sTextColorOp.isEmpty();
    if (colored) {
        sContent << "q " << sTextColorOp << ' ';
        sContent.EndLine();
        if (boUnderline) AppendContent(bar);
    }
    in_CellX = X;
    in_CellY = Y;
    sContent << "BT\r\n/F" << font.number << ' ' << in_FontSizePt << " Tf\r\n";
    boFontsUsed = true;
    sContent << pdf::Fixed{textX, 2} << ' ' << pdf::Fixed{baseline, 2} << " Td\r\n(";
    pdf::AppendEscapedPdfString(sContent, ansiLine);
    sContent << ") Tj\r\nET\r\n";
    if (colored) sContent << "Q\r\n";

    // The cell's link covers the line's text, as high as the font size
    // around the middle of the line.
    if (!link.isEmpty()) {
        RecordLinkArea({textX, pageHeight - (Y + h / 2) * in_K + size / 2, textWidth, size, link});
    }
    in_X = X + w;
    in_Y = Y + h;
}

// An underlined text (or, for a shape or an image, only its area) that
// links to `target`; an empty target links to the text.
void ozkPDF::PDFLink(double X, double Y, const QString& text, const QString& target) {
    const bool direct = sLinkKind == LinkKind::None && !boImageLink;
    if (direct || sLinkKind == LinkKind::Ellipse) CurrentWidths();
    // A direct call at 0 starts at the current position; shapes and images
    // give their own point.
    if (direct && X == 0) X = in_X;
    if (direct && Y == 0) Y = in_Y;

    AppendContent("%DEBUT_LINK/%");
    boUnderline = true;
    int32_t width = 0;
    int32_t height = in_FontSizePt;
    if (boImageLink) {
        PDFSetTextColor(QVariant::fromValue<qlonglong>(kBlue));
        width = pdf::RoundHalfEven(in_ImageWidth);
        height = pdf::RoundHalfEven(in_ImageHeight);
    } else if (sLinkKind == LinkKind::Ellipse) {
        width = pdf::RoundHalfEven(CurrentTextWidth(sLinkLabel, in_FontSizePt));
    } else if (sLinkKind == LinkKind::Rectangle) {
        width = in_LinkRectWidth;
    } else {
        width = pdf::RoundHalfEven(CurrentTextWidth(pdf::AnsiBytes(text), in_FontSizePt));
        if (!text.isEmpty()) PDFTextOut(text, X, Y);
    }
    boImageLink = false;
    boUnderline = false;
    sLinkKind = LinkKind::None;
    AddLinkAnnotation(X, Y, width, height, target.isEmpty() ? text : target);
    AppendContent("%FIN_LINK/%");
}

// A link area from user units: (X, Y) is its top-left corner.
void ozkPDF::AddLinkAnnotation(double X, double Y, int32_t width, int32_t height, const QString& target) {
    RecordLinkArea({X * in_K, CurrentPageHeight() - Y * in_K, width * in_K, height * in_K, target});
}

void ozkPDF::RecordLinkArea(const LinkEntry& entry) {
    const size_t page = static_cast<size_t>(std::max(in_PageNumber, 1));
    if (tLinks.size() <= page) tLinks.resize(page + 1);
    tLinks[page].push_back(entry);
    in_LinkCount = static_cast<int>(tLinks[page].size());
}

// The link step of shapes and images: a link area when a target is given.
void ozkPDF::AttachLink(const QString& link, LinkKind kind, double X, double Y) {
    boImageLink = kind == LinkKind::Image;
    if (!link.isEmpty()) PDFLink(X, Y, link, QString());
    sLinkLabel.clear();
    boImageLink = false;
}

}  // namespace output
