#include "TestImages.h"
#include "imaging/ImagingPictures.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/PixelView.h"
#include "imaging/ucCanvas.h"
#include "platform/clipboard/Clipboard.h"
#include "support/Screenshot.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

using imaging::cDIBDither;
using imaging::cDIBPal;
using imaging::ImageViewLayout;
using imaging::ucCanvas;

namespace {

// A picture whose every pixel tells where it is: red = x, green = y, blue
// a mix, so a misplaced pixel shows.
QRgb PixelAt(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF); }

void Fill(imaging::cDIB& dib, int w, int h) {
    ASSERT_TRUE(dib.Create(w, h));
    imaging::PixelView view = imaging::MapDIBArray(dib);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = PixelAt(x, y);
            // Stored rows run from the bottom.
            view(x, h - 1 - y) = imaging::Bgra{static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)),
                                               static_cast<uint8_t>(qRed(c)), 0};
        }
}

// A view of the given size showing a w x h picture at the zoom.
struct ShownView {
    ShownView(int w, int h, int zoom, QSize size, bool fit = false) {
        Fill(view.DIB, w, h);
        view.SetZoom(zoom);
        view.SetFitMode(fit);
        view.resize(size);
        view.show();
        view.Resize();
    }
    ucCanvas view;
};

// Whether the box shows the named cursor of the library.
bool Shows(const ucCanvas& v, const char* name) {
    const QImage shown = v.iCanvas->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    return v.iCanvas->cursor().shape() == Qt::BitmapCursor &&
           shown == imaging::CursorPicture(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32);
}

// How often a signal came, and the arguments it came with last.
template <typename... Args>
struct Spy {
    template <typename Signal>
    Spy(ucCanvas& v, Signal signal) {
        QObject::connect(&v, signal, [this](Args... args) {
            ++count;
            last = {args...};
        });
    }
    int count = 0;
    std::vector<int> last;
};

struct MouseLog {
    explicit MouseLog(ucCanvas& v) {
        QObject::connect(&v, &ucCanvas::MouseDown, [this](int b, int s, int x, int y) { downs.push_back({b, s, x, y}); });
        QObject::connect(&v, &ucCanvas::MouseUp, [this](int b, int s, int x, int y) { ups.push_back({b, s, x, y}); });
    }
    struct Event {
        int button, shift, x, y;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> downs, ups;
};

}  // namespace

TEST(ImageView, ZoomedBoxShowsMagnifiedWholePixelsAndTheWorkspaceAround) {
    ShownView s(100, 80, 2, QSize(150, 300));
    ucCanvas& v = s.view;
    EXPECT_EQ(v.iCanvas->geometry(), QRect(0, 70, 150, 160));
    int32_t hMax = 0, vMax = 0, hPos = 0, vPos = 0;
    v.GetScrollInfo(hMax, vMax, hPos, vPos);
    EXPECT_EQ(hMax, 50);
    EXPECT_EQ(vMax, 0);
    EXPECT_EQ(hPos, 25);
    const QImage box = v.BoxImage();
    ASSERT_EQ(box.size(), QSize(150, 160));
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            ASSERT_EQ(box.pixel(x, y), PixelAt((x + 25) / 2, y / 2)) << x << "," << y;
    const QImage whole = v.grab().toImage();
    EXPECT_EQ(whole.pixel(75, 10), qRgb(0xAB, 0xAB, 0xAB));
    EXPECT_EQ(whole.pixel(75, 290), qRgb(0xAB, 0xAB, 0xAB));

    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    v.GetVisibleRect(x1, y1, x2, y2);
    EXPECT_EQ(QRect(QPoint(x1, y1), QPoint(x2, y2)), QRect(QPoint(12, 0), QPoint(87, 80)));
    v.SetScrollInfo(1000, 1000);
    v.GetScrollInfo(hMax, vMax, hPos, vPos);
    EXPECT_EQ(hPos, 50);
    EXPECT_EQ(vPos, 0);
    EXPECT_EQ(v.BoxImage().pixel(149, 0), PixelAt(99, 0));
}

