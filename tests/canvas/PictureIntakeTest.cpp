// A picture given to the page, by Insert Image from a file or by Paste from
// another program: read behind the please-wait window, which can give it
// up, and refused alike by both, with the same message.
#include "SelectionFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/PictureIntake.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureReading.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/frmProgress.h"
#include "support/CanvasAccess.h"
#include "support/PictureFiles.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <gtest/gtest.h>

namespace {

// The program's please-wait window, watched: what the user sees as waited
// work begins is recorded, and the test may act then (press Cancel).
class WatchedWait : public platform::WaitWindow {
public:
    explicit WatchedWait(platform::WaitWindow& shown) : shown_(shown) {}
    void WorkBegun() override {
        shown_.WorkBegun();
        ++begun;
        const bool loaded = platform::IsLoaded<shell::frmProgress>();
        shell::frmProgress* progress = loaded ? &platform::Load<shell::frmProgress>(false) : nullptr;
        seenText = progress && progress->isVisible() ? progress->lblProg->text() : QString();
        cancelShown = progress && progress->cmdCancel->isVisible();
        if (whenBegun) whenBegun();
    }
    void WorkEnded() override { shown_.WorkEnded(); }

    int begun = 0;
    QString seenText;  // the please-wait window's text, when it was up
    bool cancelShown = false;
    std::function<void()> whenBegun;

private:
    platform::WaitWindow& shown_;
};

QByteArray Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

}  // namespace

class PictureIntakeTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // The chart's hand-off left its picture on the clipboard.
        clipboard.Clear();
        shown = &platform::CurrentWaitWindow();
        watch();
        platform::SetWaitWindow(&*wait);
    }
    // A new watch of the next waited work.
    void watch() { wait.emplace(*shown); }

    // Insert Image of a file holding the bytes.
    void insertImage(const QByteArray& bytes) {
        dialogs.fileAnswers.push_back(WriteFile(QStringLiteral("given.jpg"), bytes));
        platform::Load<canvas::frmToolbox>(false).tools_ButtonClick(canvas::kToolInsertImage);
    }
    // Paste of the bytes as another program's picture file, on the
    // desktop's clipboard.
    void paste(const QByteArray& bytes) {
        platform::SetClipboard(nullptr);
        const auto back = qScopeGuard([this] { platform::SetClipboard(&clipboard); });
        auto* offered = new QMimeData;
        offered->setData(QStringLiteral("image/jpeg"), bytes);
        QGuiApplication::clipboard()->setMimeData(offered);
        main().Item("mnuEditPaste")->setEnabled(true);
        click("mnuEditPaste");
        QGuiApplication::clipboard()->clear();
    }
    bool floats() const { return canvas::ToolState().doneImg || canvas::ToolState().donePaste; }
    // Whatever floats goes; the page's tools are back.
    void cancelFloating() {
        if (floats()) page->cmdUnDone_Click();
        page->SetPointer(canvas::kToolPointer);
    }

    struct Road {
        const char* name;
        void (PictureIntakeTest::*give)(const QByteArray&);
    };
    static constexpr Road kRoads[] = {{"Insert Image", &PictureIntakeTest::insertImage},
                                      {"Paste", &PictureIntakeTest::paste}};

    platform::WaitWindow* shown = nullptr;  // the program's own
    std::optional<WatchedWait> wait;
};

TEST_F(PictureIntakeTest, ThePictureIsReadBehindThePleaseWaitWindowWhichCanGiveItUp) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(0x30, 0x90, 0x30));
    const QByteArray jpeg = Jpeg(picture);
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        // Read while the please-wait window is up, with its Cancel; then
        // the window goes and the picture floats.
        watch();
        (this->*road.give)(jpeg);
        EXPECT_EQ(wait->begun, 1);
        EXPECT_EQ(wait->seenText, QStringLiteral("Loading Please Wait...."));
        EXPECT_TRUE(wait->cancelShown);
        EXPECT_FALSE(platform::IsLoaded<shell::frmProgress>());
        EXPECT_TRUE(floats());
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        cancelFloating();

        // The user's Cancel while it is read: nothing floats, nothing is said.
        watch();
        wait->whenBegun = [] { platform::Load<shell::frmProgress>(false).cmdCancel->click(); };
        (this->*road.give)(jpeg);
        EXPECT_EQ(wait->begun, 1);
        EXPECT_FALSE(floats());
        EXPECT_FALSE(platform::IsLoaded<shell::frmProgress>());
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
        cancelFloating();
    }
}

