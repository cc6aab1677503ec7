#include "support/DesktopDisplay.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The program's child readers (platform/data/ChildProcess.h) write their
// error output, and so the sanitizers' reports, to the file that
// ZV_CHILD_ERROR_LOG names. A report written while a test ran fails that
// test: a reader that runs past its buffer in a child must not pass
// unseen because the program outlived it.
class ChildReportCheck : public ::testing::EmptyTestEventListener {
public:
    explicit ChildReportCheck(QString path) : path_(std::move(path)) {}

    void OnTestStart(const ::testing::TestInfo&) override { start_ = QFile(path_).size(); }

    void OnTestEnd(const ::testing::TestInfo&) override {
        QFile log(path_);
        if (!log.open(QIODevice::ReadOnly) || log.size() <= start_) return;
        log.seek(start_);
        const QByteArray written = log.readAll();
        for (const char* mark : {"Sanitizer", "runtime error:"})
            if (written.contains(mark)) {
                ADD_FAILURE() << "a child reader's sanitizer report:\n" << written.toStdString();
                return;
            }
    }

private:
    QString path_;
    qint64 start_ = 0;
};

}  // namespace

// Every test program runs with a Qt application (offscreen platform) so
// window tests and models that use Qt's painting work alike; those whose
// tests need a real window system run on the test services' X server.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    testing_support::PointAtServicesDisplayWhenAsked();
    const QString childLog =
        QDir::temp().filePath(QStringLiteral("zv-child-errors-%1.log").arg(QCoreApplication::applicationPid()));
    qputenv("ZV_CHILD_ERROR_LOG", QFile::encodeName(childLog));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ChildReportCheck(childLog));
    const int result = RUN_ALL_TESTS();
    QFile::remove(childLog);
    return result;
}
