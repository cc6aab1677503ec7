// The printing steps the print dialog and the print preview share: the
// texts they read, the job the printer gets, and the pages it prints.
#include "output/PagePrinting.h"
#include "platform/dialogs/ScriptedPrinterService.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "support/ProgramSandbox.h"

#include <QPainter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

using output::PrinterNumber;
using output::PrintPagePicture;
using output::PrintQualityCode;

namespace {

// A page picture with a coloured frame and corner marks, so placement and
// scale show in every corner.
QImage PagePicture(QSize size) {
    QImage page(size, QImage::Format_RGB32);
    // The fill and the two corner colours all differ, and none is the white of a blank page, so
    // one pixel tells the body, either corner and the bare paper apart.
    page.fill(qRgb(0xF0, 0xE0, 0x20));
    QPainter p(&page);
    p.fillRect(0, 0, 8, 8, Qt::red);
    // The blue mark ends on the picture's last pixel, so a picture cut short or scaled wrongly
    // loses it at the expected corner.
    p.fillRect(size.width() - 8, size.height() - 8, 8, 8, Qt::blue);
    return page;
}

// Starts each test from the same page setup in the shared state, which PrintPagePicture reads
// along with its own arguments.
class PagePrintingTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        // Code 9 upright comes out as 8.27 x 11.69 inches. The test of placement and scale sets no
        // paper itself and relies on this.
        state::Page().SetPaperSizeCode(QStringLiteral("9"));
        state::Page().SetPaperOrientation(QStringLiteral("1"));
    }
    void TearDown() override {
        // The page setup is shared by the whole program, so it is cleared before the sandbox goes
        // and no later test inherits it.
        state::ClearSharedState();
        ProgramSandbox::TearDown();
    }
    // One message with the same text stands for every cause of failure; the user is not told which
    // input was wrong.
    QStringList errorShown() const { return {"Error Printing Canvas / Printing Error"}; }
};

}  // namespace

