// The graphics state the shapes, texts and cells copy into the page: the
// dash pattern, the line width, the draw mode and the three colours, each
// kept as ready-made operator text.
#include "output/pdf/ozkPDF.h"

#include "output/pdf/PdfColor.h"

#include <cmath>

namespace output {

namespace {

const QByteArray kSolid = QByteArrayLiteral("[] 0 d");

}  // namespace

// Dash lengths are whole points: the floor of the length in user units
// times the unit's factor ("[16 8 ] 0 d" in points, "[45 22 ] 0 d" in mm).
QByteArray ozkPDF::DashPattern(int32_t style) const {
    static const std::vector<int> kPatterns[] = {{}, {16, 8}, {8, 7, 2, 7}, {8, 4, 2, 4, 2, 4}};
    if (style <= 0 || style > 3) return kSolid;
    QByteArray pattern = "[";
    for (const int length : kPatterns[style]) {
        pattern += QByteArray::number(static_cast<qlonglong>(std::floor(in_K * length))) + ' ';
    }
    pattern.chop(1);
    return pattern + " ] 0 d";
}

void ozkPDF::PDFSetLineStyle(int32_t style) {
    if (style < 0 || style > 3) {
        ShowValidationMessage(QStringLiteral("Line Style - "), QStringLiteral("Line style set incorrectly : "),
                              QString::number(style), QStringLiteral("Line style set to solid."));
    }
    sDashOp = DashPattern(style);
}

void ozkPDF::PDFSetLineWidth(double width) { in_LineWidth = width; }

void ozkPDF::PDFSetDrawMode(int32_t mode) {
    const QString digits = QString::number(mode);
    if (digits == QLatin1String("0")) {
        sDrawMode.clear();
    } else if (digits == QLatin1String("1")) {
        sDrawMode = "D";
    } else if (digits == QLatin1String("2")) {
        sDrawMode = "DB";
    } else {
        ShowValidationMessage(QStringLiteral("Object Rectangle - "), QStringLiteral("Draw Mode set incorrectly : "),
                              digits, QStringLiteral("Draw mode set to normal"));
        sDrawMode.clear();
    }
}

// A text that is not a "#" colour is complained about and becomes black;
// what cannot be converted at all throws before the colour changes.
void ozkPDF::SetColor(ColorSlot slot, const QVariant& color) {
    struct Complaint {
        const char* topic;
        const char* complaint;
        const char* fallback;
    };
    static const Complaint kComplaints[] = {
        {"Text Color ", "Invalid HTMl color set", "Set color to  black."},
        {"Line Color - ", "Invalid line color set ", "Setting line color to black."},
        {"Draw Color - ", "Invalid Draw Color set ", "Using black."},
    };
    std::optional<pdf::ColorTriple> triple = pdf::ReadColorArgument(color);
    if (!triple) {
        const Complaint& complaint = kComplaints[static_cast<int>(slot)];
        ShowValidationMessage(QLatin1String(complaint.topic), QLatin1String(complaint.complaint), color.toString(),
                              QLatin1String(complaint.fallback));
        triple = pdf::ColorTriple{};
    }
    switch (slot) {
    case ColorSlot::Text: sTextColorOp = pdf::ColorOperator(*triple, pdf::ColorUse::Text); break;
    case ColorSlot::Line: sLineColorOp = pdf::ColorOperator(*triple, pdf::ColorUse::Line); break;
    case ColorSlot::Draw: sDrawColorOp = pdf::ColorOperator(*triple, pdf::ColorUse::Fill); break;
    }
}

void ozkPDF::PDFSetTextColor(const QVariant& color) { SetColor(ColorSlot::Text, color); }
void ozkPDF::PDFSetLineColor(const QVariant& color) { SetColor(ColorSlot::Line, color); }
void ozkPDF::PDFSetDrawColor(const QVariant& color) { SetColor(ColorSlot::Draw, color); }
QString ozkPDF::PDFGetTextColor() const { return QString::fromLatin1(sTextColorOp); }
QString ozkPDF::PDFGetLineColor() const { return QString::fromLatin1(sLineColorOp); }
QString ozkPDF::PDFGetDrawColor() const { return QString::fromLatin1(sDrawColorOp); }

}  // namespace output
