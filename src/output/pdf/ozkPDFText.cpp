// Fonts and text: choosing a font, measuring text with the listed metric
// files, writing one line of text (escaped, optionally rotated and
// underlined) and the watermark.
//
// A text names its font "/Fn", n being the font's place in the metric
// folder's listing; the document writes one font object per listed file, so
// every font a page names exists. Metrics are resolved before anything is
// appended: a missing or broken metric file leaves the page as it was.
#include "output/pdf/ozkPDF.h"

#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"
#include "output/pdf/PdfStringText.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace output {

namespace {

// Pink, for the watermark.
const QVariantList kWatermarkColor = {255, 192, 203};
const QString kWatermarkFont = QStringLiteral("Helvetica-Bold");
constexpr int kWatermarkSize = 50;

// The base-font name of a family and style: Times has its own suffixes.
QString BaseFontName(int32_t family, bool italic, bool bold) {
    static const char* const kFamilies[] = {"Helvetica", "Courier", "Times", "Symbol", "ZapfDingbats"};
    const bool times = family == 2;
    const char* suffix = "";
    if (italic && bold) {
        suffix = times ? "-BoldItalic" : "-BoldOblique";
    } else if (italic) {
        suffix = times ? "-Italic" : "-Oblique";
    } else if (bold) {
        suffix = "-Bold";
    } else if (times) {
        suffix = "-Roman";
    }
    return QLatin1String(kFamilies[family]) + QLatin1String(suffix);
}

}  // namespace

void ozkPDF::PDFSetFont(int32_t family, int size, int32_t style) {
    if (family < 0 || family > 4) {
        ShowValidationMessage(QStringLiteral("Font name - "), QStringLiteral("Font name set incorrectly : "),
                              QString::number(family), QStringLiteral("Font set to Times New Roman."));
        boItalic = false;
        boBold = false;
        sFontName = QStringLiteral("Times-Roman");
        in_FontSizePt = size;
        return;
    }
    const QString digits = QString::number(style);
    boItalic = digits.contains(QLatin1Char('1'));
    boBold = digits.contains(QLatin1Char('2'));
    if (digits.contains(QLatin1Char('3'))) boUnderline = true;  // for the next text only
    sFontName = BaseFontName(family, boItalic, boBold);
    in_FontSizePt = size;
}

// The font text is drawn in: the one set, or (before any is set) the first
// listed one, which is also the font "/F1" names.
QString ozkPDF::CurrentFontName() const {
    if (!sFontName.isEmpty()) return sFontName;
    return sAfmFonts.isEmpty() ? QString() : sAfmFonts.first().fontName;
}

int ozkPDF::ListedFontNumber(const QString& fontName) const {
    for (qsizetype i = 0; i < sAfmFonts.size(); ++i) {
        if (sAfmFonts[i].fontName == fontName) return static_cast<int>(i) + 1;
    }
    return 0;
}

QString ozkPDF::MetricFilePath(const QString& fontName) const {
    const int listed = ListedFontNumber(fontName);
    if (listed > 0) return sAfmFonts[listed - 1].path;
    return QDir(sAfmFolder).filePath(fontName + QStringLiteral(".afm"));
}

// Drawing needs the font among the listed metric files, since only those
// become font objects.
const pdf::CharWidths& ozkPDF::DrawingWidths(const QString& fontName) {
    if (fontName.isEmpty() || ListedFontNumber(fontName) == 0) throw pdf::PdfMetricFileMissing(MetricFilePath(fontName));
    return metricsCache_.Widths(MetricFilePath(fontName));
}

// "/F1" when no font is set: the first listed font, measured as such.
const ozkPDF::DrawingFont& ozkPDF::CurrentFont() {
    if (drawingFont_.widths == nullptr || drawingFont_.listing != afmListing_ || drawingFont_.fontSet != sFontName) {
        const QString name = CurrentFontName();
        const pdf::CharWidths& widths = DrawingWidths(name);
        drawingFont_ = {sFontName, name, afmListing_, ListedFontNumber(name), &widths};
    }
    return drawingFont_;
}

const pdf::CharWidths& ozkPDF::CurrentWidths() { return *CurrentFont().widths; }

double ozkPDF::CurrentTextWidth(const QByteArray& ansiText, double size) {
    return CurrentWidths().Measure(ansiText, size);
}

double ozkPDF::PDFGetStringWidth(const QString& text, const QString& fontName, int size) {
    const QString font = fontName.isEmpty() ? CurrentFontName() : fontName;
    return metricsCache_.Widths(MetricFilePath(font)).Measure(pdf::AnsiBytes(text), size);
}

double ozkPDF::PDFTextHeight() const { return in_FontSizePt * in_K; }

void ozkPDF::PDFSetRotation(double degrees) { in_Rotation = -degrees; }