TEST(ImageView, WithoutAPictureTheWholeControlIsWorkspace) {
    ucCanvas v;
    v.resize(120, 90);
    v.show();
    v.Resize();
    EXPECT_EQ(v.iCanvas->geometry(), QRect(-1, -1, 0, 0));
    const QImage whole = v.grab().toImage();
    EXPECT_EQ(whole.pixel(0, 0), qRgb(0xAB, 0xAB, 0xAB));
    EXPECT_EQ(whole.pixel(119, 89), qRgb(0xAB, 0xAB, 0xAB));
    MouseLog log(v);
    v.iCanvas_MouseDown(1, 0, 5, 6);  // still reported
    EXPECT_EQ(log.downs.size(), 1u);
    EXPECT_FALSE(v.View().Dragging);
}

TEST(ImageView, ScrollDragRaisesScrollOnlyWhenThePictureMovesAndSwapsTheHands) {
    ShownView s(100, 80, 2, QSize(150, 300));
    ucCanvas& v = s.view;
    Spy<> scrolls(v, &ucCanvas::Scroll);
    v.SetWorkMode(ImageViewLayout::kScroll);
    EXPECT_TRUE(Shows(v, "CURSOR_HANDOVER"));
    v.iCanvas_MouseDown(1, 0, 60, 40);
    EXPECT_TRUE(Shows(v, "CURSOR_HANDCATCH"));
    v.iCanvas_MouseMove(1, 0, 50, 40);
    EXPECT_EQ(scrolls.count, 1);
    EXPECT_EQ(v.View().ScrollX, 35);
    EXPECT_EQ(v.BoxImage().pixel(0, 0), PixelAt(17, 0));  // repainted where it scrolled
    v.iCanvas_MouseMove(1, 0, 50, 90);  // down only: no vertical range, nothing moves
    EXPECT_EQ(scrolls.count, 1);
    v.iCanvas_MouseUp(1, 0, 50, 90);
    EXPECT_TRUE(Shows(v, "CURSOR_HANDOVER"));
    v.iCanvas_MouseMove(0, 0, 0, 90);  // no button: no drag
    EXPECT_EQ(scrolls.count, 1);

    v.SetWorkMode(ImageViewLayout::kPickColour);
    EXPECT_TRUE(Shows(v, "CURSOR_PICKCOLOR"));
    v.SetWorkMode(7);
    EXPECT_EQ(v.iCanvas->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(v.WorkMode(), 7);
}

TEST(ImageView, CursorsByNameWithNoneForAnUnknownName) {
    for (const char* name : {"CURSOR_HANDOVER", "CURSOR_HANDCATCH", "CURSOR_PICKCOLOR"}) {
        const auto cursor = imaging::LoadResCursor(QString::fromLatin1(name));
        ASSERT_TRUE(cursor) << name;
        const QImage picture = cursor->pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(32, 32));
        // Drawn: opaque black outline and white body, transparent around.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) opaque += qAlpha(picture.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 80) << name;
    }
    EXPECT_EQ(imaging::LoadResCursor(QStringLiteral("CURSOR_NONE")), std::nullopt);
}

TEST(ImageView, FitModeReportsPicturePixels) {
    ShownView s(400, 100, 1, QSize(200, 200), true);
    ucCanvas& v = s.view;
    EXPECT_EQ(v.iCanvas->geometry(), QRect(0, 75, 200, 50));
    // Each box pixel takes the picture pixel under its centre.
    EXPECT_EQ(v.BoxImage().pixel(10, 5), PixelAt(21, 11));
    MouseLog log(v);
    v.iCanvas_MouseDown(2, 1, 10, 5);
    v.iCanvas_MouseUp(2, 1, 11, 5);
    EXPECT_EQ(log.downs.front(), (MouseLog::Event{2, 1, 20, 10}));
    EXPECT_EQ(log.ups.front(), (MouseLog::Event{2, 1, 22, 10}));
    // A press on the control beside the box, in box pixels.
    v.iCanvas_MouseDown(1, 0, 10, -70);
    EXPECT_EQ(log.downs.back().y, -140);
}

