#pragma once
#include "output/pdf/AfmFolder.h"
#include "output/pdf/CellWrap.h"
#include "output/pdf/FontMetricsCache.h"
#include "output/pdf/PdfContentBuffer.h"
#include "output/pdf/PdfOutputStream.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace output {

// The program's PDF writer: builds one PDF 1.3 file from calls that set the
// document up, draw on its pages and end it. Each object is written as soon
// as it is complete; the file takes the target's place only when the
// document ends (pdf::PdfOutputStream).
//
// Coordinates are in the writer's unit (points, millimetres or centimetres,
// PDFSetUnit) from the page's top-left corner, y growing downwards.
// Arguments it can correct are checked with a message box ("... - ozkPDF
// 1.0") and replaced by a fallback; what it cannot use (a colour that is no
// colour, a missing metric file, ...) raises a pdf::PdfError before anything
// is drawn or stored.
//
// One writer makes one document: PDFFileName, settings, PDFBeginDoc, drawing,
// PDFEndPage (then PDFNewPage) per page, PDFEndDoc.
class ozkPDF {
public:
    // The clock stamps the document's creation date (the local time by default).
    using Clock = std::function<QDateTime()>;
    explicit ozkPDF(Clock clock = {});
    ~ozkPDF();
    ozkPDF(const ozkPDF&) = delete;
    ozkPDF& operator=(const ozkPDF&) = delete;

    // --- Set-up, settings and page geometry -------------------------------
    void PDFPathConfiguration(const QString& folder);  // metric folder; does not list it
    void PDFSetViewerPreferences(int32_t digits);      // digits 1-6, one preference each
    void PDFWatermark(const QString& text);
    void PDFSetZoomMode(int32_t mode);  // 0 whole page, 1 page width, 2 actual size, else percent
    std::optional<int32_t> PDFGetZoomMode() const;  // empty before the first set
    void PDFUseThumbs(bool on);
    void PDFUseOutlines(bool on);
    void PDFSetLayoutMode(int32_t mode);  // 0 single page, 1 one column, 2 two columns, 3 none
    std::optional<int32_t> PDFGetLayoutMode() const;
    void PDFSetUnit(int32_t unit);  // 0 points, 1 millimetres, 2 centimetres
    QString PDFGetUnit() const;     // "pt", "mm", "cm"
    void PDFOrientation(int32_t orientation);  // 0 swaps width and height, 1 keeps them
    // A 32-bit integer 0-4 (A4, A3, B4, B5, the caller's own size) or a
    // list of two doubles (width and height in points).
    void PDFFormatPage(const QVariant& format);
    // The size format 4 gives, in points (0 by 0 until the caller sets it).
    void PDFSetCallerPageSize(int32_t width, int32_t height);
    int PDFPageNumber() const;
    int PDFNbPage() const;
    void PDFProducer(const QString& text);
    void PDFSubject(const QString& text);
    void PDFKeywords(const QString& text);
    void PDFCreator(const QString& text);
    void PDFAuthor(const QString& text);
    void PDFTitle(const QString& text);
    void PDFFileName(const QString& name);  // creates the output file at once
    QString PDFGetFileName() const;
    void PDFConfirm(bool on);  // "PDF file generated." after PDFEndDoc
    void PDFView(bool on);     // open the file in the desktop's viewer after PDFEndDoc
    void PDFPageHeight(double points);
    double PDFGetPageHeight() const;
    void PDFPageWidth(double points);
    double PDFGetPageWidth() const;
    void PDFSetLeftMargin(double value);
    double PDFGetLeftMargin() const;
    void PDFSetRightMargin(double value);
    double PDFGetRightMargin() const;
    void PDFSetTopMargin(double value);
    double PDFGetTopMargin() const;
    void PDFSetBottomMargin(double value);
    double PDFGetBottomMargin() const;
    void PDFSetCellMargin(double value);
    double PDFGetCellMargin() const;
    void PDFSetMargins(int left, int top, int right = -1, int bottom = -1);  // -1: as left / top
    int PDFGetX() const;
    int PDFGetY() const;

