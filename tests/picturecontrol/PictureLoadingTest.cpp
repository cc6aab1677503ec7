/*
 * Drives a hosted picture control through loading, zooming, scrolling, unloading and drawing, with
 * picture files written to a temporary folder as its input. A test typically writes a picture,
 * loads it by path, changes the zoom and then compares the view widget's size, the Image property
 * and the recorded events with values worked out from the picture's size. Events pile up in the
 * host from its creation on, so a test that asks what one later step fired clears them first. A
 * return of S_OK says little here, because failed loads return it too.
 */
#include "picturecontrol/ControlHost.h"
#include "platform/gdi/ImageEncoders.h"
#include "support/PictureFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>

using namespace control_testing;
using namespace component;

namespace {

// A new fixture is built for each test, so folder, control, zoom and events start afresh. A fatal
// failure in SetUp keeps the test body from running, so the bodies can use the control without
// checking it again.
class PictureLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(host.control);
        host.control->InitNew();
        host.Show();
    }

    // Returns the path so that calls can be nested inside Load. The default BMP is lossless, which
    // the pixel comparisons below rely on. Failures are reported with EXPECT because ASSERT can
    // only be used in a function returning void.
    QString Write(const QString& name, QSize size, const char* format = "BMP") {
        const QString path = folder.filePath(name);
        if (qstrcmp(format, "GIF") == 0) {
            // Qt reads GIF files but does not write them; the program's encoder does.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            EXPECT_TRUE(platform::gdiplus::encoders::WriteGif(platform::gdiplus::GpImage(TestPicture(size)), fd));
        } else {
            EXPECT_TRUE(TestPicture(size).save(path, format));
        }
        return path;
    }
    // The result alone does not tell whether a picture was read: a missing or broken file gives
    // S_OK as well. Tests have to look at the view or the Picture property too.
    HResult Load(const QString& path) { return host.control->Call(member::LoadImage, {path}); }
    QSize ViewSize() const { return host.View()->size(); }
    QImage Image() { return host.control->Get(member::Image).value<QImage>(); }

    // Declared before the host so that it is destroyed after it: the control is gone before its
    // files are deleted.
    QTemporaryDir folder;
    Host host;
};

}  // namespace

TEST_F(PictureLoading, ALoadedPictureShowsAtZoom100AndZoomsFromIt) {
    ASSERT_EQ(Load(Write("print1.bmp", {300, 200})), S_OK);
    // Nothing was cleared since the host was built, so the count of 1 also covers InitNew and
    // Show: start-up must not add a ZoomChanged of its own.
    EXPECT_EQ(host.Count(event::ZoomChanged), 1);
    EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{100});
    EXPECT_EQ(host.control->Get(member::Zoom).toDouble(), 100.0);
    EXPECT_EQ(ViewSize(), QSize(300, 200));
    EXPECT_TRUE(host.View()->isVisible());

    // Passed as a 16-bit integer, while the next zooms are doubles; both must be accepted. 60
    // percent of 300 x 200 is 180 x 120.
    ASSERT_EQ(host.control->Let(member::Zoom, QVariant::fromValue<short>(60)), S_OK);
    EXPECT_EQ(ViewSize(), QSize(180, 120));
    EXPECT_EQ(Image().size(), QSize(180, 120));
    ASSERT_EQ(host.control->Let(member::Zoom, 250.0), S_OK);
    EXPECT_EQ(ViewSize(), QSize(750, 500));
    // Rendered from the buffer each time: zooming back loses nothing.
    ASSERT_EQ(host.control->Let(member::Zoom, 100.0), S_OK);
    // QImage equality also compares the pixel format, hence the conversion of the expected
    // picture.
    EXPECT_EQ(Image(), TestPicture({300, 200}).convertToFormat(QImage::Format_RGB32));
}

