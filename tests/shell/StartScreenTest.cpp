/*
 * Drives the start screen as a user would: StartProgram brings the program up in the sandbox, and
 * the tests then click bar items and buttons. File dialogs take their answers from
 * dialogs.fileAnswers, while messages and launched processes are collected in dialogs and
 * processes. Results are read from those records, the state globals and the visibility of the
 * forms. Tests that need recent projects write temp/projects.txt before StartProgram, and the item
 * keys follow from the order of its lines.
 */
#include "graph/frmGraph.h"
#include "import/SourceCommands.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/frmAbout.h"
#include "shell/frmOptions.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"
#include "support/TemplateText.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace shell;

class StartScreenTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        // The real skin pictures, as the program folder carries them.
        const QString images = QStringLiteral(ZV_SOURCE_DIR "/resources/Icons/img/images");
        // QFile::copy neither creates folders nor overwrites, so the target folder has to exist
        // before the loop runs.
        QDir().mkpath(ProgramFile("Icons/img/images"));
        // entryList returns bare file names, so the folder is put in front again for both source
        // and target.
        for (const QString& f : QDir(images).entryList({"*.jpg"}))
            QFile::copy(images + "/" + f, ProgramFile("Icons/img/images/" + f));
    }
    // Passing false fetches the form without showing it, so the isVisible checks see what the
    // program did and not an effect of this call.
    frmOptionsNew& start() { return platform::Load<frmOptionsNew>(false); }
    // Bars and items are counted from 1, which is why the loops below run from 1 up to and
    // including Count().
    platform::ExplorerBar* recentBar() { return start().vbeExist->Bars().Item(1); }
};

TEST_F(StartScreenTest, RecentBarListsNewestFirstThenBrowseMore) {
    // The file is oldest first with one blank line in it. Only the first colon separates name from
    // path, so Q2 keeps the colon of its drive letter.
    WriteFile(ProgramFile("temp/projects.txt"),
              "Sales:/p/Sales.ztv\r\n\r\nBudget:/p/Budget.ztv\r\nQ1:/p/Q1.ztv\r\nQ2:C:\\x\\Q2.ztv\r\nSales2:/p/Sales2.ztv\r\n");
    StartProgram(QString());
    platform::ExplorerBar* bar = recentBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Title(), QStringLiteral("Existing Projects"));
    QStringList items;
    for (int i = 1; i <= bar->Items().Count(); ++i) {
        auto* item = bar->Items().Item(i);
        items << item->Key() + "|" + item->Text() + "|" + item->ToolTipText();
    }
    // A key is the name followed by the entry's position in the file, blank lines not counted:
    // Budget stands on the third line but gets Budget2, and Sales2 as fifth entry gets Sales25.
    EXPECT_EQ(items, (QStringList{"Sales25|Sales2|/p/Sales2.ztv", "Q24|Q2|C:\\x\\Q2.ztv", "Q13|Q1|/p/Q1.ztv",
                                  "Budget2|Budget|/p/Budget.ztv", "Sales1|Sales|/p/Sales.ztv",
                                  "L-0001|Browse More.....|Click to browse more Projects"}));
    EXPECT_TRUE(state::gStepStart);
    // In the middle of the screen, with the corners cut round.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centres are whole pixels, so an even and an odd size can differ by one when halved; a
    // difference of 1 still counts as centred.
    EXPECT_LE(std::abs(start().geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(start().geometry().center().y() - screen.center().y()), 1);
    EXPECT_FALSE(start().mask().contains(QPoint(1, 1)));
    // Needed beside the corner check: a form without a mask returns an empty region, which would
    // pass that check but fails this one.
    EXPECT_TRUE(start().mask().contains(start().rect().center()));
    testing_support::SaveScreenshot(start(), "start-screen");
}

// One name is the beginning of the other, so a lookup by prefix could pick the wrong project; the
// differing XTitle values show which file was read.
TEST_F(StartScreenTest, ClickingAnEntryOpensExactlyThatProject) {
    const auto project = [this](const char* name, const char* title) {
        return WriteFile(QString::fromLatin1(name) + ".ztv",
                         testing_support::TemplateText(testing_support::PlottedLines("Year", {}, 1) +
                                                       QStringList{QStringLiteral("XTitle:") + title}));
    };
    const QString sales = project("Sales", "Sales");
    const QString sales2 = project("Sales2", "Sales2");
    WriteFile(ProgramFile("temp/projects.txt"), ("Sales:" + sales + "\r\nSales2:" + sales2 + "\r\n").toUtf8());
    StartProgram(QString());
    // Keys of an earlier open must not leak into this project.
    state::AppendSetting("Leftover", "x");
    // Sales is the first entry, so its key is Sales1; Sales2 in second place would have Sales22.
    start().vbeExist->ItemClick(*recentBar()->Items().Item(QStringLiteral("Sales1")));
    EXPECT_EQ(state::GetTemplateValue("XTitle"), QStringLiteral("Sales"));
    EXPECT_FALSE(state::Store().lstRef.contains("Leftover"));
    EXPECT_FALSE(start().isVisible());
    // The project was replayed into the designer.
    EXPECT_TRUE(platform::Load<graph::frmGraph>(false).isVisible());
}

