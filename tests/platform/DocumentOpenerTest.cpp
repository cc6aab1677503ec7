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

using platform::DocumentOpening;

namespace platform {
void PrintTo(DocumentOpening opening, std::ostream* os) {
    *os << (opening == DocumentOpening::Opened      ? "Opened"
            : opening == DocumentOpening::NoProgram ? "NoProgram"
                                                    : "ProgramFailed");
}
}  // namespace platform

// The opener's end tells how the opening went: exit 0 opened it, exit 3
// (the opener's "a required tool could not be found") found no program,
// any other failure is the program's own, however long it ran before.
TEST(DocumentOpener, TheOpenersEndTellsHowTheOpeningWent) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("report.html"));
    QFile(page).open(QIODevice::WriteOnly);
    platform::SetProcessService(nullptr);
    const struct {
        int exitCode;
        bool slow;  // still running when the call has returned
        DocumentOpening opening;
    } cases[] = {{0, false, DocumentOpening::Opened},       {3, false, DocumentOpening::NoProgram},
                 {4, false, DocumentOpening::ProgramFailed}, {4, true, DocumentOpening::ProgramFailed},
                 {1, true, DocumentOpening::ProgramFailed},  {3, true, DocumentOpening::NoProgram},
                 {0, true, DocumentOpening::Opened}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "exit " << c.exitCode << (c.slow ? ", slow" : ""));
        FakeOpener opener(c.exitCode, c.slow);
        std::optional<DocumentOpening> answer;
        platform::Processes().OpenDocument(page, [&answer](DocumentOpening opening) { answer = opening; });
        if (c.slow) {
            // The call has returned with the opener still running, and the
            // window thread's events go on while it runs.
            ASSERT_TRUE(RunEventsUntil([&] { return opener.Started(); }));
            EXPECT_FALSE(answer.has_value());
            opener.Answer();
        }
        ASSERT_TRUE(RunEventsUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.opening);
        EXPECT_TRUE(Asked(opener).contains(page)) << Asked(opener).toStdString();
    }
}

// Where no desktop opener is installed and nothing else is found to start
// for the document, no program opened it.
TEST(DocumentOpener, NoOpenerAtAllIsNoProgram) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("report.html"));
    QFile(page).open(QIODevice::WriteOnly);
    platform::SetProcessService(nullptr);
    testing_support::NoOpener none;
    std::optional<DocumentOpening> answer;
    platform::Processes().OpenDocument(page, [&answer](DocumentOpening opening) { answer = opening; });
    ASSERT_TRUE(RunEventsUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, DocumentOpening::NoProgram);
}

// The opener's "no program found" (exit 3) also ends a run in which the
// program the user named was tried and failed: with BROWSER naming one, or
// the desktop naming a default for the document's type, that is the
// program's error. Only where nothing is named is there no program. The
// first case is the machine's own opener running the named browser.
TEST(DocumentOpener, ANamedProgramThatFailedIsTheProgramsErrorNotAMissingProgram) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("report.html"));
    QFile(page).open(QIODevice::WriteOnly);
    platform::SetProcessService(nullptr);
    testing_support::FailingBrowser browser(4, 200);
    const struct {
        const char* what;
        bool desktopOpener;  // the machine's xdg-open, not a fake one ending with 3
        QByteArray browser;
        QString desktopDefault;
        DocumentOpening opening;
    } cases[] = {
        {"BROWSER names a browser that fails", true, browser.program(), {}, DocumentOpening::ProgramFailed},
        {"BROWSER names one among empty entries", false, "::" + browser.program(), {}, DocumentOpening::ProgramFailed},
        {"the desktop's default for pages", false, {}, QStringLiteral("browser.desktop"),
         DocumentOpening::ProgramFailed},
        {"nothing named", false, {}, {}, DocumentOpening::NoProgram},
        {"BROWSER names only the opener itself", false, "xdg-open:", {}, DocumentOpening::NoProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FakeOpener> opener;
        if (!c.desktopOpener) opener.emplace(3);
        const testing_support::DesktopChoices choices(c.browser, c.desktopDefault);
        std::optional<DocumentOpening> answer;
        platform::Processes().OpenDocument(page, [&answer](DocumentOpening opening) { answer = opening; });
        ASSERT_TRUE(RunEventsUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.opening);
        if (opener) {
            EXPECT_TRUE(Asked(*opener).contains(page)) << Asked(*opener).toStdString();
        }
    }
    ASSERT_FALSE(browser.Asked().isEmpty()) << "the machine's opener ran the named browser";
    EXPECT_TRUE(browser.Asked().front().contains(page)) << browser.Asked().front().toStdString();
}