// The largest page the canvas makes (22.99 x 26.99 inches) zoomed to a
// thousand percent: a view of half a billion pixels, shown as the screen
// asks for its parts.
TEST_F(PictureLoading, TheLargestPageZoomsToAThousandPercent) {
    const QSize page(2207, 2591);
    ASSERT_EQ(Load(Write("print1.bmp", page)), S_OK);
    ASSERT_EQ(host.control->Let(member::Zoom, 1000.0), S_OK);
    // 22070 x 25910, about 572 million pixels.
    EXPECT_EQ(ViewSize(), page * 10);
    QScrollBar* across = host.Bar(Qt::Horizontal);
    ASSERT_TRUE(across && across->isVisible());
    across->setValue(across->maximum());  // to the page's right edge
    const QImage shown = host.window.grab().toImage();
    // The page's dark frame lies 10 to 40 pixels of the view from its right
    // edge, so it shows near the window's right border.
    const QRgb frame = shown.pixel(host.View()->mapTo(&host.window, QPoint(ViewSize().width() - 15, 0)).x(), 150);
    // The sampled point is 15 pixels in from the view's right edge, inside the 10 to 40 pixel
    // band. mapTo turns its x into window coordinates, while the row is a fixed 150 in the window.
    EXPECT_LT(qRed(frame), 80) << std::hex << frame;
    // Drawing needs the view held as pixels, which it is too large for.
    EXPECT_TRUE(Image().isNull());
    ASSERT_EQ(host.control->Let(member::Zoom, 60.0), S_OK);
    // 2207 x 0.6 = 1324.2 and 2591 x 0.6 = 1554.6, each rounded to the nearest pixel. The Image is
    // there again, so the null one at a thousand percent leaves no lasting mark.
    EXPECT_EQ(Image().size(), QSize(1324, 1555));
}

TEST_F(PictureLoading, ReadsBmpGifAndJpegFiles) {
    for (const auto& [name, format] : {std::pair{"a.bmp", "BMP"}, {"a.gif", "GIF"}, {"a.jpg", "JPEG"}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Load(Write(name, {64, 48}, format)), S_OK);
        // Only size and presence are checked: JPEG is lossy and GIF holds at most 256 colours, so
        // the pixels need not match the source.
        EXPECT_EQ(ViewSize(), QSize(64, 48));
        EXPECT_FALSE(host.control->Get(member::Picture).value<QImage>().isNull());
    }
}

TEST_F(PictureLoading, AFileThatCannotBeReadShowsThePreviousPictureAgain) {
    ASSERT_EQ(Load(Write("page.bmp", {120, 80})), S_OK);
    // Moves the view away from its natural size, so that 120 x 80 after the failed load shows that
    // the zoom went back to 100 and not merely that the view was left alone.
    host.control->Let(member::Zoom, 50);
    ASSERT_EQ(ViewSize(), QSize(60, 40));
    const QString broken = folder.filePath("broken.bmp");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text begins with the two letters of a BMP signature, so the file is refused only by a
    // reader that looks further than those.
    file.write("BM not really a bitmap");
    file.close();
    for (const QString& path : {folder.filePath("missing.bmp"), broken}) {
        SCOPED_TRACE(path.toStdString());
        // Without this, the second pass could be satisfied by the event of the first.
        host.events.clear();
        EXPECT_EQ(Load(path), S_OK) << "the control reports nothing";
        EXPECT_EQ(ViewSize(), QSize(120, 80));
        EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{100});
    }
}

TEST_F(PictureLoading, AFifoOrAScanBombIsRefusedAtOnceAndThePreviousPictureShowsAgain) {
    ASSERT_EQ(Load(Write("page.bmp", {120, 80})), S_OK);
    const QString fifo = folder.filePath("fifo.bmp");
    // Opening a FIFO for reading normally blocks until a writer opens the other end, so a load
    // that simply opened this path could hang the test.
    const testing_support::PictureFifo waiting(fifo);
    QFile bomb(folder.filePath("scans.jpg"));
    ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
    // A progressive JPEG is decoded in several passes over the picture. Repeating the last one
    // 1000 times keeps the file small but makes decoding long. Its 160 x 90 differs from
    // page.bmp's size, so a decoded bomb would show up in ViewSize.
    bomb.write(testing_support::WithLastScanRepeated(testing_support::ProgressiveJpeg({160, 90}), 1000));
    bomb.close();
    for (const QString& path : {fifo, bomb.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        host.events.clear();
        EXPECT_EQ(Load(path), S_OK);
        EXPECT_EQ(ViewSize(), QSize(120, 80));
        EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{100});
    }
    EXPECT_FALSE(waiting.WriterCame());
}

