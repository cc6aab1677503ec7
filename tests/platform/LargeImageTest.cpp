#include "platform/picture/ImageCopy.h"
#include "platform/picture/LargeImage.h"

#include <QColorSpace>
#include <algorithm>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include <tuple>

using namespace platform;

// Large images (pixels in huge pages) and small ones lay out their rows as
// QImage's own do, hold what is written, and outlive the image they were
// copied from.
TEST(LargeImage, RowsAsQImagesOwnAndPixelsKeptAcrossCopies) {
    // Size, format, and whether the pixels start on a huge page.
    const std::tuple<QSize, QImage::Format, bool> cases[] = {
        {QSize(1024, 1024), QImage::Format_RGB32, true},     // whole huge pages
        {QSize(1999, 1000), QImage::Format_Indexed8, true},  // rows padded to 32 bits
        {QSize(333, 2000), QImage::Format_RGB888, true},     // three bytes a pixel
        {QSize(1000, 700), QImage::Format_RGB32, false},     // 2.8 MB would waste 1.2 in huge pages
        {QSize(20, 10), QImage::Format_RGB32, false},        // small
    };
    for (const auto& [size, format, huge] : cases) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " format " << format);
        QImage copy;
        {
            QImage image = NewImage(size, format);
            ASSERT_EQ(image.size(), size);
            ASSERT_EQ(image.format(), format);
            EXPECT_EQ(image.bytesPerLine(), QImage(size, format).bytesPerLine());
            EXPECT_EQ(reinterpret_cast<quintptr>(image.constBits()) % (quintptr{2} << 20) == 0, huge);
            if (format == QImage::Format_Indexed8) image.setColorTable({qRgb(0, 0, 0), qRgb(10, 20, 30)});
            for (int y = 0; y < size.height(); ++y) std::fill_n(image.scanLine(y), image.bytesPerLine(), uchar(y % 2));
            copy = image;  // shared, then the original goes
        }
        EXPECT_EQ(copy.constScanLine(size.height() - 1)[0], uchar((size.height() - 1) % 2));
        QImage detached = copy;
        detached.scanLine(0)[0] = 1;  // a write gives the writer its own pixels
        EXPECT_EQ(copy.constScanLine(0)[0], 0);
    }
    EXPECT_TRUE(NewImage(QSize(), QImage::Format_RGB32).isNull());
}

// A picture made ready ahead is a large image like any other, handed over
// once, whose pixels hold what is written, whether or not its memory came
// in before it was taken.
TEST(LargeImage, MadeAheadHandedOverOnce) {
    const QSize size(2480, 1754);
    for (bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "taken late" : "taken at once");
        ImageAhead ahead(size, QImage::Format_RGB32);
        if (waited) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QImage image = ahead.Take();
        ASSERT_EQ(image.size(), size);
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.bytesPerLine(), QImage(size, QImage::Format_RGB32).bytesPerLine());
        EXPECT_EQ(reinterpret_cast<quintptr>(image.constBits()) % (quintptr{2} << 20), 0u);
        EXPECT_TRUE(ahead.Take().isNull());
        for (int y = 0; y < size.height(); ++y) std::fill_n(image.scanLine(y), image.bytesPerLine(), uchar(y % 251));
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            wrong += static_cast<int>(std::count_if(row, row + image.bytesPerLine(), [&](uchar b) { return b != y % 251; }));
        }
        EXPECT_EQ(wrong, 0);
    }
    // One nobody takes is let go with its maker; a small one is an ordinary image.
    { ImageAhead unused(size, QImage::Format_ARGB32_Premultiplied); }
    EXPECT_EQ(ImageAhead(QSize(20, 10), QImage::Format_RGB32).Take().size(), QSize(20, 10));
    EXPECT_TRUE(ImageAhead(QSize(), QImage::Format_RGB32).Take().isNull());
}

// A copy into a target that cannot take it in place is a whole image:
// the pixels and everything else a copy of the image keeps.
TEST(LargeImage, CopyIntoAFreshTargetKeepsWhatTheImageCarries) {
    QImage source(1200, 900, QImage::Format_Indexed8);
    source.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < source.height(); ++y) std::fill_n(source.scanLine(y), source.bytesPerLine(), uchar(y & 1));
    source.setDotsPerMeterX(3780);
    source.setDotsPerMeterY(2000);
    source.setOffset(QPoint(4, 7));
    source.setText(QStringLiteral("Title"), QStringLiteral("Page"));
    source.setColorSpace(QColorSpace::SRgb);
    QImage target(3, 3, QImage::Format_RGB32);
    CopyPixelsInto(source, target);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.colorTable(), source.colorTable());
    EXPECT_EQ(target.dotsPerMeterX(), 3780);
    EXPECT_EQ(target.dotsPerMeterY(), 2000);
    EXPECT_EQ(target.offset(), QPoint(4, 7));
    EXPECT_EQ(target.text(QStringLiteral("Title")), QStringLiteral("Page"));
    EXPECT_EQ(target.colorSpace(), source.colorSpace());
    // Its own pixels: the source changed afterwards leaves it as it was.
    source.scanLine(0)[0] = 1;
    EXPECT_EQ(target.constScanLine(0)[0], 0);
}
