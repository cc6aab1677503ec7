/*
 * Makes each image writer run out of room partway through a save and checks that the file already
 * at the target survives with nothing left beside it. A scoped limit on file size stands in for a
 * full disk, and a noisy picture makes the output too large for it. Each format goes through the
 * same steps in a directory of its own: put an old file in place, save under the limit, inspect
 * the directory, then save again without the limit. The last save shows that the limit caused the
 * failure and not the arguments.
 */
#include "TestImages.h"
#include "imaging/GdiPlusBridge.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Holds every file this process writes to `bytes` for as long as it lives:
// a write past it fails (EFBIG) as on a full disk, in the middle of an
// encoder's output.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, because SIGXFSZ ends the process by default
    // instead of letting the write return an error. Only the soft limit is lowered: a process may
    // raise that again up to its hard limit without privileges, which the destructor relies on.
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undone in reverse order, so that the low limit is never in force while the signal has its
    // old effect.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    bool Active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
    bool active_ = false;
};

// A file that can't be opened reads as empty, so a target that has vanished fails the comparison
// with the old text.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ImageWriters, RunningOutOfRoomMidFileLeavesTheExistingFileAndNoOther) {
    imaging::cDIB page;
    ASSERT_TRUE(page.Create(300, 200));
    imaging_test::FillRandom(page, 8);  // no encoder squeezes this under the limit
    imaging::cDIBPal pal;
    imaging::cDIBDither dither;
    // The writers take different arguments, so each is wrapped to take just a path. The lambdas
    // hold references to page, pal and dither, which outlive the loop.
    const std::pair<const char*, std::function<bool(const QString&)>> writers[] = {
        {"bmp", [&](const QString& p) { return imaging::cDIBSave().Save_BMP(p, page, pal, dither, 24); }},
        {"gif", [&](const QString& p) { return imaging::SaveDIBGdiPlus(page, p, imaging::kFormatGif, 90, 24, 6); }},
        {"jpg", [&](const QString& p) { return imaging::SaveDIBGdiPlus(page, p, imaging::kFormatJpeg, 100, 24, 6); }},
        {"png", [&](const QString& p) { return imaging::SaveDIBGdiPlus(page, p, imaging::kFormatPng, 90, 24, 6); }},
        {"tif", [&](const QString& p) { return imaging::SaveDIBGdiPlus(page, p, imaging::kFormatTiff, 90, 24, 6); }},
    };
    for (const auto& [name, write] : writers) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("page.") + QLatin1String(name));
        {
            // The block closes the file, and so flushes the old text, before the limit takes
            // effect.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the user's old picture");
        }
        // Starts as true so that the check below passes only if the writer itself returned false.
        bool written = true;
        {
            // The limit applies to the whole process, including a test log sent to a file, so it
            // is lifted before the checks that may print and before the second save.
            const FileSizeLimit limit(16 * 1024);
            ASSERT_TRUE(limit.Active());
            written = write(target);
        }
        EXPECT_FALSE(written) << name;
        EXPECT_EQ(ReadAll(target), QByteArray("the user's old picture")) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.") + QLatin1String(name)})
            << name << ": the partly written file is gone";
        EXPECT_TRUE(write(target)) << name << ": with room the same save succeeds";
        // The complete file is larger than the limit, which proves that the first attempt really
        // had to hit it.
        EXPECT_GT(QFile(target).size(), 16 * 1024) << name;
    }
}