TEST_F(StartScreenTest, UnreadableOrDatalessProjectsLeaveTheStartScreenUsable) {
    // This file can be read but names a database that does not exist, while Gone.ztv below does
    // not exist itself. The two clicks therefore fail at different stages, each with its own
    // message.
    const QString noData = WriteFile("NoData.ztv", "Filename:/nowhere/x.mdb\r\n");
    WriteFile(ProgramFile("temp/projects.txt"), ("Gone:/p/Gone.ztv\r\nNoData:" + noData + "\r\n").toUtf8());
    StartProgram(QString());
    start().vbeExist->ItemClick(*recentBar()->Items().Item(QStringLiteral("Gone1")));
    start().vbeExist->ItemClick(*recentBar()->Items().Item(QStringLiteral("NoData2")));
    // Each log entry is the message text and the box title joined by " / ", in the order of the
    // clicks.
    EXPECT_EQ(dialogs.MessageLog(), (QStringList{"Error occured in opening File /p/Gone.ztv / Import Error",
                                                 "Database File Not Found / Import Error"}));
    EXPECT_TRUE(start().isVisible());
}

TEST_F(StartScreenTest, BrowseMoreAndTopButtons) {
    StartProgram(QString());
    // No recent projects yet: the bar holds Browse More alone.
    ASSERT_EQ(recentBar()->Items().Count(), 1);
    EXPECT_EQ(recentBar()->Items().Item(1)->Key(), QStringLiteral("L-0001"));
    dialogs.fileAnswers.push_back(QStringLiteral("/p/other.ztv"));
    start().vbeExist->ItemClick(*recentBar()->Items().Item(QStringLiteral("L-0001")));
    // The chosen file is handed to a newly started process; it is not loaded into this one.
    EXPECT_EQ(processes.started, QStringList{"/p/other.ztv"});
    start().imgWeb->Pressed();
    start().imgOnLineTut->Pressed();
    EXPECT_EQ(processes.opened.size(), 2);
    EXPECT_EQ(processes.opened[0], processes.opened[1]);  // both open the same page
    start().imgAbout->Pressed();
    frmAbout& about = platform::Load<frmAbout>();
    EXPECT_TRUE(about.isVisible());
    // Four parts mean three CRLF breaks in the label; the next check looks at the second part,
    // index 1, which has to keep its leading space.
    EXPECT_EQ(about.Label1->text().split("\r\n").size(), 4);
    EXPECT_TRUE(about.Label1->text().split("\r\n")[1].startsWith(' '));
    EXPECT_EQ(about.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    testing_support::SaveScreenshot(about, "about");
}

TEST_F(StartScreenTest, OlderTwinLoadsHiddenWithItsLinksBar) {
    WriteFile(ProgramFile("temp/projects.txt"), "Sales:/p/Sales.ztv\r\n");
    StartProgram(QString());
    auto& older = platform::Load<frmOptions>(false);
    EXPECT_FALSE(older.isVisible());
    // The recent projects are bar 1 here as well, with the same key rule; the links bar is fetched
    // by its key, Others.
    ASSERT_EQ(older.vbeExist->Bars().Count(), 2);
    EXPECT_EQ(older.vbeExist->Bars().Item(1)->Items().Item(1)->Key(), QStringLiteral("Sales1"));
    platform::ExplorerBar* others = older.vbeExist->Bars().Item(QStringLiteral("Others"));
    ASSERT_NE(others, nullptr);
    QStringList links;
    for (int i = 1; i <= others->Items().Count(); ++i) links << others->Items().Item(i)->Key();
    EXPECT_EQ(links, (QStringList{"L-0002", "L-0003", "L-0004"}));
    older.vbeExist->ItemClick(*others->Items().Item(QStringLiteral("L-0004")));
    EXPECT_EQ(processes.opened.size(), 1);  // the product page
    EXPECT_FALSE(older.isVisible());
}

// After a CSV or a Manual import has closed the start screen, Help > Content
// loads it again (the guide's window belongs to it): the import's step and
// source stay, and the start screen stays hidden.
TEST_F(StartScreenTest, HelpContentAfterAnImportLeavesItsStep) {
    // Both imports run through the same steps, and each flag is compared with `manual` or its
    // opposite, so a step or source left over from the other kind of import fails the test.
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "Manual" : "CSV");
        StartProgram(QString());
        platform::CommonDialog dialog;
        if (manual) {
            import::ManualCommand();
        } else {
            // Only the CSV command asks for a file, so only this branch queues an answer.
            dialogs.fileAnswers.push_back(WriteFile(QStringLiteral("sales.csv"), "Year,Sales\r\n2001,5\r\n"));
            import::CsvCommand(dialog);
        }
        // The case depends on this: were the start screen still loaded, the Help command would not
        // have to load it again and the flags would not be put to the test.
        ASSERT_FALSE(platform::IsLoaded<frmOptionsNew>());
        platform::Load<MDImain>(false).Item(QStringLiteral("mnuHelpContent"))->trigger();
        EXPECT_EQ(processes.opened.size(), 1);
        // Emptied so that the second pass can again expect exactly one opened page.
        processes.opened.clear();
        EXPECT_EQ(state::gStepManual, manual);
        EXPECT_EQ(state::gStepDelimiter, !manual);
        EXPECT_FALSE(state::gStepStart);
        EXPECT_EQ(state::gSrcManual, manual);
        EXPECT_EQ(state::gSrcCsv, !manual);
        EXPECT_FALSE(platform::Load<frmOptionsNew>(false).isVisible());
        // Drops the forms of this pass, so the next StartProgram does not meet windows left from
        // the CSV import.
        platform::FormRegistry::Instance().DiscardAll();
    }
}
