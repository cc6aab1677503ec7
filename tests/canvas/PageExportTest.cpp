#include "CanvasFixture.h"
#include "WriteProtectedFolder.h"

#include "canvas/PageExportFiles.h"
#include "imaging/ucCanvas.h"
#include "platform/forms/FormRegistry.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/gdi/Picture.h"
#include "support/CanvasAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <optional>
#include <random>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

using canvas::frmCanvas;

namespace {

// The first bytes of each written file type.
QByteArray Magic(const QString& type) {
    if (type == "bmp") return QByteArray("BM");
    if (type == "gif") return QByteArray("GIF8");
    if (type == "jpg") return QByteArray("\xFF\xD8\xFF");
    if (type == "png") return QByteArray("\x89PNG");
    return QByteArray("II*\0", 4);
}

QByteArray Head(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The depth a BMP file's info header names.
int BmpDepth(const QString& path) {
    const QByteArray head = Head(path, 30);
    return head.size() < 30 ? 0 : static_cast<uint8_t>(head[28]) | (static_cast<uint8_t>(head[29]) << 8);
}

// Any written page as 32-bit pixels. The codecs' writers are checked
// against independent readers with the image library; here the page's way
// to them is.
QImage ReadPage(const QString& path) {
    if (path.endsWith(QLatin1String(".tif"))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QImage();
        return platform::gdiplus::encoders::ReadTiff(file.handle(), path).convertToFormat(QImage::Format_RGB32);
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// How far a JPEG lies from the page: the largest difference of brightness
// (its colours are kept at half resolution, so a colour edge may differ
// far more) and the mean difference of all colour channels.
struct Difference {
    int largestLuma = 0;
    double mean = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            d.largestLuma = std::max(d.largestLuma, std::abs(qGray(p) - qGray(q)));
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    d.mean = sum / (3.0 * a.width() * a.height());
    return d;
}

// At quality 100 the brightness stays within 7 of the page (95 gives 10,
// 90 gives 13 on the test page).
void ExpectFullQualityJpeg(const QImage& decoded, const QImage& page) {
    ASSERT_EQ(decoded.size(), page.size());
    const Difference d = Compare(decoded, page);
    EXPECT_LE(d.largestLuma, 7);
    EXPECT_LT(d.mean, 0.5);
}

std::string Listing(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

}  // namespace

class PageExportTest : public CanvasFixture {
protected:
    QImage page() {
        return CanvasUi(platform::Load<frmCanvas>(false)).MainPic->Image().convertToFormat(QImage::Format_RGB32);
    }
    // File > Export As > Image with the name typed and the file type chosen
    // (1 BMP, 2 GIF, 3 JPEG, 4 PNG, 5 TIFF).
    void exportImage(const QString& typed, int type) {
        dialogs.fileAnswers.push_back(root.filePath(typed));
        dialogs.filterAnswers.push_back(type);
        main().mnuFileExportImg_Click();
    }
    // The files and folders of the scratch root beside the program folder.
    std::string rootEntries() const {
        QStringList entries = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.removeAll(QStringLiteral("program"));
        return Listing(entries);
    }
    // The scratch files of the program folder whose names begin so.
    std::string scratchFiles(const char* start) const {
        return Listing(QDir(ProgramFile(QStringLiteral("temp")))
                           .entryList({QString::fromLatin1(start) + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden));
    }
    std::string messages() const { return Listing(dialogs.MessageLog()); }
    static std::string failure(const QString& path) {
        return (QStringLiteral("Error occured in opening File ") + path + QStringLiteral(" / Zentrova")).toStdString();
    }
};

TEST(PageExportNames, TypeExtensionAddedOrReplaced) {
    // WithTypeExtension, the path an image save writes: the chosen type's
    // last four characters added unless the path ends in them already (case
    // ignored), whatever extension the name has. ReplaceTypeExtension, the
    // name the save dialog shows for another type.
    const auto added = canvas::WithTypeExtension;
    const auto replaced = canvas::ReplaceTypeExtension;
    struct Case {
        QString (*rule)(const QString&, const QString&);
        const char* path;
        const char* fileExt;
        const char* result;
    };
    for (const Case& c : {Case{added, "page", "*.png", "page.png"}, Case{added, "page.PNG", "*.png", "page.PNG"},
                          Case{added, "/x/a.b/page", "*.jpg", "/x/a.b/page.jpg"},
                          Case{added, "page.bmp", "*.tif", "page.bmp.tif"},
                          Case{added, "page.jpeg", "*.jpg", "page.jpeg.jpg"},
                          Case{added, "my.chart", "*.gif", "my.chart.gif"},
                          Case{added, "Sales 1.5", "*.gif", "Sales 1.5.gif"},
                          Case{added, "chart.png", "*.bmp", "chart.png.bmp"}, Case{added, "pdf.jpg", ".jpg", "pdf.jpg"},
                          Case{added, "page", "", "page"}, Case{replaced, "page.bmp", "*.png", "page.png"},
                          Case{replaced, "page", "*.png", "page.png"},
                          Case{replaced, "/x/a.b/page", "*.jpg", "/x/a.b/page.jpg"},
                          Case{replaced, "page.jpeg", "*.jpg", "page.jpg"},
                          Case{replaced, "my.page.TIF", "*.gif", "my.page.gif"},
                          Case{replaced, "page.bmp", "", "page.bmp"}, Case{replaced, "page.bmp", "*.*", "page.bmp"},
                          Case{replaced, "", "*.png", ""}})
        EXPECT_EQ(c.rule(QString::fromLatin1(c.path), QString::fromLatin1(c.fileExt)), QString::fromLatin1(c.result))
            << (c.rule == added ? "added: " : "replaced: ") << c.path << " " << c.fileExt;
    EXPECT_FALSE(canvas::WriterFor(QStringLiteral("*.jpeg")));
    EXPECT_EQ(canvas::WriterFor(QStringLiteral("*.JPG"))->quality, 100);
}

// One export of the page as the user names it and chooses its type.
struct ExportCase {
    const char* name;
    const char* typed;
    int type;
    const char* written;
    bool exact;  // pixel for pixel; else within JPEG's loss
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ImageExportTest : public PageExportTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ImageExportTest, WritesThePageInTheTypeChosen) {
    const ExportCase& c = GetParam();
    frmCanvas& canvas = PlacedChart();
    exportImage(QString::fromLatin1(c.typed), c.type);

    ASSERT_EQ(dialogs.files.size(), 1u);
    const platform::FileRequest& request = dialogs.files.front();
    EXPECT_EQ(request.kind, platform::FileRequest::Save);
    EXPECT_EQ(request.title, QStringLiteral("Save as"));
    EXPECT_EQ(request.filter, QStringLiteral("Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|"
                                             "PNG (*.png)|*.png|TIFF (*.tif)|*.tif"));
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(messages(), "");

    EXPECT_EQ(rootEntries(), c.written);
    const QString path = root.filePath(c.written);
    const QString type = QFileInfo(path).suffix().toLower();
    EXPECT_TRUE(Head(path, 4).startsWith(Magic(type))) << Head(path, 4).toHex().toStdString();
    const QImage written = ReadPage(path);
    ASSERT_EQ(written.size(), QSize(791, 1122));  // A4's 8.24 x 11.69 inches at 96 dpi
    if (c.exact) {
        EXPECT_TRUE(written == page());
    } else {
        ExpectFullQualityJpeg(written, page());
    }
    if (type == "bmp") {
        EXPECT_EQ(BmpDepth(path), 24);
    }
    // The snapshot went through a 24-bit scratch bitmap, written after the
    // export; the imaging is stopped again.
    canvas.FinishScratchFiles();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(BmpDepth(ProgramFile(QStringLiteral("temp/temp.bmp"))), 24);
    EXPECT_EQ(CanvasState(canvas).DIBbpp, 24);
    EXPECT_EQ(canvas.ImagingToken(), 0u);
    EXPECT_FALSE(CanvasState(canvas).DIBDither || CanvasState(canvas).DIBPal || CanvasState(canvas).DIBSave ||
                 CanvasState(canvas).DIBFilter);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ImageExportTest,
    // The writer is always the chosen type's: a name that ends otherwise
    // gets that type's extension after its own.
    ::testing::Values(ExportCase{"PngAddsItsExtension", "page", 4, "page.png", true},
                      ExportCase{"TiffAfterAnotherExtension", "page.bmp", 5, "page.bmp.tif", true},
                      ExportCase{"BmpKeepsItsOwnExtension", "page.bmp", 1, "page.bmp", true},
                      ExportCase{"GifOfFewColours", "page", 2, "page.gif", true},
                      ExportCase{"GifAfterADottedName", "my.chart", 2, "my.chart.gif", true},
                      ExportCase{"JpegAfterJpeg", "page.jpeg", 3, "page.jpeg.jpg", false},
                      ExportCase{"UpperCaseExtensionKept", "page.PNG", 4, "page.PNG", true},
                      ExportCase{"BitmapAfterAPngName", "chart.png", 1, "chart.png.bmp", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageExportTest, BmpSaveIsProposedNextTime) {
    frmCanvas& canvas = PlacedChart();
    exportImage(QStringLiteral("first"), 1);
    const QString bmp = root.filePath(QStringLiteral("first.bmp"));
    EXPECT_EQ(CanvasState(canvas).LastFilename, bmp);
    exportImage(QStringLiteral("second"), 4);
    EXPECT_EQ(CanvasState(canvas).LastFilename, bmp);

    ASSERT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.files[0].fileName, QString());
    EXPECT_EQ(dialogs.files[1].fileName, bmp);
    EXPECT_EQ(dialogs.files[1].filterIndex, 1);
    EXPECT_EQ(rootEntries(), "first.bmp, second.png");
}

TEST_F(PageExportTest, PointerBandOnTheScreenIsNotExported) {
    frmCanvas& canvas = PlacedChart();
    ASSERT_FALSE(CanvasUi(canvas).MainPic->AutoRedraw());  // the Pointer tool draws on the screen only
    CanvasUi(canvas).MainPic->PaintPicture(ChartPicture(QSize(50, 50), qRgb(0xFF, 0, 0)), 6000, 6000);
    ASSERT_NE(CanvasUi(canvas).MainPic->Surface().Screen(), CanvasUi(canvas).MainPic->Image());
    exportImage(QStringLiteral("page"), 1);
    EXPECT_TRUE(ReadPage(root.filePath(QStringLiteral("page.bmp"))) == page());
}

TEST_F(PageExportTest, CancelWritesNothing) {
    frmCanvas& canvas = PlacedChart();
    dialogs.fileAnswers.push_back(std::nullopt);
    main().mnuFileExportImg_Click();
    EXPECT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(rootEntries(), "");
    EXPECT_EQ(canvas.ImagingToken(), 0u);
}

TEST_F(PageExportTest, PopupExportTakesTheFileMenuSteps) {
    DesignerStandIn& designer = platform::Load<DesignerStandIn>(false);
    PlacedChart();
    designer.show();
    dialogs.fileAnswers.push_back(root.filePath(QStringLiteral("popup")));
    dialogs.filterAnswers.push_back(4);
    main().Item(QStringLiteral("popExpImage"))->trigger();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_TRUE(ReadPage(root.filePath(QStringLiteral("popup.png"))) == page());
}

// A target that cannot be written: a read-only folder, a folder that is
// missing, or a folder standing where the file would go.
struct FailureCase {
    const char* name;
    const char* typed;
    int type;
    const char* target;
    const char* folder;  // made beforehand, when given
    bool readOnly;       // that folder takes no new file
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ImageWriteFailureTest : public PageExportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImageWriteFailureTest, ShowsThePathAndLeavesNoFile) {
    const FailureCase& c = GetParam();
    frmCanvas& canvas = PlacedChart();
    if (c.folder) {
        ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(c.folder)));
    }
    std::optional<WriteProtectedFolder> locked;
    if (c.readOnly) {
        locked.emplace(root.filePath(c.folder));
        if (!locked->Refuses()) GTEST_SKIP() << "this process writes into read-only folders";
    }
    const std::string before = rootEntries();
    exportImage(QString::fromLatin1(c.typed), c.type);

    EXPECT_EQ(messages(), failure(root.filePath(c.target)));
    EXPECT_EQ(rootEntries(), before);
    if (c.folder) {
        EXPECT_TRUE(QDir(root.filePath(c.folder)).isEmpty());
    }
    EXPECT_EQ(canvas.ImagingToken(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ImageWriteFailureTest,
    ::testing::Values(FailureCase{"ReadOnlyFolderBmp", "locked/page", 1, "locked/page.bmp", "locked", true},
                      FailureCase{"ReadOnlyFolderPng", "locked/page", 4, "locked/page.png", "locked", true},
                      FailureCase{"ReadOnlyFolderJpeg", "locked/page", 3, "locked/page.jpg", "locked", true},
                      FailureCase{"MissingFolderBmp", "gone/page", 1, "gone/page.bmp", nullptr, false},
                      FailureCase{"MissingFolderPng", "gone/page", 4, "gone/page.png", nullptr, false},
                      FailureCase{"FolderTargetTiff", "taken", 5, "taken.tif", "taken.tif", false},
                      FailureCase{"FolderTargetJpeg", "taken.jpg", 3, "taken.jpg", "taken.jpg", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageExportTest, FailedSnapshotSavesNoOlderPage) {
    frmCanvas& canvas = PlacedChart();
    exportImage(QStringLiteral("good"), 4);
    canvas.FinishScratchFiles();  // its scratch files are written after it
    // The scratch folder is gone: the page cannot be snapshot.
    ASSERT_TRUE(QDir(ProgramFile(QStringLiteral("temp"))).removeRecursively());
    dialogs.fileAnswers.push_back(root.filePath(QStringLiteral("stale")));
    main().mnuFileExportImg_Click();

    EXPECT_EQ(messages(), failure(ProgramFile(QStringLiteral("temp/temp.bmp"))));
    EXPECT_EQ(dialogs.files.size(), 1u);  // no dialog for a page that is not there
    EXPECT_EQ(rootEntries(), "good.png");
    EXPECT_FALSE(CanvasUi(canvas).Canvas->DIB.hDIB());
    EXPECT_EQ(CanvasState(canvas).DIBbpp, 0);
    EXPECT_EQ(canvas.ImagingToken(), 0u);
}

// The snapshot's bitmap is made in memory: it is the one loading temp.bmp
// back would give, on a page of random colours (and odd fourth bytes),
// also where the bitmap of an earlier snapshot of the page is filled anew.
TEST_F(PageExportTest, SnapshotBitmapIsTheOneTheScratchFileHolds) {
    frmCanvas& canvas = PlacedChart();
    ASSERT_TRUE(canvas.CreateImg());
    const uint8_t* earlier = CanvasUi(canvas).Canvas->DIB.lpBits();
    QImage noise(300, 200, QImage::Format_ARGB32);
    std::mt19937 gen(3);
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) row[x] = static_cast<QRgb>(gen());
    }
    // temp.bmp is written after the export: complete once waited for.
    const auto expectBitmapOfTempBmp = [&] {
        canvas.FinishScratchFiles();
        imaging::cDIB loaded;
        imaging::cDIBPal pal;
        imaging::cDIBDither dither;
        ASSERT_EQ(loaded.CreateFromStdPicture(platform::gdi::LoadPicture(ProgramFile(QStringLiteral("temp/temp.bmp"))),
                                              pal, dither),
                  24);
        ASSERT_EQ(loaded.Size(), CanvasUi(canvas).Canvas->DIB.Size());
        EXPECT_EQ(
            std::memcmp(loaded.lpBits(), CanvasUi(canvas).Canvas->DIB.lpBits(), static_cast<size_t>(loaded.Size())), 0);
        EXPECT_EQ(CanvasState(canvas).DIBbpp, 24);
        EXPECT_EQ(CanvasUi(canvas).Canvas->DIB.lpBits(), earlier);
        // And temp.bmp holds the page.
        EXPECT_EQ(BmpDepth(ProgramFile(QStringLiteral("temp/temp.bmp"))), 24);
        EXPECT_TRUE(ReadPage(ProgramFile(QStringLiteral("temp/temp.bmp"))) == page());
        canvas.UnloadVars();
    };
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);
    CanvasUi(canvas).MainPic->PaintPicture(noise, 40, 60);
    ASSERT_TRUE(canvas.CreateImg());
    expectBitmapOfTempBmp();
    // The PDF's snapshot fills its bitmap beside temp.bmp's write, after
    // the export: the same bitmap once done.
    CanvasUi(canvas).MainPic->PaintPicture(noise, 300, 500);
    ASSERT_TRUE(canvas.CreateJpg());
    expectBitmapOfTempBmp();
    EXPECT_EQ(messages(), "");
}

// The scratch writes after an export let go of the page once done: a page
// still shared with them would be copied whole at the next stroke on it.
TEST_F(PageExportTest, ThePageIsNotKeptSharedOnceTheScratchFilesAreWritten) {
    frmCanvas& canvas = PlacedChart();
    exportImage(QStringLiteral("page"), 5);
    const QImage& held = CanvasUi(canvas).MainPic->Image();
    QDeadlineTimer deadline(10000);
    while (!held.isDetached() && !deadline.hasExpired()) QThread::msleep(1);
    EXPECT_TRUE(held.isDetached());
    canvas.FinishScratchFiles();
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(ReadPage(ProgramFile(QStringLiteral("temp/temp.bmp"))) == page());
}

// temp.bmp is written once the export is done, so a write that fails there
// is shown at the next snapshot, with the message a failed snapshot shows.
TEST_F(PageExportTest, AScratchWriteFailingAfterTheExportIsShownAtTheNextSnapshot) {
    frmCanvas& canvas = PlacedChart();
    const QString scratch = ProgramFile(QStringLiteral("temp/temp.bmp"));
    ASSERT_TRUE(canvas.CreateImg());
    // A folder takes temp.bmp's place once the snapshot has looked at it.
    QFile::remove(scratch);
    ASSERT_TRUE(QDir().mkpath(scratch));
    dialogs.fileAnswers.push_back(root.filePath(QStringLiteral("first")));
    dialogs.filterAnswers.push_back(4);
    canvas.SaveImage();
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(ReadPage(root.filePath(QStringLiteral("first.png"))) == page());

    // The next snapshot shows the earlier write's failure first, then its
    // own: the folder is still in the way.
    EXPECT_FALSE(canvas.CreateImg());
    EXPECT_EQ(messages(), failure(scratch) + ", " + failure(scratch));
    ASSERT_TRUE(QDir(scratch).removeRecursively());
    exportImage(QStringLiteral("second"), 5);
    canvas.FinishScratchFiles();
    EXPECT_EQ(messages(), failure(scratch) + ", " + failure(scratch));  // each once
    EXPECT_EQ(rootEntries(), "first.png, second.tif");
    EXPECT_TRUE(ReadPage(scratch) == page());
}

TEST_F(PageExportTest, PdfJpegIsThePageAtFullQuality) {
    frmCanvas& canvas = PlacedChart();
    exportImage(QStringLiteral("earlier"), 4);
    ASSERT_TRUE(canvas.CreateJpg());
    canvas.FinishScratchFiles();  // pdf.jpg is written beside the export

    const QString jpeg = ProgramFile(QStringLiteral("temp/pdf.jpg"));
    EXPECT_TRUE(Head(jpeg, 3).startsWith(Magic("jpg")));
    ExpectFullQualityJpeg(ReadPage(jpeg), page());
    EXPECT_EQ(CanvasState(canvas).FileExt, QStringLiteral("*.jpg"));
    // The PDF export stops the imaging once its document is complete.
    EXPECT_NE(canvas.ImagingToken(), 0u);
    EXPECT_EQ(messages(), "");

    // The next image save writes the type its own dialog chose.
    exportImage(QStringLiteral("later"), 4);
    EXPECT_EQ(rootEntries(), "earlier.png, later.png");
}

TEST_F(PageExportTest, FailedPdfJpegIsReported) {
    frmCanvas& canvas = PlacedChart();
    ASSERT_TRUE(QDir().mkpath(ProgramFile(QStringLiteral("temp/pdf.jpg"))));
    EXPECT_FALSE(canvas.CreateJpg());
    EXPECT_EQ(messages(), "Error Creating PDF / Zentrova");
    EXPECT_EQ(canvas.ImagingToken(), 0u);
    // The folder in the way is all there is of pdf.jpg.
    EXPECT_EQ(scratchFiles("pdf"), "pdf.jpg");
    EXPECT_TRUE(QDir(ProgramFile(QStringLiteral("temp/pdf.jpg"))).isEmpty());
}

TEST_F(PageExportTest, FailedSnapshotForThePdfLeavesTheNextImageSaveAlone) {
    frmCanvas& canvas = PlacedChart();
    const QString scratch = ProgramFile(QStringLiteral("temp/temp.bmp"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    EXPECT_FALSE(canvas.CreateJpg());
    EXPECT_EQ(messages(), failure(scratch));
    EXPECT_FALSE(QFileInfo::exists(ProgramFile(QStringLiteral("temp/pdf.jpg"))));

    ASSERT_TRUE(QDir(scratch).removeRecursively());
    exportImage(QStringLiteral("page"), 5);
    EXPECT_EQ(rootEntries(), "page.tif");
}

TEST_F(PageExportTest, PreviewWritesThePageAndOpensThePreviewInPlaceOfTheCanvas) {
    frmCanvas& canvas = PlacedChart();
    canvas.picPre_Click();
    const QString path = ProgramFile(QStringLiteral("temp/print1.bmp"));
    EXPECT_EQ(BmpDepth(path), 24);
    EXPECT_TRUE(ReadPage(path) == page());
    // This program folder has no picture control: the preview says so and opens all the same.
    for (const auto& message : dialogs.messages) EXPECT_EQ(message.title, "Print Preview");
    const QWidget* preview = platform::FormRegistry::Instance().Find(QStringLiteral("frmGraphPrint"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    for (const char* window : {"frmCanvas", "frmToolbox", "frmToolOptions"})
        EXPECT_FALSE(platform::FormRegistry::Instance().Find(QString::fromLatin1(window))->isVisible()) << window;
    platform::FormRegistry::Instance().Unload(QStringLiteral("frmGraphPrint"));
    canvas.Show();

    // A page that cannot be written opens no preview.
    dialogs.messages.clear();
    ASSERT_TRUE(QDir(ProgramFile(QStringLiteral("temp"))).removeRecursively());
    main().mnuFilePrev_Click();
    EXPECT_EQ(messages(), failure(path));
    EXPECT_FALSE(QFileInfo::exists(ProgramFile(QStringLiteral("temp"))));
    EXPECT_EQ(platform::FormRegistry::Instance().Find(QStringLiteral("frmGraphPrint")), nullptr);
    EXPECT_TRUE(canvas.isVisible());
}