    // --- Graphics state and colours ---------------------------------------
    void PDFSetLineStyle(int32_t style);  // 0 solid, 1 dashed, 2 dash-dot, 3 dash-dot-dot
    void PDFSetLineWidth(double width);
    void PDFSetDrawMode(int32_t mode);  // 0 stroke, 1 fill, 2 fill and stroke
    // Colours: a QVariantList of red, green and blue, an "#RRGGBB" text, or
    // a 0x00BBGGRR colour value.
    void PDFSetTextColor(const QVariant& color);
    QString PDFGetTextColor() const;  // the operator text, e.g. "0 g"
    void PDFSetLineColor(const QVariant& color);
    QString PDFGetLineColor() const;
    void PDFSetDrawColor(const QVariant& color);
    QString PDFGetDrawColor() const;

    // --- Fonts and text ---------------------------------------------------
    // Family 0 Helvetica, 1 Courier, 2 Times, 3 Symbol, 4 ZapfDingbats; style
    // digits 1 italic, 2 bold, 3 underline the next text.
    void PDFSetFont(int32_t family, int size, int32_t style);
    // The text's width in points at `size` (an empty font name: the current font).
    double PDFGetStringWidth(const QString& text, const QString& fontName, int size);
    double PDFTextHeight() const;
    void PDFSetRotation(double degrees);  // counter-clockwise, for the next text only
    // The text's baseline starts at X from the left margin and Y from the
    // page top; a 0 takes the current position.
    void PDFTextOut(const QString& text, double X, double Y);
    void PDFLoadAfm(const QString& folder);  // lists the folder's .afm files

    // --- Shapes -----------------------------------------------------------
    void PDFDrawEllipse(double X, double Y, double rx, double ry, const QString& URLLink = QString());
    void PDFDrawPolygon(const std::vector<double>& corners);  // x0, y0, x1, y1, ...
    void PDFDrawLineHor(double X, double Y, double w);
    void PDFDrawLineVer(double X, double Y, double h);
    void PDFDrawLine(double X1, double Y1, double X2, double Y2);
    void PDFDrawRectangle(double X, double Y, double w, double h, const QString& URLLink = QString());

    // --- Cells, alignment and links ---------------------------------------
    void PDFSetAlignement(int32_t alignment);  // 0 centre, 1 left, 2 right, 3 justified
    QString PDFGetAlignement() const;          // "Center", "Right" or "Left"
    // 0 none, 1 frame, 2 top, 3 bottom, 4 left, 5 right; other numbers by digit.
    void PDFSetBorder(int32_t border);
    void PDFSetFill(bool fill);
    void PDFCell(const QString& text, double X, double Y, double w, double h, const QString& URLLink = QString());
    void PDFLink(double X, double Y, const QString& text, const QString& target);

    // --- JPEG images ------------------------------------------------------
    double PDFImageWidth(const QString& fileName);
    double PDFImageHeight(const QString& fileName);
    void PDFImage(const QString& fileName, double x, double y, double width, double height,
                  const QString& link = QString());
    // The same for a JPEG file whose bytes are at hand in memory: the name
    // is checked as PDFImage checks it, the bytes are placed unchanged and
    // the file itself is not read.
    void PDFImageData(const QString& fileName, const QByteArray& jpeg, double x, double y, double width,
                      double height, const QString& link = QString());

    // --- Document ---------------------------------------------------------
    void PDFBeginDoc();
    void PDFEndDoc();
    void PDFEndPage();
    void PDFNewPage();
    void PDFSetBookmark(const QString& title, int level, double y);  // y -1: the current y

