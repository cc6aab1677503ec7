// The writer's set-up: construction defaults, document settings, units,
// page formats and orientation, margins, the output file and the end of
// the document (confirmation and viewer).
#include "output/pdf/ozkPDF.h"

#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/process/DocumentViewer.h"
#include "platform/process/ProcessService.h"

#include <QFileInfo>

namespace output {

namespace {

const QString kProductTitle = QStringLiteral("ozkPDF 1.0");

constexpr double kPointsPerPoint = 1;
// An inch is 72 points and 25.4 millimetres, so a millimetre is about 2.835 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kPointsPerCentimetre = 72 / 2.54;

struct PageFormat {
    double width;
    double height;
};
// Formats 0-3: A4, A3, and the program's B4 and B5 presets, in points.
constexpr PageFormat kPageFormats[] = {
    {595.28, 841.89},
    {841.89, 1190.55},
    {708.48, 1003.68},
    {516.24, 728.64},
};
// The format number that selects the size stored by PDFSetCallerPageSize. PDFFormatPage also uses
// it as the upper bound for indexing kPageFormats, so it must not exceed the number of presets.
constexpr int32_t kCallerSizeFormat = 4;

QString Decimal(int64_t value) { return QString::number(value); }

// A custom page size: a list of two doubles, width and height in points.
std::optional<PageFormat> CustomPageSize(const QVariant& value) {
    // QList<double> has a type id of its own, apart from QVariantList, so both forms are tested.
    // Elements after the second are ignored in either.
    if (value.typeId() == QMetaType::fromType<QList<double>>().id()) {
        const QList<double> size = value.value<QList<double>>();
        if (size.size() >= 2) return PageFormat{size[0], size[1]};
        return std::nullopt;
    }
    if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
    const QVariantList size = value.toList();
    // The elements must be stored as doubles: a list of two ints is refused although it could be
    // converted, and PDFFormatPage then falls back to A4.
    if (size.size() < 2 || size[0].typeId() != QMetaType::Double || size[1].typeId() != QMetaType::Double) {
        return std::nullopt;
    }
    return PageFormat{size[0].toDouble(), size[1].toDouble()};
}

}  // namespace

// An empty clock is replaced by the system's current time. PDFInit runs here, so a new writer
// already has its unit, margins and an A4 page.
ozkPDF::ozkPDF(Clock clock) : clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    PDFInit();
}

ozkPDF::~ozkPDF() = default;

// Only reports: the caller applies the fallback it announces. Layout mode 7 shows "Layout
// incorrect : 7." with the fallback sentence on the next line.
void ozkPDF::ShowValidationMessage(const QString& topic, const QString& complaint, const QString& value,
                                   const QString& fallback) const {
    platform::MsgBox(complaint + value + QStringLiteral(".\r\n") + fallback, platform::vbCritical,
                     topic + kProductTitle);
}

// Sets the starting state. The order matters: the margins are worked out from in_K, the position
// from the margins, and the page size needs in_PageSlot.
void ozkPDF::PDFInit() {
    // A folder that is already set is kept; otherwise the program's own folder is listed.
    if (sAfmFolder.isEmpty()) sAfmFolder = platform::ProgramFolder();
    PDFLoadAfm(sAfmFolder);

    in_Offsets.clear();
    in_ContentObjs.clear();
    in_MediaWidths.clear();
    in_MediaHeights.clear();
    tLinks.clear();
    in_FontObjs.clear();

    in_PageSlot = 1;
    in_LinkCount = 0;
    boUnderline = false;
    boBold = false;
    boItalic = false;

    in_K = kPointsPerCentimetre;
    // 28.3465 / 28.35 is just under 1 and rounds to 1, a margin of one centimetre in the unit set
    // above.
    in_DefaultMargin = pdf::RoundHalfEven(in_K / 28.35);
    PDFSetMargins(in_DefaultMargin, in_DefaultMargin, -1, -1);
    // 1 / 10 x 28.3465 is 2.83, which rounds to 3.
    in_CellMargin = pdf::RoundHalfEven(in_DefaultMargin / 10.0 * in_K);
    in_LineWidth = 0.567;
    in_X = in_LeftMargin;
    in_Y = in_TopMargin;

    sObject.clear();
    sContent.Clear();
    sLineColorOp = QByteArrayLiteral("0 G");
    sDrawColorOp = QByteArrayLiteral("0 g");
    sTextColorOp = QByteArrayLiteral("0 g");

    // in_PageSlot is used directly as the index, so slot 1 needs two entries; entry 0 stays
    // without a size.
    in_PageWidths.assign(in_PageSlot + 1, std::nullopt);
    in_PageHeights.assign(in_PageSlot + 1, std::nullopt);
    SetPageSize(kPageFormats[0].width, kPageFormats[0].height);

    sInfoProducer.clear();
    sInfoAuthor.clear();
    sInfoCreator.clear();
    sInfoKeywords.clear();
    sInfoSubject.clear();
}

