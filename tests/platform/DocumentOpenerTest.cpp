// The desktop's opening of a document: an opener that starts but finds no
// program for the document is a failure, not a success, however long it
// takes to fail; and it is never waited for.
#include "platform/process/ProcessService.h"
#include "support/FakeOpener.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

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

// With BROWSER unset and no desktop default, the machine's opener tries a
// list of browsers of its own (with a display, the graphical ones first).
// One found there that fails ends the opener with "no program found" all
// the same: that is the browser's error. Only where the list finds none is
// there no program; a graphical browser is on the list only with a display.
TEST(DocumentOpener, ABrowserOfTheOpenersOwnListThatFailedIsTheProgramsError) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("report.html"));
    QFile(page).open(QIODevice::WriteOnly);
    platform::SetProcessService(nullptr);
    // The display the opener sees, put back afterwards.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> displays;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        displays.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    const auto restoreDisplays = qScopeGuard([&displays] {
        for (const auto& [name, value] : displays) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    });
    qunsetenv("WAYLAND_DISPLAY");
    const struct {
        const char* what;
        const char* name;  // the failing browser's name on the PATH; none when empty
        bool display;      // DISPLAY set (the application itself stays offscreen)
        DocumentOpening opening;
    } cases[] = {
        {"a browser of its list fails, no display", "www-browser", false, DocumentOpening::ProgramFailed},
        {"a browser of its list fails, a display", "www-browser", true, DocumentOpening::ProgramFailed},
        {"a graphical browser of its list fails, a display", "x-www-browser", true, DocumentOpening::ProgramFailed},
        {"a graphical browser without a display is not tried", "x-www-browser", false, DocumentOpening::NoProgram},
        {"none of its list is found", "", true, DocumentOpening::NoProgram},
        {"none of its list is found, no display", "", false, DocumentOpening::NoProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::FailingBrowser browser(4, 200);
        const testing_support::MachineOpenerAlone alone(*c.name ? browser.program() : QByteArray(),
                                                        QString::fromLatin1(c.name));
        ASSERT_TRUE(alone.Ready()) << "the machine's xdg-open, sed and grep";
        const testing_support::DesktopChoices noneNamed;
        if (c.display)
            qputenv("DISPLAY", ":99");
        else
            qunsetenv("DISPLAY");
        std::optional<DocumentOpening> answer;
        platform::Processes().OpenDocument(page, [&answer](DocumentOpening opening) { answer = opening; });
        ASSERT_TRUE(RunEventsUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.opening);
        // The opener ran the browser exactly where it is said to have failed.
        EXPECT_EQ(!browser.Asked().isEmpty(), c.opening == DocumentOpening::ProgramFailed);
        if (!browser.Asked().isEmpty()) {
            EXPECT_TRUE(browser.Asked().front().contains(page)) << browser.Asked().front().toStdString();
        }
    }
}
