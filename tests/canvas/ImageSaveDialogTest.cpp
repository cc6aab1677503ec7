// File > Export As > Image through the extended save dialog, scripted as a
// user works it: the type chosen in the list, the name typed, OK.
#include "CanvasFixture.h"

#include "imaging/ucCanvas.h"
#include "platform/forms/FormRegistry.h"
#include "platform/gdi/ImageEncoders.h"
#include "support/CanvasAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using canvas::frmCanvas;
using platform::FileDialogStep;

namespace {

QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

QImage Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    const QImage image = path.endsWith(QLatin1String(".tif"))
                             ? platform::gdiplus::encoders::ReadTiff(file.handle(), path)
                             : QImage(path);
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class ImageSaveDialogTest : public CanvasFixture {
protected:
    void exportImage(platform::FileDialogScript script) {
        dialogs.fileDialogScripts.push_back(std::move(script));
        main().mnuFileExportImg_Click();
    }
    QStringList written() const { return QDir(root.path()).entryList(QDir::Files); }
    QImage page() {
        return CanvasUi(platform::Load<frmCanvas>(false)).MainPic->Image().convertToFormat(QImage::Format_RGB32);
    }
};

// After a bitmap save the dialog proposes that name; choosing another type
// strips its extension, and the type's own is added to it.
TEST_F(ImageSaveDialogTest, AnotherTypeChosenOverTheProposedNameWritesThatType) {
    frmCanvas& canvas = PlacedChart();
    exportImage({FileDialogStep::Type(root.filePath(QStringLiteral("page"))), FileDialogStep::Ok()});
    ASSERT_EQ(CanvasState(canvas).LastFilename, root.filePath(QStringLiteral("page.bmp")));
    struct Case {
        int type;
        const char* file;
        QByteArray magic;
        bool exact;
    };
    const Case cases[] = {{2, "page.gif", "GIF8", false},
                          {3, "page.jpg", "\xFF\xD8\xFF", false},
                          {4, "page.png", "\x89PNG", true},
                          {5, "page.tif", QByteArray("II*\0", 4), true}};
    for (const Case& c : cases) {
        exportImage({FileDialogStep::Choose(c.type), FileDialogStep::Ok()});
        const QString path = root.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::exists(path)) << c.file << ": " << written().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(Head(path).startsWith(c.magic)) << c.file;
        if (c.exact) EXPECT_TRUE(Read(path) == page()) << c.file;
        EXPECT_EQ(CanvasState(canvas).FileExt, QStringLiteral("*.") + QFileInfo(path).suffix());
    }
    EXPECT_TRUE(Read(root.filePath(QStringLiteral("page.bmp"))) == page());
    EXPECT_EQ(written().join(QLatin1Char(' ')), QStringLiteral("page.bmp page.gif page.jpg page.png page.tif"));
    // Every dialog proposed the bitmap's name and type, modal over the main window.
    ASSERT_EQ(dialogs.files.size(), 5u);
    for (size_t i = 1; i < dialogs.files.size(); ++i) {
        EXPECT_EQ(dialogs.files[i].fileName, CanvasState(canvas).LastFilename);
        EXPECT_EQ(dialogs.files[i].filterIndex, 1);
        EXPECT_EQ(dialogs.files[i].owner, &main());
    }
}

// A bare name in a later dialog takes that dialog's type, not the type an
// earlier dialog ended on: "page2.bmp", never "page2.jpg.bmp".
TEST_F(ImageSaveDialogTest, ABareNameTakesTheTypeOfItsOwnDialog) {
    frmCanvas& canvas = PlacedChart();
    exportImage({FileDialogStep::Choose(3), FileDialogStep::Type(root.filePath(QStringLiteral("page1"))),
                 FileDialogStep::Ok()});
    exportImage({FileDialogStep::Type(root.filePath(QStringLiteral("page2"))), FileDialogStep::Ok()});
    EXPECT_EQ(written().join(QLatin1Char(' ')), QStringLiteral("page1.jpg page2.bmp"));
    EXPECT_EQ(CanvasState(canvas).FileExt, QStringLiteral("*.bmp"));
    EXPECT_TRUE(Read(root.filePath(QStringLiteral("page2.bmp"))) == page());
}

// A name typed with an extension of its own is written in the type the
// list shows, that type's extension after the name's unless the name ends
// in it already (case ignored).
TEST_F(ImageSaveDialogTest, TheTypeChosenIsWrittenWithItsExtensionAfterATypedOne) {
    frmCanvas& canvas = PlacedChart();
    const struct {
        int chosen;
        const char* typed;
        const char* written;
        QByteArray magic;
        const char* fileExt;
    } cases[] = {{1, "chart.png", "chart.png.bmp", "BM", "*.bmp"},
                 {4, "chart.PNG", "chart.PNG", "\x89PNG", "*.png"},
                 {2, "chart.jpg", "chart.jpg.gif", "GIF8", "*.gif"},
                 {3, "chart.jpeg", "chart.jpeg.jpg", "\xFF\xD8\xFF", "*.jpg"},
                 {5, "chart.v2", "chart.v2.tif", QByteArray("II*\0", 4), "*.tif"},
                 {5, "page.bmp", "page.bmp.tif", QByteArray("II*\0", 4), "*.tif"},
                 {2, "my.chart", "my.chart.gif", "GIF8", "*.gif"}};
    QStringList files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        exportImage({FileDialogStep::Choose(c.chosen), FileDialogStep::Type(root.filePath(QString::fromLatin1(c.typed))),
                     FileDialogStep::Ok()});
        files << QString::fromLatin1(c.written);
        files.sort(Qt::CaseInsensitive);
        EXPECT_EQ(written().join(QLatin1Char(' ')), files.join(QLatin1Char(' ')));
        EXPECT_TRUE(Head(root.filePath(QString::fromLatin1(c.written))).startsWith(c.magic));
        EXPECT_EQ(CanvasState(canvas).FileExt, QString::fromLatin1(c.fileExt));
    }
    EXPECT_TRUE(Read(root.filePath(QStringLiteral("chart.png.bmp"))) == page());
    EXPECT_TRUE(Read(root.filePath(QStringLiteral("chart.v2.tif"))) == page());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
}

TEST_F(ImageSaveDialogTest, CancelWritesNothingAndKeepsTheTypeLastChosen) {
    frmCanvas& canvas = PlacedChart();
    exportImage({FileDialogStep::Choose(5), FileDialogStep::Close()});
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(CanvasState(canvas).FileExt, QStringLiteral("*.tif"));
    EXPECT_EQ(canvas.ImagingToken(), 0u);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The page travels in the hidden image view, sized to the page.
TEST_F(ImageSaveDialogTest, ThePageTravelsInAHiddenImageView) {
    frmCanvas& canvas = PlacedChart();
    ASSERT_TRUE(canvas.CreateImg());
    EXPECT_FALSE(CanvasUi(canvas).Canvas->isVisible());
    EXPECT_EQ(CanvasUi(canvas).Canvas->size(), CanvasUi(canvas).MainPic->size());
    EXPECT_EQ(QSize(CanvasUi(canvas).Canvas->DIB.Width(), CanvasUi(canvas).Canvas->DIB.Height()),
              CanvasUi(canvas).MainPic->size());
    canvas.UnloadVars();

    CanvasState(canvas).FileExt = QStringLiteral("*.png");
    EXPECT_EQ(canvas.correctExt(QStringLiteral("/x/page.bmp")), QStringLiteral("/x/page.png"));
    EXPECT_EQ(canvas.correctExt(QStringLiteral("/x/page")), QStringLiteral("/x/page.png"));
}