TEST_F(PictureLoading, WithoutAPreviousPictureAFailedLoadShowsNothingAndNeverZooms) {
    EXPECT_EQ(Load(folder.filePath("missing.bmp")), S_OK);
    EXPECT_TRUE(host.control->Get(member::Picture).value<QImage>().isNull());
    // No fixed size is expected of an empty view; the test only records it and asks that zooming
    // leaves it alone.
    const QSize size = ViewSize();
    host.control->Let(member::Zoom, 300);
    EXPECT_EQ(ViewSize(), size);
}

TEST_F(PictureLoading, WithoutAPathTheOpenDialogAsksInTheLibraryFolder) {
    std::vector<FileDialogRequest> asked;
    QString answer;
    // The lambda reads answer at the time of each call: while it is empty the dialog counts as
    // cancelled, and assigning a path later makes the same hook choose a file.
    host.control->openDialog = [&](const FileDialogRequest& request) {
        asked.push_back(request);
        return answer;
    };
    ASSERT_EQ(Load(Write("first.bmp", {50, 40})), S_OK);
    host.control->Let(member::Zoom, 200);
    host.events.clear();

    // Cancelled: picture, zoom and events stay as they were.
    EXPECT_EQ(host.control->Call(member::LoadImage), S_OK);
    EXPECT_EQ(host.control->Call(member::LoadImage, {QString()}), S_OK);
    // The hook was already installed for the load of first.bmp, so two requests mean that a load
    // with a path asks nothing, while a left-out path and a null one each ask once.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Open Image"));
    EXPECT_EQ(asked[0].filter, QStringLiteral("Supported Image Formats|*.gif;*.jpg;*.bmp"));
    EXPECT_EQ(QDir(asked[0].initDir), QDir(LibraryFolder()));
    EXPECT_TRUE(asked[0].fileName.isEmpty());
    EXPECT_EQ(host.Count(event::ZoomChanged), 0);
    EXPECT_EQ(host.control->Get(member::Zoom).toDouble(), 200.0);
    EXPECT_EQ(ViewSize(), QSize(100, 80));

    answer = Write("chosen.bmp", {30, 20});
    EXPECT_EQ(host.control->Call(member::LoadImage), S_OK);
    EXPECT_EQ(ViewSize(), QSize(30, 20));
    EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{100});
}

TEST_F(PictureLoading, APictureSetWithoutALoadedFileKeepsItsNaturalSize) {
    ASSERT_EQ(host.control->Set(member::Picture, TestPicture({90, 70})), S_OK);
    EXPECT_EQ(ViewSize(), QSize(90, 70));
    EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{100});
    host.control->Let(member::Zoom, 300);
    // The zoom is stored and reported, yet not applied: 300 percent would have made the view 270 x
    // 210.
    EXPECT_EQ(ViewSize(), QSize(90, 70));
    EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{300});

    // Once a file was loaded, a picture set later zooms too.
    ASSERT_EQ(Load(Write("file.bmp", {10, 10})), S_OK);
    ASSERT_EQ(host.control->Set(member::Picture, TestPicture({90, 70})), S_OK);
    host.control->Let(member::Zoom, 200);
    EXPECT_EQ(ViewSize(), QSize(180, 140));
}

