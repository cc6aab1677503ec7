// The desktop's opening of a document: an opener that starts but finds no
// program for the document is a failure, not a success, however long it
// takes to fail; and it is never waited for.
#include "platform/process/ProcessService.h"
#include "support/FakeOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using testing_support::FakeOpener;
using testing_support::RunEventsUntil;

namespace {

QString Asked(const FakeOpener& opener) {
    QFile asked(opener.asked());
    return asked.open(QIODevice::ReadOnly) ? QString::fromUtf8(asked.readAll()).trimmed() : QString();
}

}  // namespace

TEST(DocumentOpener, TheOpenersEndTellsWhetherTheDocumentWasOpened) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("report.html"));
    QFile(page).open(QIODevice::WriteOnly);
    platform::SetProcessService(nullptr);
    const struct {
        int exitCode;
        bool slow;  // still running when the call has returned
        bool opened;
    } cases[] = {{0, false, true}, {3, false, false}, {4, false, false}, {4, true, false}, {0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "exit " << c.exitCode << (c.slow ? ", slow" : ""));
        FakeOpener opener(c.exitCode, c.slow);
        std::optional<bool> answer;
        platform::Processes().OpenDocument(page, [&answer](bool opened) { answer = opened; });
        if (c.slow) {
            // The call has returned with the opener still running, and the
            // window thread's events go on while it runs.
            ASSERT_TRUE(RunEventsUntil([&] { return opener.Started(); }));
            EXPECT_FALSE(answer.has_value());
            opener.Answer();
        }
        ASSERT_TRUE(RunEventsUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.opened);
        EXPECT_TRUE(Asked(opener).contains(page)) << Asked(opener).toStdString();
    }
}