    void PDFInit();

private:
    // One placed JPEG: its frame header's values and the file's bytes.
    struct ImageRecord {
        int32_t width = 0;
        int32_t height = 0;
        QByteArray colorSpace;
        int32_t bitsPerComponent = 8;
        QByteArray filter;
        QByteArray data;
        int densityUnit = 0;
        qint64 fileSize = 0;
    };
    struct Bookmark {
        QString title;
        int level = 0;
        double y = 0;
        int page = 0;
    };
    // A link area in points from the page's bottom-left corner; y is its top edge.
    struct LinkEntry {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        QString target;
    };
    enum class LinkKind { None, Ellipse, Rectangle, Image };
    enum class ColorSlot { Text, Line, Draw };

    // Set-up (ozkPDF.cpp)
    void ShowValidationMessage(const QString& topic, const QString& complaint, const QString& value,
                               const QString& fallback) const;
    void ResizePageSlots();
    double CurrentPageHeight() const;
    void SetPageSize(double width, double height);
    void OpenOutputFile();
    void FinishDocument();

    // Document assembly (ozkPDFDocument.cpp)
    int NextObject();
    void BeginObject();
    void WriteObject();
    void RecordOffset();
    void Emit(QByteArrayView bytes);
    void PutHeader();
    void PutInfo();
    void OpenPageStream();
    void ClosePageStream();
    void PutPages();
    void PutResources();
    void PutImageObject(int image);
    void PutPage(int page);
    QByteArray AnnotationsText(int page) const;
    void PutFontObjects();
    void PutFontObject(const QByteArray& subtype, const QByteArray& baseFont, const QByteArray& encoding);
    void PutOutlines();
    void PutCatalog();
    void PutXref();
    int PlannedFontObjectCount() const;

    // Images (ozkPDFImages.cpp)
    bool CheckImageName(const QString& fileName) const;
    std::optional<ImageRecord> ReadImageFile(const QString& fileName) const;
    std::optional<ImageRecord> ReadImageBytes(const QByteArray& bytes) const;
    void PlaceImage(ImageRecord record, double x, double y, double width, double height, const QString& link);

    // Graphics state and shapes (ozkPDFGraphicsState.cpp, ozkPDFShapes.cpp)
    QByteArray DashPattern(int32_t style) const;
    void SetColor(ColorSlot slot, const QVariant& color);
    void AppendContent(const QByteArray& line);
    void AppendContent(const char* line);
    void AppendContent(const pdf::ContentBuffer& line);
    void AppendPoint(pdf::ContentBuffer& out, double x, double y) const;
    void AppendPaintLine(const char* paintOperator);
    void AppendDrawModeColors();
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void PathMoveTo(double x, double y);
    void PathLineTo(double x, double y);
    void FollowFillWithLineColor();
    void StraightLine(const char* tag, double x1, double y1, double x2, double y2);

    // Fonts and text (ozkPDFText.cpp)
    QString CurrentFontName() const;
    // The font text is drawn in, resolved once: its "/Fn" number and widths.
    struct DrawingFont {
        QString fontSet;  // sFontName when it was resolved
        QString name;
        int listing = -1;  // the metric folder listing it was resolved in
        int number = 0;
        const pdf::CharWidths* widths = nullptr;
    };
    int ListedFontNumber(const QString& fontName) const;
    QString MetricFilePath(const QString& fontName) const;
    const pdf::CharWidths& DrawingWidths(const QString& fontName);
    const DrawingFont& CurrentFont();
    const pdf::CharWidths& CurrentWidths();
    double CurrentTextWidth(const QByteArray& ansiText, double size);
    QByteArray UnderlineBar(int mode, QByteArrayView ansiText, double x, double y);
    void PdfRotatedTextMatrix(double angle, double X, double Y);
    void DrawWatermark();
    void RotatedTextOut(double X, double Y, const QString& text, int angle);

    // Cells and links (ozkPDFCells.cpp)
    void CellLine(QByteArrayView ansiLine, double X, double Y, double w, double h, const QString& link);
    void AppendCellSides(pdf::ContentBuffer& block, const QByteArray& code, double X, double Y, double w, double h) const;
    void AddLinkAnnotation(double X, double Y, int32_t width, int32_t height, const QString& target);
    void RecordLinkArea(const LinkEntry& entry);
    void AttachLink(const QString& link, LinkKind kind, double X, double Y);

