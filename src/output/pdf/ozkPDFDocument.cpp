// Document assembly: the objects of the file in their order, their
// numbers, the byte offsets, the cross-reference table and the trailer.
//
// With p pages, m images, f fonts and b bookmarks the objects are: 1 Info;
// 2i and 2i+1 the content stream of page i and its length; 2p+2 Pages;
// 2p+3 Resources; then the m images, the p Page objects, the f fonts
// (only when some text was drawn), the b outline items and their root; the
// Catalog last. Every line ends with CR LF and every object is followed by
// an empty line.
#include "output/pdf/ozkPDF.h"

#include "output/pdf/OutlineTree.h"
#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"
#include "output/pdf/PdfStringText.h"

namespace output {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// The bytes of the "stream", "endstream" and "endobj" lines of a content object.
constexpr qsizetype kStreamFrameBytes = 27;

void AppendLine(QByteArray& buffer, const QByteArray& line) {
    buffer += line;
    buffer += kCrLf;
}

QByteArray Num(int64_t value) { return QByteArray::number(static_cast<qlonglong>(value)); }

QByteArray Ref(int object) { return Num(object) + " 0 R"; }

// A decimal offset left-padded with zeros to ten digits; longer ones stay.
QByteArray PadOffset10(int64_t offset) { return Num(offset).rightJustified(10, '0'); }

// A PDF string operand for a text of the program.
QByteArray PdfText(const QString& text) { return '(' + pdf::EscapePdfString(pdf::AnsiBytes(text)) + ')'; }

// A PDF name's characters: whitespace, delimiters and "#" as #xx.
QByteArray PdfName(const QString& name) {
    static const QByteArray kDelimiters = QByteArrayLiteral("()<>[]{}/%#");
    QByteArray out;
    for (const char c : pdf::AnsiBytes(name)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x21 || b > 0x7E || kDelimiters.contains(c)) {
            out += '#' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// Fonts whose own encoding is their only one.
bool IsSymbolicFont(const QString& name) {
    return name == QLatin1String("Symbol") || name == QLatin1String("ZapfDingbats");
}

}  // namespace

// --- Objects and offsets ------------------------------------------------

int ozkPDF::NextObject() { return ++in_LastObject; }

void ozkPDF::BeginObject() {
    sObject.clear();
    AppendLine(sObject, Num(in_LastObject) + " 0 obj");
}

// Writes the object just built (the last number given out), followed by an
// empty line.
void ozkPDF::WriteObject() {
    AppendLine(sObject, "endobj");
    RecordOffset();
    Emit(sObject);
    Emit(kCrLf);
}

// The object about to be written starts at the current byte count.
void ozkPDF::RecordOffset() {
    if (in_Offsets.size() <= static_cast<size_t>(in_LastObject)) in_Offsets.resize(in_LastObject + 1);
    in_Offsets[in_LastObject] = in_ByteCount;
}

void ozkPDF::Emit(QByteArrayView bytes) {
    oOutStream.Write(bytes);
    in_ByteCount += bytes.size();
}

// --- Pages of the document ----------------------------------------------

void ozkPDF::PDFBeginDoc() {
    in_PageNumber = 1;
    in_ImageCount = 0;
    in_LastObject = 0;
    in_ByteCount = 0;
    in_FontObjCount = 0;
    boFontsUsed = false;
    in_Offsets.assign(1, 0);
    in_ContentObjs.assign(2, 0);
    in_MediaWidths.assign(2, 0);
    in_MediaHeights.assign(2, 0);
    in_PageObjs.assign(2, 0);
    in_FontObjs.clear();
    tLinks.assign(2, {});
    tImages.clear();
    tBookmarks.clear();
    sObject.clear();
    PutHeader();
    PutInfo();
    OpenPageStream();
}

void ozkPDF::PDFNewPage() {
    in_X = in_LeftMargin;
    in_Y = in_TopMargin;
    in_LinkCount = 0;
    in_PageNumber += 1;
    ClosePageStream();
    OpenPageStream();
    DrawWatermark();
}

// Moves to the next page-size slot; a slot not set yet takes the size of
// the one before it.
void ozkPDF::PDFEndPage() {
    in_PageSlot += 1;
    ResizePageSlots();
    if (!in_PageWidths[in_PageSlot]) {
        in_PageWidths[in_PageSlot] = in_PageWidths[in_PageSlot - 1];
        in_PageHeights[in_PageSlot] = in_PageHeights[in_PageSlot - 1];
    }
    DrawWatermark();
}

void ozkPDF::PDFEndDoc() {
    if (!oOutStream.IsOpen()) throw pdf::PdfOutputError(QStringLiteral("The PDF file is not open for writing"));
    for (int page = 1; page <= in_PageNumber; ++page) {
        const bool sized = static_cast<size_t>(page) < in_PageWidths.size() && in_PageWidths[page] &&
                           in_PageHeights[page];
        if (!sized) {
            throw pdf::PdfStructureError(
                QStringLiteral("Page %1 has no size: every page must be ended before the next one").arg(page));
        }
    }
    DrawWatermark();
    ClosePageStream();
    PutPages();
    PutResources();
    for (int image = 1; image <= in_ImageCount; ++image) PutImageObject(image);
    for (int page = 1; page <= in_PageNumber; ++page) PutPage(page);
    PutFontObjects();
    PutOutlines();
    PutCatalog();
    PutXref();
    Emit("%%EOF\r\n");
    oOutStream.Close();
    FinishDocument();
}

void ozkPDF::PDFSetBookmark(const QString& title, int level, double y) {
    std::vector<int> levels;
    levels.reserve(tBookmarks.size());
    for (const Bookmark& bookmark : tBookmarks) levels.push_back(bookmark.level);
    if (!pdf::CanFollow(levels, level)) {
        throw pdf::PdfStructureError(
            QStringLiteral("Bookmark \"%1\" at level %2 has no parent bookmark one level above it").arg(title).arg(level));
    }
    tBookmarks.push_back({title, level, y == -1 ? in_Y : y, std::max(in_PageNumber, 1)});
}

// --- The objects --------------------------------------------------------

void ozkPDF::PutHeader() {
    Emit("%PDF-1.3\r\n");
}

void ozkPDF::PutInfo() {
    NextObject();
    BeginObject();
    AppendLine(sObject, "<<");
    AppendLine(sObject, "/Producer " + PdfText(sInfoProducer));
    AppendLine(sObject, "/Author " + PdfText(sInfoAuthor));
    AppendLine(sObject, "/CreationDate (D:" + clock_().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    AppendLine(sObject, "/Creator " + PdfText(sInfoCreator));
    AppendLine(sObject, "/Keywords " + PdfText(sInfoKeywords));
    AppendLine(sObject, "/Subject " + PdfText(sInfoSubject));
    AppendLine(sObject, "/Title " + PdfText(sInfoTitle));
    AppendLine(sObject, "/ModDate ()");
    AppendLine(sObject, ">>");
    WriteObject();
}

// Starts the content object of the next page; it is written when the page
// is closed, its length in the object after it.
void ozkPDF::OpenPageStream() {
    const int number = NextObject();
    BeginObject();
    AppendLine(sObject, "<< /Length " + Ref(number + 1));
    AppendLine(sObject, " >>");
    in_StreamHead = sObject.size();
    AppendLine(sObject, "stream");
    sContent.Clear();
}

// The content object is written in three pieces: its head (built when the
// page was opened), the page content, and its end.
void ozkPDF::ClosePageStream() {
    QByteArray tail;
    AppendLine(tail, "endstream");
    AppendLine(tail, "endobj");
    const qsizetype objectBytes = sObject.size() + sContent.Size() + tail.size();
    const qsizetype length = objectBytes - in_StreamHead - kStreamFrameBytes;

    RecordOffset();
    Emit(sObject);
    Emit(sContent.View());
    Emit(tail);
    Emit(kCrLf);
    sContent.Clear();

    NextObject();
    BeginObject();
    AppendLine(sObject, Num(length));
    WriteObject();
}

void ozkPDF::PutPages() {
    in_PagesObj = NextObject();
    const int pages = in_PageNumber;
    in_ContentObjs.assign(pages + 1, 0);
    in_MediaWidths.assign(pages + 1, 0);
    in_MediaHeights.assign(pages + 1, 0);
    in_PageObjs.assign(pages + 1, 0);
    if (tLinks.size() < static_cast<size_t>(pages) + 1) tLinks.resize(pages + 1);

    BeginObject();
    AppendLine(sObject, "<< /Type /Pages");
    AppendLine(sObject, "/Kids [");
    for (int page = 1; page <= pages; ++page) {
        in_ContentObjs[page] = 2 * page;
        in_MediaWidths[page] = *in_PageWidths[page];
        in_MediaHeights[page] = *in_PageHeights[page];
        AppendLine(sObject, Ref(in_PagesObj + 1 + in_ImageCount + page));
    }
    AppendLine(sObject, "]");
    AppendLine(sObject, "/Count " + Num(pages));
    AppendLine(sObject, ">>");
    WriteObject();
}

// The fonts are written after the Page objects, so their numbers are known
// here already.
int ozkPDF::PlannedFontObjectCount() const { return boFontsUsed ? static_cast<int>(sAfmFonts.size()) : 0; }

void ozkPDF::PutResources() {
    in_ResourcesObj = NextObject();
    BeginObject();
    AppendLine(sObject, "<< /ProcSet [ /PDF /Text /ImageC]");
    AppendLine(sObject, "/XObject << ");
    for (int image = 1; image <= in_ImageCount; ++image) {
        AppendLine(sObject, "/ImgJPEG" + Num(image) + ' ' + Ref(in_ResourcesObj + image));
    }
    AppendLine(sObject, ">>");
    AppendLine(sObject, "/Font << ");
    const int firstFontObject = in_ResourcesObj + in_ImageCount + in_PageNumber + 1;
    for (int font = 1; font <= PlannedFontObjectCount(); ++font) {
        AppendLine(sObject, "/F" + Num(font) + ' ' + Ref(firstFontObject + font - 1) + ' ');
    }
    AppendLine(sObject, ">>");
    AppendLine(sObject, ">>");
    WriteObject();
}

// The image's dictionary, then the JPEG file's bytes unchanged.
void ozkPDF::PutImageObject(int image) {
    const ImageRecord& record = tImages[image - 1];
    NextObject();
    BeginObject();
    AppendLine(sObject, "<</Type /XObject");
    AppendLine(sObject, "/Subtype /Image");
    AppendLine(sObject, "/Filter [/" + record.filter + " ]");
    AppendLine(sObject, "/Width " + Num(record.width));
    AppendLine(sObject, "/Height " + Num(record.height));
    AppendLine(sObject, "/ColorSpace /" + record.colorSpace);
    AppendLine(sObject, "/BitsPerComponent " + Num(record.bitsPerComponent));
    AppendLine(sObject, "/Length " + Num(record.data.size()));
    AppendLine(sObject, "/Name /ImgJPEG" + Num(image) + ">>");
    AppendLine(sObject, "stream");
    const QByteArray head = sObject;
    sObject = kCrLf + "endstream" + kCrLf;
    AppendLine(sObject, "endobj");

    RecordOffset();
    Emit(head);
    Emit(record.data);
    Emit(sObject);
    Emit(kCrLf);
}

void ozkPDF::PutPage(int page) {
    in_PageObjs[page] = NextObject();
    BeginObject();
    AppendLine(sObject, "<< /Type /Page");
    AppendLine(sObject, "/Parent " + Ref(in_PagesObj));
    AppendLine(sObject, "/MediaBox [ 0 0 " + pdf::PlainNumber(in_MediaWidths[page]) + ' ' +
                            pdf::PlainNumber(in_MediaHeights[page]) + "]");
    AppendLine(sObject, "/Resources " + Ref(in_ResourcesObj));
    if (!tLinks[page].empty()) AppendLine(sObject, AnnotationsText(page));
    AppendLine(sObject, "/Contents " + Ref(in_ContentObjs[page]));
    AppendLine(sObject, ">>");
    WriteObject();
}

// One link annotation per line; a link without a target gets no action.
QByteArray ozkPDF::AnnotationsText(int page) const {
    QByteArray text = "/Annots [";
    for (const LinkEntry& link : tLinks[page]) {
        text += "<</Type /Annot /Subtype /Link /Rect [" + pdf::PlainNumber(link.x) + ' ' + pdf::PlainNumber(link.y) +
                ' ' + pdf::PlainNumber(link.x + link.width) + ' ' + pdf::PlainNumber(link.y - link.height) +
                "] /Border [0 0 0] ";
        if (link.target.isEmpty()) {
            text += ">>";
        } else {
            text += "/A <</S /URI /URI " + PdfText(link.target) + ">>>>";
        }
        text += kCrLf;
    }
    text += ']';
    return text;
}

// One Type1 font per listed metric file, in the listing's order, so that
// "/Fn" in the pages names the n-th file.
void ozkPDF::PutFontObjects() {
    if (!boFontsUsed) return;
    for (const pdf::AfmFile& font : sAfmFonts) {
        PutFontObject("Type1", PdfName(font.fontName), IsSymbolicFont(font.fontName) ? QByteArray() : "WinAnsiEncoding");
    }
}

void ozkPDF::PutFontObject(const QByteArray& subtype, const QByteArray& baseFont, const QByteArray& encoding) {
    in_FontObjCount += 1;
    in_FontObjs.push_back(NextObject());
    BeginObject();
    AppendLine(sObject, "<< /Type /Font");
    AppendLine(sObject, "/Subtype /" + subtype);
    AppendLine(sObject, "/Name /F" + Num(in_FontObjCount));
    AppendLine(sObject, "/BaseFont /" + baseFont);
    if (!encoding.isEmpty()) AppendLine(sObject, "/Encoding /" + encoding);
    AppendLine(sObject, ">>");
    WriteObject();
}

void ozkPDF::PutOutlines() {
    if (tBookmarks.empty()) return;
    std::vector<int> levels;
    for (const Bookmark& bookmark : tBookmarks) levels.push_back(bookmark.level);
    const pdf::OutlineTree tree = pdf::LinkOutlineItems(levels);
    const int first = in_LastObject + 1;
    const auto link = [&](const char* key, const std::optional<int>& item) {
        if (item) AppendLine(sObject, QByteArray(key) + Ref(first + *item));
    };
    for (size_t i = 0; i < tBookmarks.size(); ++i) {
        const Bookmark& bookmark = tBookmarks[i];
        const pdf::OutlineLinks& links = tree.items[i];
        NextObject();
        BeginObject();
        AppendLine(sObject, "<</Title " + PdfText(bookmark.title));
        AppendLine(sObject, "/Parent " + Ref(first + links.parent));
        link("/Prev ", links.previous);
        link("/Next ", links.next);
        link("/First ", links.first);
        link("/Last ", links.last);
        const double top = in_MediaHeights[bookmark.page] - bookmark.y * in_K;
        AppendLine(sObject, "/Dest [" + Ref(in_PageObjs[bookmark.page]) + " /XYZ 0 " + pdf::FormatFixed(top, 2) + " null]");
        AppendLine(sObject, "/Count 0>>");
        WriteObject();
    }
    in_BookmarkCount = NextObject();
    BeginObject();
    AppendLine(sObject, "<</Type /Outlines /First " + Ref(first));
    AppendLine(sObject, "/Last " + Ref(first + tree.lastTopLevel) + ">>");
    WriteObject();
}

void ozkPDF::PutCatalog() {
    in_CatalogObj = NextObject();
    BeginObject();
    AppendLine(sObject, "<<");
    AppendLine(sObject, "/Type /Catalog");
    AppendLine(sObject, "/Pages " + Ref(in_PagesObj));

    const QByteArray firstPage = "/OpenAction [" + Ref(in_PageObjs[1]);
    switch (const int32_t zoom = in_ZoomMode.value_or(0)) {
    case 0: AppendLine(sObject, firstPage + " /Fit]"); break;
    case 1: AppendLine(sObject, firstPage + " /FitH null]"); break;
    case 2: AppendLine(sObject, firstPage + " /XYZ null null 1]"); break;
    default: AppendLine(sObject, firstPage + " /XYZ null null " + pdf::FormatFixed(zoom / 100.0, 2) + "]");
    }
    switch (in_LayoutMode.value_or(0)) {
    case 0: AppendLine(sObject, "/PageLayout /SinglePage"); break;
    case 1: AppendLine(sObject, "/PageLayout /OneColumn"); break;
    case 2: AppendLine(sObject, "/PageLayout /TwoColumnLeft"); break;
    default: break;
    }
    // A dictionary holds one page mode: shown outlines win over thumbnails.
    const bool showOutlines = boOutlinesOn && !tBookmarks.empty();
    if (boThumbsOn && !showOutlines) AppendLine(sObject, "/PageMode /UseThumbs");
    if (showOutlines) {
        AppendLine(sObject, "/Outlines " + Ref(in_BookmarkCount));
        AppendLine(sObject, "/PageMode /UseOutlines");
    }
    if (boViewerPrefOn) {
        const QByteArray digits = Num(in_ViewerPref);
        AppendLine(sObject, "/ViewerPreferences<<");
        static const std::pair<char, const char*> kPreferences[] = {
            {'2', "/HideMenubar true"},     {'1', "/HideToolbar true"},  {'3', "/HideWindowUI true"},
            {'6', "/DisplayDocTitle true"}, {'5', "/CenterWindow true"}, {'4', "/FitWindow true"},
        };
        for (const auto& [digit, line] : kPreferences) {
            if (digits.contains(digit)) AppendLine(sObject, line);
        }
        AppendLine(sObject, ">>");
    }
    AppendLine(sObject, ">>");
    WriteObject();
}

void ozkPDF::PutXref() {
    const int size = in_LastObject + 1;
    const int64_t xrefOffset = in_ByteCount;
    QByteArray text;
    AppendLine(text, "xref");
    AppendLine(text, "0 " + Num(size));
    AppendLine(text, "0000000000 65535 f");
    for (int object = 1; object < size; ++object) AppendLine(text, PadOffset10(in_Offsets[object]) + " 00000 n");
    AppendLine(text, "trailer");
    AppendLine(text, "<< /Size " + Num(size));
    AppendLine(text, "/Root " + Ref(in_CatalogObj));
    AppendLine(text, "/Info 1 0 R");
    AppendLine(text, ">>");
    AppendLine(text, "startxref");
    AppendLine(text, Num(xrefOffset));
    Emit(text);
    Emit(kCrLf);
}

}  // namespace output