// A crop frame drawn by dragging, cut to the picture, and the popup's
// Crop, Copy and Remove frame.
TEST(ImageView, CropDragFramesAndTheMenuCropsCopiesAndRemoves) {
    ShownView s(100, 80, 1, QSize(300, 300));
    ucCanvas& v = s.view;
    ASSERT_EQ(v.iCanvas->geometry(), QRect(100, 110, 100, 80));
    v.SetWorkMode(ImageViewLayout::kCropSelect);
    v.iCanvas_MouseDown(1, 0, 10, 20);
    v.iCanvas_MouseMove(1, 0, 30, 25);
    // The band shows while dragging, drawn over the picture (not mixed
    // with it): white and black dots.
    QImage dragged = v.BoxImage();
    EXPECT_TRUE(dragged.pixel(10, 20) == qRgb(0, 0, 0) || dragged.pixel(10, 20) == qRgb(255, 255, 255));
    EXPECT_EQ(dragged.pixel(20, 22), PixelAt(20, 22));
    v.iCanvas_MouseUp(1, 0, 30, 25);
    EXPECT_EQ(v.View().Frame.FrameRect(), (platform::gdi::RECT{10, 20, 30, 25}));
    EXPECT_FALSE(v.View().HasBand());
    const QImage framed = v.BoxImage();
    EXPECT_EQ(framed.pixel(15, 20), v.View().Frame.Brush(0).Bit(15, 20) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    EXPECT_EQ(framed.pixel(15, 22), PixelAt(15, 22));
    // Right click inside the frame offers the menu; outside it does not.
    v.iCanvas_MouseDown(2, 0, 5, 5);
    EXPECT_FALSE(v.mnuCropTop->isVisible());
    v.iCanvas_MouseDown(2, 0, 12, 21);
    EXPECT_TRUE(v.mnuCropTop->isVisible());
    v.mnuCropTop->hide();
    QStringList items;
    for (QAction* a : v.mnuCropTop->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items.join(QLatin1Char('|')), QStringLiteral("Crop|Copy|-|Remove frame|Cancel"));

    platform::MemoryClipboard clipboard;
    platform::SetClipboard(&clipboard);
    v.mnuCrop_Click(1);
    platform::SetClipboard(nullptr);
    ASSERT_EQ(clipboard.GetImage().size(), QSize(20, 5));
    EXPECT_EQ(clipboard.GetImage().pixel(0, 0), PixelAt(10, 20));

    Spy<> crops(v, &ucCanvas::Crop);
    Spy<> resized(v, &ucCanvas::Resized);
    v.mnuCrop_Click(4);  // Cancel
    EXPECT_EQ(crops.count, 0);
    v.mnuCrop_Click(0);
    EXPECT_EQ(crops.count, 1);
    EXPECT_GE(resized.count, 1);
    ASSERT_EQ(v.DIB.Width(), 20);
    ASSERT_EQ(v.DIB.Height(), 5);
    EXPECT_TRUE(v.View().Frame.IsFrameEmpty());
    const QImage cropped = v.BoxImage();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(cropped.pixel(x, y), PixelAt(10 + x, 20 + y)) << x << "," << y;

    // A new frame, then Remove frame.
    v.iCanvas_MouseDown(1, 0, 2, 1);
    v.iCanvas_MouseMove(1, 0, 8, 4);
    v.iCanvas_MouseUp(1, 0, 8, 4);
    EXPECT_FALSE(v.View().Frame.IsFrameEmpty());
    v.mnuCrop_Click(3);
    EXPECT_TRUE(v.View().Frame.IsFrameEmpty());
    EXPECT_EQ(v.BoxImage().pixel(2, 1), PixelAt(12, 21));
    v.mnuCrop_Click(0);  // no frame: nothing to crop
    EXPECT_EQ(crops.count, 1);
}

// A small drawn landscape at zoom 4 in a window, scrolled part way, with a
// crop frame dragged over it: the look a user gets (set ZV_SCREENSHOTS to
// keep a picture of it).
TEST(ImageView, ZoomedWithACropFrameInAWindow) {
    QImage scene(160, 70, QImage::Format_RGB32);
    {
        QPainter p(&scene);
        QLinearGradient sky(0, 0, 0, 45);
        sky.setColorAt(0, QColor(0x3A, 0x7B, 0xD5));
        sky.setColorAt(1, QColor(0xBF, 0xE0, 0xF7));
        p.fillRect(scene.rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF6, 0xC3, 0x4A));
        p.drawEllipse(QPoint(128, 16), 8, 8);
        p.setBrush(QColor(0x4C, 0x9A, 0x4F));
        p.drawEllipse(QRect(-30, 38, 130, 70));
        p.setBrush(QColor(0x2F, 0x7A, 0x3A));
        p.drawEllipse(QRect(70, 46, 130, 60));
        p.setBrush(QColor(0xB5, 0x4A, 0x3C));
        p.drawRect(48, 34, 16, 12);
        p.setBrush(QColor(0x6B, 0x3A, 0x2A));
        p.drawPolygon(QPolygon({QPoint(45, 35), QPoint(56, 26), QPoint(67, 35)}));
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Image view"));
    window.resize(560, 400);
    ucCanvas v(&window);
    v.setGeometry(0, 0, 560, 400);
    cDIBPal pal;
    cDIBDither dither;
    ASSERT_EQ(v.DIB.CreateFromStdPicture(platform::gdi::Picture::FromBitmap(platform::gdi::FromQImage(scene)), pal,
                                         dither),
              24);
    v.SetZoom(4);
    window.show();
    v.Resize();
    EXPECT_EQ(v.iCanvas->geometry(), QRect(0, 60, 560, 280));  // wider than the window, as tall as it is
    v.SetScrollInfo(40, 0);
    v.SetWorkMode(ImageViewLayout::kCropSelect);
    v.iCanvas_MouseDown(1, 0, 60, 100);
    v.iCanvas_MouseMove(1, 0, 300, 280);
    v.iCanvas_MouseUp(1, 0, 300, 280);
    EXPECT_EQ(v.View().Frame.FrameRect(), (platform::gdi::RECT{25, 25, 85, 70}));  // cut at the picture's foot
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixel(280, 10), qRgb(0xAB, 0xAB, 0xAB));   // workspace above
    EXPECT_EQ(shown.pixel(280, 390), qRgb(0xAB, 0xAB, 0xAB));  // and below
    // The frame's corner: picture (25, 25) x 4, less the scroll, in the box.
    const QRgb corner = shown.pixel(100 - 40, 60 + 100);
    EXPECT_TRUE(corner == qRgb(0, 0, 0) || corner == qRgb(255, 255, 255));
    testing_support::SaveScreenshot(window, QStringLiteral("image-view-zoom4-crop-frame"));
}

TEST(ImageView, ForwardsTheBitmapsProgressAndHoldsKeysWhileDragging) {
    ShownView s(4, 3, 1, QSize(50, 50));
    ucCanvas& v = s.view;
    Spy<int32_t> progress(v, &ucCanvas::DIBProgress);
    Spy<> ends(v, &ucCanvas::DIBProgressEnd);
    v.DIB.Orientation(true, false, false);
    EXPECT_EQ(progress.count, 3);
    EXPECT_EQ(ends.count, 1);

    Spy<int, int> keys(v, &ucCanvas::KeyDown);
    v.iCanvas_KeyDown(Qt::Key_A, 1);
    v.iCanvas_MouseDown(1, 0, 1, 1);
    v.iCanvas_KeyDown(Qt::Key_B, 0);
    v.iCanvas_MouseUp(1, 0, 1, 1);
    EXPECT_EQ(keys.count, 1);
    EXPECT_EQ(keys.last, (std::vector<int>{65, 1}));

    // A double click is a left press where the mouse last went down.
    MouseLog log(v);
    v.iCanvas_DblClick();
    ASSERT_EQ(log.downs.size(), 1u);
    EXPECT_EQ(log.downs.front(), (MouseLog::Event{1, 0, 1, 1}));
}
