#include "PdfTestSupport.h"

#include "output/pdf/JpegInfo.h"

#include <gtest/gtest.h>

using namespace pdf_test;
using output::pdf::JpegFault;
using output::pdf::JpegInfo;

namespace {

JpegInfo Read(const QByteArray& bytes) {
    return output::pdf::ReadJpegInfo(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                     static_cast<size_t>(bytes.size()));
}

// The offset of the first segment with `marker` (the FF of it).
qsizetype SegmentAt(const QByteArray& jpeg, unsigned char marker) {
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (static_cast<unsigned char>(jpeg[pos + 1]) == marker) return pos;
        pos += 2 + (static_cast<unsigned char>(jpeg[pos + 2]) << 8) + static_cast<unsigned char>(jpeg[pos + 3]);
    }
    return -1;
}

// A file with only the segments the reader looks at: a 32 x 16 grey frame,
// the scan, filler as its data, the end marker; `size` bytes in all.
QByteArray SyntheticJpeg(qsizetype size) {
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg += QByteArray("\xFF\xC0\x00\x0B\x08\x00\x10\x00\x20\x01\x01\x11\x00", 13);
    jpeg += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    jpeg += QByteArray(size - jpeg.size() - 2, '\x55');
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}

}  // namespace

TEST(JpegInfoTest, ReadsSizeAndComponentsOfEveryKindPdfTakes) {
    struct Case {
        int components;
        bool progressive;
        const char* colorSpace;
    };
    for (const Case c : {Case{3, false, "DeviceRGB"}, Case{1, false, "DeviceGray"}, Case{4, false, "DeviceCMYK"},
                         Case{3, true, "DeviceRGB"}}) {
        const JpegInfo info = Read(MakeJpeg(640, 480, c.components, c.progressive));
        EXPECT_EQ(info.fault, JpegFault::None) << c.colorSpace;
        EXPECT_EQ(info.width, 640);
        EXPECT_EQ(info.height, 480);
        EXPECT_STREQ(info.colorSpace, c.colorSpace);
        EXPECT_EQ(info.bitsPerComponent, 8);
    }
}

TEST(JpegInfoTest, RefusesWhatIsNoJpegOrWhatPdfCannotShow) {
    const QByteArray good = MakeJpeg(32, 24);
    ASSERT_EQ(Read(good).fault, JpegFault::None);

    EXPECT_EQ(Read(SyntheticJpeg(249)).fault, JpegFault::NotJpeg);
    const JpegInfo smallest = Read(SyntheticJpeg(250));
    EXPECT_EQ(smallest.fault, JpegFault::None);
    EXPECT_EQ(smallest.width, 32);
    EXPECT_STREQ(smallest.colorSpace, "DeviceGray");
    EXPECT_EQ(Read(QByteArray()).fault, JpegFault::NotJpeg);

    EXPECT_EQ(Read(good.left(good.size() - 100)).fault, JpegFault::BadMarker);  // truncated
    EXPECT_EQ(Read(good + QByteArray("\0\0", 2)).fault, JpegFault::BadMarker);  // bytes after the end
    QByteArray notStart = good;
    notStart[1] = '\xD9';
    EXPECT_EQ(Read(notStart).fault, JpegFault::BadMarker);

    // An arithmetic-coded frame (C9) is no frame header PDF readers take.
    QByteArray arithmetic = good;
    arithmetic[SegmentAt(good, 0xC0) + 1] = '\xC9';
    EXPECT_EQ(Read(arithmetic).fault, JpegFault::NotJpeg);

    // Two components: no colour space.
    QByteArray twoComponents = good;
    twoComponents[SegmentAt(good, 0xC0) + 9] = 2;
    EXPECT_EQ(Read(twoComponents).fault, JpegFault::NotJpeg);

    QByteArray zeroHeight = good;
    zeroHeight[SegmentAt(good, 0xC0) + 5] = 0;
    zeroHeight[SegmentAt(good, 0xC0) + 6] = 0;
    EXPECT_EQ(Read(zeroHeight).fault, JpegFault::NotJpeg);

    // A segment length running past the end of the file.
    QByteArray overlong = good;
    overlong[SegmentAt(good, 0xDB) + 2] = '\x7F';
    EXPECT_EQ(Read(overlong).fault, JpegFault::NotJpeg);
}

TEST(JpegInfoTest, DensityUnitMustBeZeroOneOrTwo) {
    QByteArray jpeg = MakeJpeg(32, 24);
    const qsizetype app0 = SegmentAt(jpeg, 0xE0);
    ASSERT_GE(app0, 0);
    jpeg[app0 + 11] = 2;
    EXPECT_EQ(Read(jpeg).densityUnit, 2);
    jpeg[app0 + 11] = 7;
    const JpegInfo info = Read(jpeg);
    EXPECT_EQ(info.fault, JpegFault::BadResolution);
    EXPECT_EQ(info.rejectedDensityUnit, 7);
}

// Fill bytes may stand before any marker; the frame header after them counts.
TEST(JpegInfoTest, FillBytesBeforeAMarkerAreSkipped) {
    QByteArray jpeg = MakeJpeg(48, 16);
    jpeg.insert(SegmentAt(jpeg, 0xC0), QByteArray(3, '\xFF'));
    const JpegInfo info = Read(jpeg);
    EXPECT_EQ(info.fault, JpegFault::None);
    EXPECT_EQ(info.width, 48);
    EXPECT_EQ(info.height, 16);
}

// The walk ends at the scan: what the compressed data holds is not read.
TEST(JpegInfoTest, StopsAtTheStartOfScan) {
    QByteArray jpeg = MakeJpeg(32, 24);
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    // Scan data that looks like a frame header of another size.
    jpeg.insert(jpeg.size() - 2, QByteArray("\xFF\xC0\x00\x11\x08\x00\x01\x00\x01\x03", 10) + QByteArray(14, '\0'));
    EXPECT_EQ(Read(jpeg).width, 32);
}