// --- Settings -----------------------------------------------------------

void ozkPDF::PDFPathConfiguration(const QString& folder) { sAfmFolder = folder; }

// Takes over the folder's metric files. A folder where none are found changes nothing, so the
// fonts and folder of an earlier call stay in use. afmListing_ goes up with each list taken over.
void ozkPDF::PDFLoadAfm(const QString& folder) {
    const QList<pdf::AfmFile> found = pdf::ListAfmFolder(folder);
    if (found.isEmpty()) return;
    sAfmFonts = found;
    afmListing_ += 1;
    sAfmFolder = folder;
}

// The digits are stored unchecked; the flag records that a preference was given at all.
void ozkPDF::PDFSetViewerPreferences(int32_t digits) {
    in_ViewerPref = digits;
    boViewerPrefOn = true;
}

void ozkPDF::PDFSetZoomMode(int32_t mode) { in_ZoomMode = mode; }
std::optional<int32_t> ozkPDF::PDFGetZoomMode() const { return in_ZoomMode; }
void ozkPDF::PDFUseThumbs(bool on) { boThumbsOn = on; }
void ozkPDF::PDFUseOutlines(bool on) { boOutlinesOn = on; }

// Modes 0 to 3 are stored as given; for any other the user sees a message and mode 0 is set.
void ozkPDF::PDFSetLayoutMode(int32_t mode) {
    if (mode >= 0 && mode <= 3) {
        in_LayoutMode = mode;
        return;
    }
    ShowValidationMessage(QStringLiteral("Layout Mode - "), QStringLiteral("Layout incorrect : "), Decimal(mode),
                          QStringLiteral("Layout will be set to simple single page."));
    in_LayoutMode = 0;
}

std::optional<int32_t> ozkPDF::PDFGetLayoutMode() const { return in_LayoutMode; }

void ozkPDF::PDFProducer(const QString& text) { sInfoProducer = text; }
void ozkPDF::PDFSubject(const QString& text) { sInfoSubject = text; }
void ozkPDF::PDFKeywords(const QString& text) { sInfoKeywords = text; }
void ozkPDF::PDFCreator(const QString& text) { sInfoCreator = text; }
void ozkPDF::PDFAuthor(const QString& text) { sInfoAuthor = text; }
void ozkPDF::PDFTitle(const QString& text) { sInfoTitle = text; }
void ozkPDF::PDFConfirm(bool on) { boConfirmOn = on; }
void ozkPDF::PDFView(bool on) { boViewOn = on; }

// --- Units --------------------------------------------------------------

// Changing the unit converts nothing already stored: margins and the
// current position keep their numbers.
void ozkPDF::PDFSetUnit(int32_t unit) {
    switch (unit) {
    case 0: in_K = kPointsPerPoint; return;
    case 1: in_K = kPointsPerMillimetre; return;
    case 2: in_K = kPointsPerCentimetre; return;
    default:
        ShowValidationMessage(QStringLiteral("Error in measurement unit - "),
                              QStringLiteral("Incorrect Unit of Measure : "), Decimal(unit),
                              QStringLiteral("Using centimeter "));
        // An unknown unit sets centimetres even when another valid unit was in force before.
        in_K = kPointsPerCentimetre;
    }
}

// Exact comparison of doubles works here because PDFInit and PDFSetUnit assign these very
// constants to in_K. Any other factor gives an empty text.
QString ozkPDF::PDFGetUnit() const {
    if (in_K == kPointsPerPoint) return QStringLiteral("pt");
    if (in_K == kPointsPerMillimetre) return QStringLiteral("mm");
    if (in_K == kPointsPerCentimetre) return QStringLiteral("cm");
    return QString();
}

