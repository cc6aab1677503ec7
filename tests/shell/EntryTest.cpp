#include "graph/frmGraph.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/ProgramEnd.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "support/ProgramSandbox.h"
#include "support/TemplateText.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace shell;

TEST(CommandLine, Unquoting) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\"/home/u/my project.ztv\"", "/home/u/my project.ztv"},
        {"/home/u/plain.ztv", "/home/u/plain.ztv"},
        {"/home/u/say \"hi\".ztv", "/home/u/say \"hi\".ztv"},  // quotes inside stay
        {"\"", ""},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnquoteCommandLine(c.in), QString(c.in[0] ? c.out : "")) << c.in;
}

class EntryTest : public testing_support::ProgramSandbox {};

TEST_F(EntryTest, NoArgumentShowsTheStartScreenAndKeepsTheMainWindowHidden) {
    StartProgram(QString());
    EXPECT_TRUE(platform::Load<frmOptionsNew>().isVisible());
    EXPECT_FALSE(platform::Load<MDImain>().isVisible());
    EXPECT_TRUE(state::gStepStart);
}

TEST_F(EntryTest, MissingDataFileEndsTheProgram) {
    const QString path = WriteFile("my project.ztv", "Filename:/nowhere/sales.mdb\r\nLegend:True\r\n");
    EXPECT_THROW(StartProgram("\"" + path + "\""), platform::ProgramEnded);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Database File Not Found / Import Error"});
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(EntryTest, DataFileThatIsNoRegularFileIsAMissingOne) {
    // A FIFO would block the start for ever: it is refused unopened.
    const QString fifo = root.filePath("sales.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& data : {fifo, root.path()}) {
        SCOPED_TRACE(data.toStdString());
        dialogs.messages.clear();
        const QString path = WriteFile("fifo.ztv", ("Filename:" + data + "\r\nProvider:CSV\r\nDelimiter:,\r\n").toUtf8());
        EXPECT_THROW(StartProgram(path), platform::ProgramEnded);
        EXPECT_EQ(dialogs.MessageLog(), QStringList{"Database File Not Found / Import Error"});
    }
}

TEST_F(EntryTest, UnreadableTemplateIsReportedAndEnds) {
    const QString path = root.filePath("gone.ztv");
    EXPECT_THROW(StartProgram(path), platform::ProgramEnded);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error occured in opening File " + path + " / Import Error"});
}

// A project file larger than any the program saves is refused, by name and
// with the limit, before it is read; the program then ends as for any
// project it cannot open. (A sparse file: no disk is used.)
TEST_F(EntryTest, OversizedTemplateIsRefusedUnread) {
    const QString path = root.filePath("huge project.ztv");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{10} << 30));
    huge.close();
    EXPECT_THROW(StartProgram("\"" + path + "\""), platform::ProgramEnded);
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{"The project file " + path +
                          " is larger than 64 MB: project files of up to 64 MB can be opened. / Import Error"});
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(EntryTest, TemplateWithoutDataFileIsApplied) {
    // No data source and no value column: the designer comes with an empty chart.
    const QString path =
        WriteFile("t.ztv", testing_support::TemplateText(testing_support::PlottedLines("Year", {}, 1)));
    StartProgram(path);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(state::GetTemplateValue("Item"), QStringLiteral("Year"));
    EXPECT_TRUE(platform::Load<graph::frmGraph>(false).isVisible());
}