void ozkPDF::PDFTextOut(const QString& text, double X, double Y) {
    const pdf::CharWidths& widths = CurrentWidths();
    const QByteArray ansi = pdf::AnsiBytes(text);
    if (X == 0) X = in_X;
    if (Y == 0) Y = in_Y;
    if (in_FontSizePt == 0) in_FontSizePt = 10;
    const bool colored = !sTextColorOp.isEmpty();

    if (colored) AppendContent("q " + sTextColorOp + ' ');
    const QByteArray bar = boUnderline ? UnderlineBar(0, ansi, X * in_K, Y * in_K) : QByteArray();
    AppendContent("%DEBUT_TEXT/%");
    AppendContent("BT");
    if (in_Rotation != 0) {
        PdfRotatedTextMatrix(in_Rotation, X, Y);
        in_Rotation = 0;
    } else {
        AppendContent(pdf::FormatFixed((in_LeftMargin + X) * in_K, 2) + ' ' +
                      pdf::FormatFixed(CurrentPageHeight() - Y * in_K, 2) + " Td");
    }
    AppendContent("/F" + QByteArray::number(CurrentFont().number) + ' ' + pdf::FormatFixed(in_FontSizePt, 2) + " Tf");
    boFontsUsed = true;
    AppendContent('(' + pdf::EscapePdfString(ansi) + ") Tj");
    AppendContent("ET");
    if (boUnderline) AppendContent(bar);
    if (colored) AppendContent("Q");
    AppendContent("%FIN_TEXT/%");
    boUnderline = false;  // an underline style lasts for one text

    in_X = X + widths.Measure(ansi, in_FontSizePt);
    in_Y = Y + in_FontSizePt;
}

// The text matrix of a turned text; the angle is stored with its sign
// reversed, so a positive PDFSetRotation turns the text counter-clockwise.
void ozkPDF::PdfRotatedTextMatrix(double angle, double X, double Y) {
    const double radians = angle * 3.1416 / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    AppendContent(pdf::FormatFixed(c, 5) + ' ' + pdf::FormatFixed(-s, 5) + ' ' + pdf::FormatFixed(s, 5) + ' ' +
                  pdf::FormatFixed(c, 5) + ' ' + pdf::FormatFixed(X * in_K, 2) + ' ' +
                  pdf::FormatFixed(CurrentPageHeight() - Y * in_K, 2) + " Tm");
}

// The filled bar under a text (mode 0) or a cell line (mode -1); x and y in
// points. Its thickness grows with the text's width.
QByteArray ozkPDF::UnderlineBar(int mode, QByteArrayView ansiText, double x, double y) {
    const pdf::CharWidths& widths = CurrentWidths();
    const double size = in_FontSizePt;
    const int32_t up = pdf::RoundHalfEven(widths.Measure("up", size));
    const auto spaces = static_cast<double>(std::count(ansiText.begin(), ansiText.end(), ' '));
    const double spaceWidth = widths.Measure(" ", size);
    const double textWidth = widths.Measure(ansiText, size);
    double width = spaces * spaceWidth + textWidth + spaces * in_WordSpacing;
    if (in_WordSpacing != 0) width -= (spaces + 1) * in_CellMargin;

    double left = 0;
    double bottom = 0;
    double barWidth = width;
    if (mode == 0) {
        left = pdf::RoundHalfEven(in_LeftMargin * in_K + x);
        bottom = CurrentPageHeight() - (y - up / 1000.0 * size) - 2;
    } else {
        left = x;
        bottom = y - 3;
        barWidth = width - in_CellMargin;
    }
    const double height = width * -2 / 1000;
    return pdf::FormatFixed(left, 2) + ' ' + pdf::FormatFixed(bottom, 2) + ' ' + pdf::FormatFixed(barWidth, 2) + ' ' +
           pdf::FormatFixed(height, 2) + " re f";
}

void ozkPDF::PDFWatermark(const QString& text) {
    boWatermarkOn = true;
    sWatermarkText = text;
}

// Pink bold Helvetica at 50 points, turned 45 degrees across the page; the
// font and colour stay set afterwards.
void ozkPDF::DrawWatermark() {
    if (!boWatermarkOn) return;
    DrawingWidths(kWatermarkFont);  // fail on a missing metric file before the font changes
    PDFSetFont(0, kWatermarkSize, 2);
    PDFSetTextColor(kWatermarkColor);
    const double width = PDFGetStringWidth(sWatermarkText, sFontName, kWatermarkSize);
    // 45 taken as radians, as the watermark always has been placed.
    const double y = (std::sin(45.0) * width + PDFGetPageHeight()) / 2.15;
    const double x = (PDFGetPageWidth() - std::cos(45.0) * width) / 2.75;
    RotatedTextOut(x, y, sWatermarkText, 45);
}

void ozkPDF::RotatedTextOut(double X, double Y, const QString& text, int angle) {
    PDFSetRotation(angle);
    PDFTextOut(text, X, Y);
    PDFSetRotation(0);
}

}  // namespace output