// --- Page size ----------------------------------------------------------

void ozkPDF::ResizePageSlots() {
    // One more than the slot number, since slots are indexed directly. The lists only grow, so
    // sizes stored for other slots survive, and new entries hold no size.
    const size_t slotCount = static_cast<size_t>(in_PageSlot) + 1;
    if (in_PageWidths.size() < slotCount) in_PageWidths.resize(slotCount);
    if (in_PageHeights.size() < slotCount) in_PageHeights.resize(slotCount);
}

// Stores the size for the current slot only, in points whatever the unit is; in_K is not applied.
void ozkPDF::SetPageSize(double width, double height) {
    ResizePageSlots();
    in_PageWidths[in_PageSlot] = width;
    in_PageHeights[in_PageSlot] = height;
}

// A const method cannot grow the list as the setters do, so a slot past its end, like one without
// a size, counts as 0.
double ozkPDF::CurrentPageHeight() const {
    return static_cast<size_t>(in_PageSlot) < in_PageHeights.size() ? in_PageHeights[in_PageSlot].value_or(0) : 0;
}

// Takes a preset number from 0 to 3, the number 4 for the caller's size, or a list of two doubles.
// Whatever matches none of these is reported and drops through to A4 at the end.
void ozkPDF::PDFFormatPage(const QVariant& format) {
    ResizePageSlots();
    // Only the Int type is read as a format number. A preset number passed as a double or a text
    // goes to CustomPageSize, which refuses it.
    if (format.typeId() == QMetaType::Int) {
        const int32_t number = format.toInt();
        if (number == kCallerSizeFormat) {
            SetPageSize(callerPageWidth_, callerPageHeight_);
            return;
        }
        if (number >= 0 && number < kCallerSizeFormat) {
            SetPageSize(kPageFormats[number].width, kPageFormats[number].height);
            return;
        }
        ShowValidationMessage(QStringLiteral("Format Page - "), QStringLiteral("Format page set incorrectly : "),
                              Decimal(number), QStringLiteral("Format page set to A4."));
    } else if (const std::optional<PageFormat> custom = CustomPageSize(format)) {
        SetPageSize(custom->width, custom->height);
        return;
    } else {
        ShowValidationMessage(QStringLiteral("Format Page - "), QStringLiteral("Format page set incorrectly : "),
                              format.toString(), QStringLiteral("Format page set to A4"));
    }
    SetPageSize(kPageFormats[0].width, kPageFormats[0].height);
}

// Only remembers the size; the page changes when PDFFormatPage is next called with 4.
void ozkPDF::PDFSetCallerPageSize(int32_t width, int32_t height) {
    callerPageWidth_ = width;
    callerPageHeight_ = height;
}

// The swap does not look at the page's shape: two landscape calls swap twice.
void ozkPDF::PDFOrientation(int32_t orientation) {
    ResizePageSlots();
    // Both sides are rounded to whole points before use, so A4 at 595.28 x 841.89 becomes 842 x
    // 595 for orientation 0. A later PDFFormatPage overwrites the swap, so the format has to be
    // set first.
    const int32_t width = pdf::RoundHalfEven(in_PageWidths[in_PageSlot].value_or(0));
    const int32_t height = pdf::RoundHalfEven(in_PageHeights[in_PageSlot].value_or(0));
    if (orientation == 0) {
        SetPageSize(height, width);
        return;
    }
    // Any value but 0 and 1 is reported, then handled as portrait. Portrait swaps nothing back: it
    // stores the present width and height again, now rounded.
    if (orientation != 1) {
        ShowValidationMessage(QStringLiteral("Error in orientation - "),
                              QStringLiteral("Orientation set incorrectly: "), Decimal(orientation),
                              QStringLiteral("Orientation set to portrait."));
    }
    SetPageSize(width, height);
}

// Replaces the height alone and leaves the slot's width as it is, so the slot may have one without
// the other.
void ozkPDF::PDFPageHeight(double points) {
    ResizePageSlots();
    in_PageHeights[in_PageSlot] = points;
}

double ozkPDF::PDFGetPageHeight() const { return CurrentPageHeight(); }

void ozkPDF::PDFPageWidth(double points) {
    ResizePageSlots();
    in_PageWidths[in_PageSlot] = points;
}