// The same bytes, from a file or from another program, are refused with the
// same message, and nothing floats.
TEST_F(PictureIntakeTest, PasteRefusesWhatInsertImageRefusesWithTheSameMessage) {
    const QByteArray progressive = testing_support::ProgressiveJpeg({48, 32});
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"scan bomb", testing_support::WithLastScanRepeated(progressive, 1000),
         QStringLiteral("The picture is a JPEG of %1 scans: JPEG pictures of up to 100 scans can be opened.")
             .arg(platform::CountJpegScans(progressive) + 1000)},
        {"claims too many pixels", testing_support::WithClaimedSize(progressive, {40000, 30000}),
         QStringLiteral("The picture is too large (40000 x 30000 pixels): pictures of up to 268435456 pixels can be "
                        "opened.")},
        {"damaged", progressive.left(20), QStringLiteral("Unexpected error loading image")},
    };
    for (const auto& c : cases) {
        for (const Road& road : kRoads) {
            SCOPED_TRACE(std::string(c.name) + " by " + road.name);
            dialogs.messages.clear();
            (this->*road.give)(c.bytes);
            ASSERT_EQ(dialogs.messages.size(), 1U);
            EXPECT_EQ(dialogs.messages[0].text, c.message);
            EXPECT_EQ(dialogs.messages[0].style, platform::vbExclamation);
            EXPECT_FALSE(floats());
            EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
            EXPECT_FALSE(CanvasUi(*page).picImg->isVisible());
            EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
            cancelFloating();
        }
    }
}

// Twenty rounds of Insert Image then Cancel of a large progressive JPEG:
// never more than one read runs at a time (each stops at Cancel, and one
// that did not would be waited for by the next).
TEST_F(PictureIntakeTest, RoundsOfInsertThenCancelNeverRunTwoReadsAtOnce) {
    // Of 100 scans, the most a JPEG may have: each read takes seconds.
    const QByteArray progressive = testing_support::ProgressiveJpeg({4096, 4096});
    const QByteArray large = testing_support::WithLastScanRepeated(
        progressive, platform::kJpegScanLimit - platform::CountJpegScans(progressive));
    int mostRunning = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        watch();
        wait->whenBegun = [&mostRunning, round] {
            mostRunning = std::max(mostRunning, canvas::PictureReadsRunning());
            // Cancel while the picture is decoded.
            QTimer::singleShot(round % 2 == 0 ? 0 : 60, [] { platform::Load<shell::frmProgress>(false).cmdCancel->click(); });
        };
        insertImage(large);
        mostRunning = std::max(mostRunning, canvas::PictureReadsRunning());
        EXPECT_FALSE(floats());
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        cancelFloating();
    }
    EXPECT_LE(mostRunning, 1);
}

// A read that does not stop at Cancel (a decoder that never looks) is left
// to end on its own, but the next read waits for it, behind the please-wait
// window, whose Cancel gives that wait up too.
TEST_F(PictureIntakeTest, AtMostOneReadIsLeftRunningTheNextWaitsForIt) {
    // A read of two seconds that looks at no watch.
    std::atomic<int> begun = 0;
    std::atomic<int> mostRunning = 0;
    const auto deafRead = [&begun, &mostRunning](const platform::PictureWatch&) {
        ++begun;
        mostRunning = std::max(mostRunning.load(), canvas::PictureReadsRunning());
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        platform::PictureRead read;
        read.image = QImage(8, 8, QImage::Format_RGB32);
        read.image.fill(Qt::white);
        return read;
    };
    const auto cancelAt = [this](int ms) {
        wait->whenBegun = [ms] {
            QTimer::singleShot(ms, [] { platform::Load<shell::frmProgress>(false).cmdCancel->click(); });
        };
    };

    // The first read is given up once it keeps running after Cancel.
    watch();
    cancelAt(0);
    EXPECT_FALSE(canvas::ReadPictureBehindWait(deafRead));
    EXPECT_EQ(canvas::PictureReadsRunning(), 1);

    // The next waits for it behind the please-wait window, then reads.
    watch();
    const std::optional<platform::PictureRead> next = canvas::ReadPictureBehindWait(deafRead);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->image.isNull());
    EXPECT_EQ(wait->begun, 1);
    EXPECT_EQ(wait->seenText, QStringLiteral("Loading Please Wait...."));
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(mostRunning, 1);  // each read ran alone

    // Given up again; then a Cancel while the next waits for it gives the
    // next up before it begins, and leaves the one read running.
    watch();
    cancelAt(0);
    EXPECT_FALSE(canvas::ReadPictureBehindWait(deafRead));
    watch();
    cancelAt(100);
    EXPECT_FALSE(canvas::ReadPictureBehindWait(deafRead));
    EXPECT_EQ(begun, 3);
    EXPECT_EQ(canvas::PictureReadsRunning(), 1);
    EXPECT_EQ(mostRunning, 1);

    // The read left running ends on its own.
    QElapsedTimer waited;
    waited.start();
    while (canvas::PictureReadsRunning() > 0 && waited.elapsed() < 10000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(canvas::PictureReadsRunning(), 0);
}
