// The child process the file readers run in: its answer comes whole or not
// at all, a crash ends it quietly, a sanitizer's finding reaches the error
// log the test build reads, and an answer past the memory budget stops it.
#include "platform/data/ChildProcess.h"
#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

using namespace platform::data;

namespace {

// The child's error output in a file of the test's own while it runs.
class ErrorLog {
public:
    ErrorLog() : saved_(qgetenv("ZV_CHILD_ERROR_LOG")) {
        qputenv("ZV_CHILD_ERROR_LOG", QFile::encodeName(dir_.filePath(QStringLiteral("child.log"))));
    }
    ~ErrorLog() { qputenv("ZV_CHILD_ERROR_LOG", saved_); }
    QByteArray Text() const {
        QFile file(dir_.filePath(QStringLiteral("child.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

}  // namespace

TEST(ChildProcess, AnswersWholeOrNotAtAll) {
    EXPECT_EQ(RunInChildProcess([] { return QByteArray("read"); }, 0), QByteArray("read"));
    const ErrorLog log;
    // A reader that crashes on a damaged file: no answer, and no report.
    EXPECT_FALSE(RunInChildProcess(
        [] {
            std::raise(SIGSEGV);
            return QByteArray("never");
        },
        0));
    EXPECT_FALSE(log.Text().contains("Sanitizer")) << log.Text().toStdString();
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ChildProcess, SanitizerFindingsReachTheErrorLog) {
    const ErrorLog log;
    EXPECT_FALSE(RunInChildProcess(
        [] {
            volatile int past = 8;
            char* bytes = new char[8]();
            const char read = bytes[past];
            delete[] bytes;
            return QByteArray(1, read);
        },
        0));
    EXPECT_TRUE(log.Text().contains("heap-buffer-overflow")) << log.Text().toStdString();
}
#endif

TEST(ChildProcess, AnswerPastTheMemoryBudgetFails) {
    SetMemoryBudget(1 << 20);
    long failure = 0;
    try {
        RunInChildProcess([] { return QByteArray(4 << 20, 'x'); }, 0);
    } catch (const platform::VbError& error) {
        failure = error.Number();
    }
    SetMemoryBudget(0);
    EXPECT_EQ(failure, platform::kErrOutOfMemory);
}
