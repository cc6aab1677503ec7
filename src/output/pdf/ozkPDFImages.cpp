// JPEG images: the file name test, reading the file, placing the image on
// the page. The image objects themselves are written at the end of the
// document (ozkPDFDocument.cpp), holding the file's bytes unchanged.
#include "output/pdf/ozkPDF.h"

#include "output/pdf/JpegInfo.h"
#include "output/pdf/PdfNumberFormat.h"
#include "platform/dialogs/DialogService.h"

#include <QFile>

namespace output {

namespace {

// Shows a critical message box whose title is the topic followed by a fixed suffix. It only
// reports: each caller still has to return its own failure value.
void ShowImageMessage(const QString& topic, const QString& text) {
    platform::MsgBox(text, platform::vbCritical, topic + QStringLiteral("ozkPDF 1.0"));
}

const QString kImageFileTopic = QStringLiteral("Image File - ");
const QString kFileImageTopic = QStringLiteral("File Image - ");

void ShowNotJpeg() {
    ShowImageMessage(kFileImageTopic, QStringLiteral("File Image is non JPEG\r\nCannot add image to PDF file."));
}

}  // namespace

// The name must have an extension, and end in "jpg" or "jpeg" exactly
// (a name ending in ".JPG" is refused).
bool ozkPDF::CheckImageName(const QString& fileName) const {
    // Tested first, so a name without any dot gets its own message instead of the one about
    // unsupported formats.
    if (!fileName.contains(QLatin1Char('.'))) {
        ShowImageMessage(kImageFileTopic, QStringLiteral("File %1 does not have an extension\r\nInvalid filename specified.")
                                              .arg(fileName));
        return false;
    }
    if (!fileName.endsWith(QLatin1String("jpg")) && !fileName.endsWith(QLatin1String("jpeg"))) {
        ShowImageMessage(kImageFileTopic, QStringLiteral("Image format not supported.\r\nOnly JPEG images are "
                                                         "supported.\r\nImpossible to include image in PDF file."));
        return false;
    }
    return true;
}

// A file that cannot be opened and one below the minimum size give the same message. The size is
// tested before readAll, so a file that is too short is never loaded.
std::optional<ozkPDF::ImageRecord> ozkPDF::ReadImageFile(const QString& fileName) const {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < static_cast<qint64>(pdf::kMinJpegFileSize)) {
        ShowNotJpeg();
        return std::nullopt;
    }
    return ReadImageBytes(file.readAll());
}

// Shared by the file and the in-memory route. Every refusal shows its message here, so callers
// only test whether a record came back.
std::optional<ozkPDF::ImageRecord> ozkPDF::ReadImageBytes(const QByteArray& bytes) const {
    // Bytes handed to PDFImageData have not been through the size test in ReadImageFile, so the
    // minimum is enforced here as well.
    if (bytes.size() < static_cast<qsizetype>(pdf::kMinJpegFileSize)) {
        ShowNotJpeg();
        return std::nullopt;
    }
    ImageRecord record;
    record.data = bytes;
    record.fileSize = record.data.size();
    const pdf::JpegInfo info =
        pdf::ReadJpegInfo(reinterpret_cast<const unsigned char*>(record.data.constData()), record.data.size());
    switch (info.fault) {
    case pdf::JpegFault::None:
        break;
    case pdf::JpegFault::NotJpeg:
        ShowNotJpeg();
        return std::nullopt;
    case pdf::JpegFault::BadMarker:
        ShowImageMessage(kFileImageTopic, QStringLiteral("Invalid JPEG marker\r\nCannot add iamge to PDF file."));
        return std::nullopt;
    case pdf::JpegFault::BadResolution:
        ShowImageMessage(kFileImageTopic, QStringLiteral("Invalid image resolution%1Valid resolution is: 0, 1, 2.\r\n"
                                                         "Cannot add image to PDF file.")
                                              .arg(info.rejectedDensityUnit));
        return std::nullopt;
    }
    record.width = info.width;
    record.height = info.height;
    record.colorSpace = info.colorSpace;
    record.bitsPerComponent = info.bitsPerComponent;
    // DCTDecode is the PDF filter for JPEG data, which is why PutImageObject can write the bytes
    // without re-encoding them.
    record.filter = QByteArrayLiteral("DCTDecode");
    record.densityUnit = info.densityUnit;
    return record;
}

// The width is in pixels, not user units, and is 0 once a refusal has been reported. Each call
// reads and parses the file again; nothing is kept for a later PDFImage.
double ozkPDF::PDFImageWidth(const QString& fileName) {
    if (!CheckImageName(fileName)) return 0;
    const std::optional<ImageRecord> record = ReadImageFile(fileName);
    return record ? record->width : 0;
}

double ozkPDF::PDFImageHeight(const QString& fileName) {
    if (!CheckImageName(fileName)) return 0;
    const std::optional<ImageRecord> record = ReadImageFile(fileName);
    return record ? record->height : 0;
}

// Places the image with its top-left corner at (x, y). Both sizes 0 give
// one point per pixel; one of them 0 follows from the other by the image's
// aspect.
void ozkPDF::PDFImage(const QString& fileName, double x, double y, double width, double height,
                      const QString& link) {
    if (!CheckImageName(fileName)) return;
    if (std::optional<ImageRecord> record = ReadImageFile(fileName))
        PlaceImage(std::move(*record), x, y, width, height, link);
}

// The name only has to pass the extension test; no file is opened, and the picture comes from the
// bytes passed in.
void ozkPDF::PDFImageData(const QString& fileName, const QByteArray& jpeg, double x, double y, double width,
                          double height, const QString& link) {
    if (!CheckImageName(fileName)) return;
    if (std::optional<ImageRecord> record = ReadImageBytes(jpeg))
        PlaceImage(std::move(*record), x, y, width, height, link);
}

void ozkPDF::PlaceImage(ImageRecord record, double x, double y, double width, double height, const QString& link) {
    // Dividing by in_K turns pixels into user units, and the cm line multiplies by it again, so
    // 200 pixels become 200 points in any unit.
    if (width == 0 && height == 0) {
        width = record.width / in_K;
        height = record.height / in_K;
    }
    // A 400 by 200 pixel image with height 50 and width 0 gets width 50 * 400 / 200 = 100.
    if (width == 0) width = height * record.width / record.height;
    if (height == 0) height = width * record.height / record.width;

    // The record is moved away here, so its pixel sizes must be used before this line. Image n
    // sits at tImages[n - 1], where PutImageObject looks it up.
    tImages.push_back(std::move(record));
    in_ImageCount += 1;
    // The q and Q pair keeps the cm matrix from affecting later content. PDF paints an image into
    // a unit square from its lower-left corner, so the vertical offset is that of the bottom edge:
    // with in_K 1, page height 842, y 100 and height 50 it is 692.
    AppendContent("q");
    AppendContent(pdf::FormatFixed(width * in_K, 2) + " 0 0 " + pdf::FormatFixed(height * in_K, 2) + ' ' +
                  pdf::FormatFixed(x * in_K, 2) + ' ' + pdf::FormatFixed(CurrentPageHeight() - (y + height) * in_K, 2) +
                  " cm /ImgJPEG" + QByteArray::number(in_ImageCount) + " Do Q");
    in_ImageWidth = width;
    in_ImageHeight = height;
    if (!link.isEmpty()) AttachLink(link, LinkKind::Image, x, y);
    // The current position ends at the image's bottom-right corner.
    in_X = x + width;
    in_Y = y + height;
}

}  // namespace output