TEST_F(PictureLoading, RecalledPositionsComeBackOnlyWhenTheRangesAreTheSame) {
    QScrollBar* h = host.Bar(Qt::Horizontal);
    QScrollBar* v = host.Bar(Qt::Vertical);
    // Before any store both stored maxima are 0: a fitting picture's bars are recalled to 0.
    ASSERT_EQ(Load(Write("small.bmp", {100, 60})), S_OK);
    EXPECT_EQ(host.control->Call(member::RecallPosition), S_OK);
    EXPECT_FALSE(h->isVisible());

    ASSERT_EQ(Load(Write("large.bmp", {900, 700})), S_OK);
    ASSERT_TRUE(h->isVisible() && v->isVisible());
    const QPoint middle = host.View()->pos();
    // The two bars go to different places, five units from one end and right at the other, so
    // recalling only one of them would be noticed.
    h->setValue(h->minimum() + 5);  // scrolled by the user
    v->setValue(v->maximum());
    const QPoint scrolled = host.View()->pos();
    ASSERT_NE(scrolled, middle);
    EXPECT_EQ(host.control->Call(member::StorePosition), S_OK);

    // Going to 150 and back restores the stored ranges but not the position, which sets up the
    // case where a recall must act.
    host.control->Let(member::Zoom, 150);
    host.control->Let(member::Zoom, 100);
    EXPECT_EQ(host.View()->pos(), middle) << "each zoom re-centres";
    EXPECT_EQ(host.control->Call(member::RecallPosition), S_OK);
    EXPECT_EQ(host.View()->pos(), scrolled);

    // The picture is now 1350 x 1050, so the bars' maxima differ from the stored ones.
    host.control->Let(member::Zoom, 150);
    const QPoint zoomed = host.View()->pos();
    EXPECT_EQ(host.control->Call(member::RecallPosition), S_OK);
    EXPECT_EQ(host.View()->pos(), zoomed) << "another range: nothing happens";
}

TEST_F(PictureLoading, UnloadingEmptiesTheBufferButLeavesTheView) {
    ASSERT_EQ(Load(Write("page.bmp", {120, 80})), S_OK);
    host.control->Let(member::Zoom, 50);
    ASSERT_EQ(host.control->Call(member::UnloadImage), S_OK);
    EXPECT_EQ(host.control->Get(member::Zoom).toDouble(), 50.0);
    EXPECT_TRUE(host.control->Get(member::Picture).value<QImage>().isNull());
    // With a picture in the buffer this would give 480 x 320. The view keeps the 60 x 40 of the
    // last rendering.
    host.control->Let(member::Zoom, 400);
    EXPECT_EQ(ViewSize(), QSize(60, 40)) << "nothing to render";
    ASSERT_EQ(host.control->Call(member::Cls), S_OK);
    const QImage empty = Image();
    EXPECT_EQ(empty.size(), QSize(60, 40));
    // The colour itself is not prescribed, only that Cls without a picture leaves one single
    // colour everywhere.
    const QRgb back = empty.pixel(0, 0);
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x) ASSERT_EQ(empty.pixel(x, y), back);
}

TEST_F(PictureLoading, PaintPictureDrawsOnTheViewUntilCleared) {
    ASSERT_EQ(Load(Write("page.bmp", {40, 40})), S_OK);
    QImage stamp(10, 10, QImage::Format_RGB32);
    stamp.fill(Qt::red);
    ASSERT_EQ(host.control->Call(member::PaintPicture, {stamp, 5.0f, 5.0f}), S_OK);
    EXPECT_EQ(Image().pixel(7, 7), QColor(Qt::red).rgb());
    // Stretched, from a part of the picture, inverted against the view.
    ASSERT_EQ(host.control->Call(member::PaintPicture,
                                 {stamp, 20, 20, 20, 20, 0, 0, 5, 5, int(0x550009)}), S_OK);
    // The stretched stamp covers pixels 20 to 39 both ways, so 30, 30 lies inside it. Only a
    // change is asked for, not a particular colour.
    EXPECT_NE(Image().pixel(30, 30), TestPicture({40, 40}).pixel(30, 30));
    // With a picture loaded, Cls brings that picture back instead of a plain background.
    ASSERT_EQ(host.control->Call(member::Cls), S_OK);
    EXPECT_EQ(Image().pixel(7, 7), TestPicture({40, 40}).pixel(7, 7));
    // A bad argument draws nothing and reports nothing; a wrong type is the caller's.
    EXPECT_EQ(host.control->Call(member::PaintPicture, {QImage(), 0, 0}), S_OK);
    EXPECT_EQ(host.control->Call(member::PaintPicture, {stamp, "left", 0}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(host.control->Call(member::PaintPicture, {stamp}), DISP_E_PARAMNOTOPTIONAL);
}