// The match is by case and without trimming. A text outside the list gives 0 and not an error, so
// a job can still be printed with it.
TEST(PrintQualityCode, ExactListTextsOnly) {
    const struct {
        const char* text;
        int code;
    } cases[] = {{"Low", -2}, {"Medium", -3}, {"High", -4}, {"medium", 0}, {"HIGH", 0},
                 {" Low", 0}, {"", 0},        {"Best", 0}};
    for (const auto& c : cases) EXPECT_EQ(PrintQualityCode(QString::fromLatin1(c.text)), c.code) << c.text;
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The comma in "1,5" counts as a
// decimal mark, so 1.5 gives 2. Blanks around the number are dropped, but words after it, an empty
// text or a value past 32767 give no number.
TEST(PrinterNumber, SixteenBitIntegerOfAText) {
    const struct {
        const char* text;
        std::optional<int16_t> number;
    } cases[] = {
        {"1", 1},         {" 3 ", 3},           {"0", 0},          {"-2", -2},         {"2.5", 2},
        {"3.5", 4},       {"1e2", 100},         {"32767", 32767},  {"-32768", -32768}, {"32768", std::nullopt},
        {"", std::nullopt}, {"two", std::nullopt}, {"1,5", 2}, {"3 copies", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PrinterNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

// The negative codes stand for fixed resolutions, a positive value is taken as the dots per inch
// themselves, and 0 or an unknown negative code gives 0.
TEST(PrinterSettings, ResolutionOfEachQuality) {
    const struct {
        int quality;
        int dotsPerInch;
    } cases[] = {{-4, 600}, {-3, 300}, {-2, 150}, {-1, 75}, {0, 0}, {-9, 0}, {200, 200}};
    for (const auto& c : cases) EXPECT_EQ(platform::ResolutionForQuality(c.quality), c.dotsPerInch) << c.quality;
}

TEST_F(PagePrintingTest, PaperOrientationQualityAndCopies) {
    // A page picture of 4 x 3 inches.
    const QImage picture = PagePicture(QSize(384, 288));
    // Orientation 2 swaps width and height. Paper 256 takes its size from the picture: 384 x 288
    // pixels at 96 to the inch make 4 x 3 inches. Copies of 0 or -3 still succeed, with one
    // document that has no pages.
    const struct {
        const char* paper;
        const char* orientation;
        const char* quality;
        const char* copies;
        QSizeF paperInches;  // as the paper lies
        int qualityCode;
        size_t pages;
    } cases[] = {
        {"9", "1", "Medium", "1", {8.27, 11.69}, -3, 1},
        {"9", "2", "High", "2", {11.69, 8.27}, -4, 2},
        {"8", "1", "Low", "3", {11.69, 16.54}, -2, 3},
        {"12", "1", "Medium", "1", {10.12, 14.33}, -3, 1},
        {"13", "2", "medium", "1", {10.12, 7.17}, 0, 1},
        {"256", "1", "High", "1", {4, 3}, -4, 1},
        {"9", "1", "Medium", "0", {8.27, 11.69}, -3, 0},
        {"9", "1", "Medium", "-3", {8.27, 11.69}, -3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + "/" + c.orientation + "/" + c.quality + "/" + c.copies);
        // Each row expects exactly one document, so those of the row before must go first.
        printer.documents.clear();
        state::Page().SetPaperSizeCode(QString::fromLatin1(c.paper));
        state::Page().SetPaperOrientation(QString::fromLatin1(c.orientation));
        EXPECT_TRUE(PrintPagePicture(picture, QString::fromLatin1(c.quality), QString::fromLatin1(c.copies)));
        ASSERT_EQ(printer.documents.size(), 1u);
        const auto& document = printer.documents[0];
        EXPECT_EQ(document.job.paperSize, QString::fromLatin1(c.paper).toInt());
        EXPECT_EQ(document.job.orientation, QString::fromLatin1(c.orientation).toInt());
        EXPECT_EQ(document.job.quality, c.qualityCode);
        // The expected inches are rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(document.paperInches.width(), c.paperInches.width(), 0.01);
        EXPECT_NEAR(document.paperInches.height(), c.paperInches.height(), 0.01);
        // Copies are printed as repeated pages within one document.
        EXPECT_EQ(document.pages.size(), c.pages);
    }
    // Messages are not cleared between the rows, so this covers all of them, the zero and negative
    // copies too.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
}

TEST_F(PagePrintingTest, EachPageHoldsThePictureAtTheOriginAtItsOwnSize) {
    // 96 and 48 dots per inch: pixel for pixel, and halved.
    const QImage picture = PagePicture(QSize(200, 120));
    for (const double dotsPerInch : {96.0, 48.0}) {
        SCOPED_TRACE(dotsPerInch);
        printer.documents.clear();
        printer.dotsPerInch = dotsPerInch;
        ASSERT_TRUE(PrintPagePicture(picture, QStringLiteral("High"), QStringLiteral("3")));
        ASSERT_EQ(printer.documents.size(), 1u);
        const auto& pages = printer.documents[0].pages;
        ASSERT_EQ(pages.size(), 3u);
        const double scale = dotsPerInch / 96.0;
        // At 96 dots per inch the picture covers 200 x 120 pixels, at 48 it covers 100 x 60.
        const QRect area(0, 0, qRound(200 * scale), qRound(120 * scale));
        for (const QImage& page : pages) {
            EXPECT_EQ(page.size(), QSize(qRound(8.27 * dotsPerInch), qRound(11.69 * dotsPerInch)));
            // Only the unscaled page can match pixel for pixel, as halving blends neighbouring
            // pixels. The picture is converted first because images of different formats never
            // compare equal.
            if (dotsPerInch == 96.0) {
                EXPECT_EQ(page.copy(area), picture.convertToFormat(page.format()));
            }
            EXPECT_EQ(page.pixel(0, 0), qRgb(0xFF, 0, 0));
            // QRect's right and bottom are the last pixels inside, 199 and 119 at 96 dots per
            // inch, so one further is already bare paper.
            EXPECT_EQ(page.pixel(area.right(), area.bottom()), qRgb(0, 0, 0xFF));
            EXPECT_EQ(page.pixel(area.width() / 2, area.height() / 2), qRgb(0xF0, 0xE0, 0x20));
            // Nothing beside or under the picture.
            EXPECT_EQ(page.pixel(area.right() + 1, 0), qRgb(0xFF, 0xFF, 0xFF));
            EXPECT_EQ(page.pixel(0, area.bottom() + 1), qRgb(0xFF, 0xFF, 0xFF));
            EXPECT_EQ(page.pixel(page.width() - 1, page.height() - 1), qRgb(0xFF, 0xFF, 0xFF));
        }
    }
}

TEST_F(PagePrintingTest, FailuresAreShownAndPrintNothing) {
    // Each row spoils a single input and leaves the others good, so the failure can come only from
    // the one named.
    const struct {
        const char* name;
        const char* paper;
        const char* orientation;
        const char* copies;
        bool noPrinter;
        bool noPicture;
    } cases[] = {
        {"copies no number", "9", "1", "two", false, false},
        {"copies empty", "9", "1", "", false, false},
        {"copies beyond 16 bits", "9", "1", "40000", false, false},
        {"no paper size chosen", "", "1", "1", false, false},
        {"paper size no printer has", "7", "1", "1", false, false},
        {"orientation of no kind", "9", "3", "1", false, false},
        {"no printer", "9", "1", "1", true, false},
        {"no page picture", "9", "1", "1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        state::Page().SetPaperSizeCode(QString::fromLatin1(c.paper));
        state::Page().SetPaperOrientation(QString::fromLatin1(c.orientation));
        // Set in every row, so the row after the one without a printer has its printer back.
        printer.noPrinter = c.noPrinter;
        const QImage picture = c.noPicture ? QImage() : PagePicture(QSize(96, 96));
        EXPECT_FALSE(PrintPagePicture(picture, QStringLiteral("Medium"), QString::fromLatin1(c.copies)));
        EXPECT_EQ(dialogs.MessageLog(), errorShown());
        // Stops here if the count is wrong, since the next line reads the first message.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].style, platform::vbInformation);
        EXPECT_TRUE(printer.documents.empty());
    }
}

TEST(SystemPrinter, NoDefaultPrinterIsAFailure) {
    // Only where no printer is set up: a test never prints on paper.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is set up here";
    // The job is complete, so the lack of a printer is what makes it fail.
    platform::PrintJob job;
    job.paperSize = 9;
    job.orientation = 1;
    job.picture = PagePicture(QSize(96, 96));
    job.pages = 1;
    QString why;
    EXPECT_FALSE(platform::Printers().Print(job, &why));
    // The caller gets a reason along with the failure.
    EXPECT_FALSE(why.isEmpty());
}