// Gives 0 for a slot without a width, as CurrentPageHeight does for the height.
double ozkPDF::PDFGetPageWidth() const {
    return static_cast<size_t>(in_PageSlot) < in_PageWidths.size() ? in_PageWidths[in_PageSlot].value_or(0) : 0;
}

int ozkPDF::PDFPageNumber() const { return in_PageNumber; }

// One less than the number of entries in in_ContentObjs: four entries give 3, one gives 0, and an
// empty list gives -1.
int ozkPDF::PDFNbPage() const { return in_ContentObjs.empty() ? -1 : static_cast<int>(in_ContentObjs.size()) - 1; }

// --- Margins and position -----------------------------------------------

void ozkPDF::PDFSetLeftMargin(double value) { in_LeftMargin = pdf::RoundHalfEven(value); }
double ozkPDF::PDFGetLeftMargin() const { return in_LeftMargin; }
// Like the other margin setters this rounds to a whole number, halves to even: 1.5 and 2.5 both
// become 2, and 0.4 becomes 0. With centimetres as the unit, fractions of a centimetre are
// therefore lost.
void ozkPDF::PDFSetRightMargin(double value) { in_RightMargin = pdf::RoundHalfEven(value); }
double ozkPDF::PDFGetRightMargin() const { return in_RightMargin; }
void ozkPDF::PDFSetTopMargin(double value) { in_TopMargin = pdf::RoundHalfEven(value); }
double ozkPDF::PDFGetTopMargin() const { return in_TopMargin; }
void ozkPDF::PDFSetBottomMargin(double value) { in_BottomMargin = pdf::RoundHalfEven(value); }
double ozkPDF::PDFGetBottomMargin() const { return in_BottomMargin; }
void ozkPDF::PDFSetCellMargin(double value) { in_CellMargin = pdf::RoundHalfEven(value); }
double ozkPDF::PDFGetCellMargin() const { return in_CellMargin; }

// A right or bottom of -1 means "same as the opposite side": 2, 3, -1, -1 gives a right margin of
// 2 and a bottom margin of 3. The numbers are stored as passed.
void ozkPDF::PDFSetMargins(int left, int top, int right, int bottom) {
    in_LeftMargin = left;
    in_TopMargin = top;
    in_RightMargin = right == -1 ? left : right;
    in_BottomMargin = bottom == -1 ? top : bottom;
}

// Returns a rounded copy; in_X itself keeps its fraction.
int ozkPDF::PDFGetX() const { return pdf::RoundHalfEven(in_X); }
int ozkPDF::PDFGetY() const { return pdf::RoundHalfEven(in_Y); }

// --- Output file --------------------------------------------------------

void ozkPDF::PDFFileName(const QString& name) {
    sOutputName = name;
    // An unfinished file under the earlier name is dropped even when the new name is empty, so
    // later writes cannot reach it.
    oOutStream.Discard();
    if (name.isEmpty()) return;  // no file: the document's first write fails
    // Made absolute at once, so a later change of the working directory does not alter the path
    // that FinishDocument opens.
    sOutputPath = QFileInfo(name).absoluteFilePath();
    OpenOutputFile();
}

QString ozkPDF::PDFGetFileName() const { return sOutputName; }

// Tries twice. Between the attempts ReleaseFileFromViewer gets the bare file name, without its
// folder; if the second attempt fails too, the error carries the stream's own text.
void ozkPDF::OpenOutputFile() {
    if (oOutStream.Create(sOutputPath)) return;
    platform::ReleaseFileFromViewer(QFileInfo(sOutputPath).fileName());
    if (oOutStream.Create(sOutputPath)) return;
    throw pdf::PdfOutputError(QStringLiteral("Cannot create the PDF file %1: %2").arg(sOutputPath, oOutStream.ErrorText()));
}

// After the file is in place: the completion message and the viewer, when
// asked for (the program's own export asks for neither).
void ozkPDF::FinishDocument() {
    if (boConfirmOn) {
        platform::MsgBox(QStringLiteral("PDF file generated."), platform::vbOKOnly,
                         QStringLiteral("Generated PDF file - ") + kProductTitle);
    }
    // Uses the absolute path that PDFFileName stored, not the name as it was given.
    if (boViewOn) platform::Processes().OpenDocument(sOutputPath);
}

}  // namespace output