    Clock clock_;
    int32_t callerPageWidth_ = 0;
    int32_t callerPageHeight_ = 0;

    // Output file and document settings
    pdf::PdfOutputStream oOutStream;
    QString sOutputName;
    QString sOutputPath;
    bool boConfirmOn = false;
    bool boViewOn = false;
    QString sInfoTitle, sInfoAuthor, sInfoCreator, sInfoKeywords, sInfoSubject, sInfoProducer;
    std::optional<int32_t> in_ZoomMode;
    std::optional<int32_t> in_LayoutMode;
    int32_t in_ViewerPref = 0;
    bool boViewerPrefOn = false;
    bool boThumbsOn = false;
    bool boOutlinesOn = false;
    bool boWatermarkOn = false;
    QString sWatermarkText;
    QString sAfmFolder;
    QList<pdf::AfmFile> sAfmFonts;  // the listed metric files, font n at index n - 1
    int afmListing_ = 0;            // counts the listings taken
    pdf::FontMetricsCache metricsCache_;
    DrawingFont drawingFont_;

    // Units, geometry, margins and position
    double in_K = 1;
    int in_PageSlot = 1;
    // Page sizes in points by slot (= page), from index 1; empty until set.
    std::vector<std::optional<double>> in_PageWidths;
    std::vector<std::optional<double>> in_PageHeights;
    double in_X = 0;
    double in_Y = 0;
    int in_LeftMargin = 0, in_TopMargin = 0, in_RightMargin = 0, in_BottomMargin = 0;
    int in_CellMargin = 0;
    int in_DefaultMargin = 0;

    // Document assembly
    int in_PageNumber = 0;
    pdf::ContentBuffer sContent;  // the open page's content stream
    QByteArray sObject;   // the object being built
    qsizetype in_StreamHead = 0;
    int in_LastObject = 0;
    int64_t in_ByteCount = 0;
    std::vector<int64_t> in_Offsets;  // by object number; index 0 unused
    std::vector<int> in_ContentObjs;  // by page, from index 1
    std::vector<int> in_PageObjs;
    std::vector<double> in_MediaWidths;
    std::vector<double> in_MediaHeights;
    int in_PagesObj = 0;
    int in_ResourcesObj = 0;
    int in_CatalogObj = 0;
    std::vector<Bookmark> tBookmarks;
    int in_BookmarkCount = 0;  // the outline root's object number once written

    // Images
    int in_ImageCount = 0;
    std::vector<ImageRecord> tImages;  // image j at index j - 1
    double in_ImageWidth = 0;
    double in_ImageHeight = 0;

    // Fonts
    int in_FontObjCount = 0;
    std::vector<int> in_FontObjs;  // font d's object number at index d - 1
    bool boFontsUsed = false;      // some page content selects a font (Tf)
    QString sFontName;
    int in_FontSizePt = 0;
    bool boUnderline = false;
    bool boItalic = false;
    bool boBold = false;

    // Colours and graphics state
    QByteArray sTextColorOp;
    QByteArray sLineColorOp;
    QByteArray sDrawColorOp;
    QByteArray sDashOp;
    double in_LineWidth = 0.567;
    QByteArray sDrawMode;
    double in_Rotation = 0;
    double in_WordSpacing = 0;

    // Cells and links
    QByteArray sAlignment;
    QByteArray sBorder;
    bool boFill = false;
    double in_CellX = 0;
    double in_CellY = 0;
    int in_LinkCount = 0;
    std::vector<std::vector<LinkEntry>> tLinks;  // by page, from index 1
    LinkKind sLinkKind = LinkKind::None;
    QByteArray sLinkLabel;
    int32_t in_LinkRectWidth = 0;
    bool boImageLink = false;
    pdf::ContentBuffer cellBlock_;  // a cell line's box and sides, kept for its room
    QByteArray cellText_;            // the cell's text as bytes
    std::vector<pdf::CellLineSpan> cellLines_;
};

}  // namespace output
