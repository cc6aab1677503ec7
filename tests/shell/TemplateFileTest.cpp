#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/ShellGlobals.h"
#include "shell/TemplateFile.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "support/ProgramSandbox.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace shell;

class TemplateFileTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        state::ClearSharedState();
        gTemplateLoaded = false;
    }
    QString listPath() const { return ProgramFile("temp/projects.txt"); }
    QStringList listLines() const { return QString::fromUtf8(ReadFile(listPath())).split("\r\n", Qt::SkipEmptyParts); }
};

TEST_F(TemplateFileTest, RoundTripKeepsOrderDuplicatesAndCrLf) {
    state::AppendSetting("Filename", "C:\\data\\sales.mdb");
    state::AppendSetting("SQL", "select *\r\nfrom t");  // a query typed over two lines
    state::AppendSetting("Legend", "True");
    state::AppendSetting("Legend", "False");
    const QString path = root.filePath("my project.ztv");
    dialogs.fileAnswers.push_back(path);

    ASSERT_TRUE(SaveTemplateAs());
    EXPECT_EQ(ReadFile(path),
              QByteArray("Filename:C:\\data\\sales.mdb\r\nSQL:\\select *\\r\\nfrom t\r\nLegend:True\r\nLegend:False\r\n"));
    EXPECT_TRUE(state::gProjectSaved);
    EXPECT_FALSE(platform::Load<MDImain>(false).mnuFileSave->isEnabled());
    EXPECT_EQ(dialogs.files.back().title, QStringLiteral("Save Template As"));
    EXPECT_TRUE(dialogs.files.back().overwritePrompt);

    state::ClearSettings();
    ASSERT_EQ(ReadTemplateFile(path), platform::FileStatus::Ok);
    EXPECT_TRUE(gTemplateLoaded);
    EXPECT_EQ(state::Store().lstImport.size(), 4);
    EXPECT_EQ(state::GetTemplateValue("Legend"), QStringLiteral("False"));
    EXPECT_EQ(state::GetTemplateValue("Filename"), QStringLiteral("C:\\data\\sales.mdb"));
    EXPECT_EQ(state::GetTemplateValue("SQL"), QStringLiteral("select *\r\nfrom t"));
    EXPECT_EQ(TemplateLines(), QString::fromUtf8(ReadFile(path)).split("\r\n", Qt::SkipEmptyParts));
}

// A name typed without an extension is saved as a template the open dialog
// (*.ztv) lists, and listed as such among the recent projects; a name with
// an extension of its own keeps it.
TEST_F(TemplateFileTest, ANameWithoutExtensionIsSavedAsATemplate) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"proj", "proj.ztv"}, {"sales.v2", "sales.v2"}, {"old.ztv", "old.ztv"}};
    for (const auto& c : cases) {
        state::AppendSetting("Legend", "True");
        dialogs.fileAnswers.push_back(root.filePath(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(SaveTemplateAs()) << c.typed;
        EXPECT_EQ(dialogs.files.back().defaultSuffix, QStringLiteral("ztv"));
        EXPECT_TRUE(QFile::exists(root.filePath(QString::fromLatin1(c.written)))) << c.typed;
        EXPECT_EQ(listLines().last(), FileBaseName(c.written) + ":" + root.filePath(QString::fromLatin1(c.written)));
    }
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("proj"))));
}

TEST_F(TemplateFileTest, ReadsAWindows1252TemplateAndKeepsLinesWithoutColon) {
    const QString path = WriteFile("old.ztv", "XTitle:Ums\xE4tze\r\nstray line\r\nYTitle:\x80\r\n");
    ASSERT_EQ(ReadTemplateFile(path), platform::FileStatus::Ok);
    EXPECT_EQ(state::GetTemplateValue("XTitle"), QStringLiteral("Ums\u00e4tze"));
    EXPECT_EQ(state::GetTemplateValue("YTitle"), QStringLiteral("\u20ac"));
    EXPECT_EQ(state::Store().lstImport.size(), 3);
    EXPECT_EQ(state::Store().PairCount(), 2);
}

TEST_F(TemplateFileTest, EachLineIsReadInItsOwnEncoding) {
    // One stray Windows-1252 byte garbles only its own line.
    const QString path = WriteFile("mixed.ztv", "XTitle:M\xC3\xBCnchen\r\nYTitle:Ums\xE4tze\r\nZTitle:\xE2\x82\xAC\r\n");
    ASSERT_EQ(ReadTemplateFile(path), platform::FileStatus::Ok);
    EXPECT_EQ(state::GetTemplateValue("XTitle"), QStringLiteral("M\u00fcnchen"));
    EXPECT_EQ(state::GetTemplateValue("YTitle"), QStringLiteral("Ums\u00e4tze"));
    EXPECT_EQ(state::GetTemplateValue("ZTitle"), QStringLiteral("\u20ac"));
}

TEST_F(TemplateFileTest, AQueryReadsBackAsItWasTyped) {
    // Each pair stays one line; the query comes back byte for byte, line
    // breaks in its quoted texts and comments in its dollar quotes included.
    const QString queries[] = {
        "select position(chr(10) in 'North\nEast')",
        "select $$a -- b$$ as x\n, 2",
        "select a -- the name\r\nfrom t -- every row\rwhere b = '\\' -- \\n",
        "\\n stands first",
        "select 'C:\\new' from t",
    };
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        state::ClearSettings();
        state::AppendSetting("SQL", query);
        state::AppendSetting("XTitle", "two\nlines");
        const QStringList lines = TemplateLines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_FALSE(lines[0].contains('\n') || lines[0].contains('\r'));
        EXPECT_EQ(lines[1], QStringLiteral("XTitle:two lines"));
        const QString path = root.filePath("query.ztv");
        ASSERT_TRUE(WriteTemplateFile(path));
        state::ClearSettings();
        ASSERT_EQ(ReadTemplateFile(path), platform::FileStatus::Ok);
        EXPECT_EQ(state::GetTemplateValue("SQL"), query);
        EXPECT_EQ(state::Store().lstVars.front(), query);
        EXPECT_EQ(TemplateLines(), lines);  // saved again, the same lines
    }
    // A one-line query is written as it stands.
    state::ClearSettings();
    state::AppendSetting("SQL", "select 'a\\b' from t");
    EXPECT_EQ(TemplateLines(), QStringList{"SQL:select 'a\\b' from t"});
}

// A project file may be as large as any the program saves: a 10 MB query,
// each of its characters one that is written as two, saves and opens again.
// A project that would be larger is not saved (the old file stays), and a
// file larger than that is refused before a byte of it is read (sparse
// files: no disk is used).
TEST_F(TemplateFileTest, ProjectFilesHaveASizeLimitOnBothWays) {
    const QString query = QStringLiteral("select '") + QString(5 << 20, u'\\') + QString(5 << 20, u'\n') + u'\'';
    state::AppendSetting("SQL", query);
    state::AppendSetting("Legend", "True");
    const QString saved = root.filePath("large query.ztv");
    dialogs.fileAnswers.push_back(saved);
    ASSERT_TRUE(SaveTemplateAs());
    EXPECT_GT(QFileInfo(saved).size(), 20 << 20);
    state::ClearSettings();
    ASSERT_EQ(ReadTemplateFile(saved), platform::FileStatus::Ok);
    EXPECT_EQ(state::GetTemplateValue("SQL"), query);

    // One more title than fits: not saved, the file saved before kept.
    const QByteArray before = ReadFile(saved);
    state::AppendSetting("XTitle", QString(kProjectFileLimit - before.size(), u'x'));
    dialogs.fileAnswers.push_back(saved);
    EXPECT_FALSE(SaveTemplateAs());
    EXPECT_EQ(dialogs.MessageLog().back(),
              "The project cannot be saved as " + saved +
                  ": it would be larger than 64 MB, and project files of up to 64 MB can be opened. / Zentrova");
    EXPECT_FALSE(WriteTemplateFile(saved));
    EXPECT_EQ(ReadFile(saved), before);

    for (const qint64 size : {kProjectFileLimit + 1, qint64{10} << 30}) {
        SCOPED_TRACE(size);
        const QString path = root.filePath("huge.ztv");
        QFile huge(path);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(size));
        huge.close();
        state::ClearSettings();
        gTemplateLoaded = false;
        EXPECT_EQ(ReadTemplateFile(path), platform::FileStatus::TooLarge);
        EXPECT_FALSE(gTemplateLoaded);
        EXPECT_TRUE(state::Store().lstImport.isEmpty());
    }
}

TEST_F(TemplateFileTest, OlderTemplatesQueriesReadAsBefore) {
    const QString path = WriteFile("old.ztv", "SQL:select a /* the name */ from t where b = '\\n'\r\n");
    ASSERT_EQ(ReadTemplateFile(path), platform::FileStatus::Ok);
    EXPECT_EQ(state::GetTemplateValue("SQL"), QStringLiteral("select a /* the name */ from t where b = '\\n'"));
}

TEST_F(TemplateFileTest, TemplatesHoldingAPasswordAreForTheirOwnerAlone) {
    const auto mode = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 0777;
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QString path = root.filePath("project.ztv");

    state::AppendSetting("Legend", "True");
    ASSERT_TRUE(WriteTemplateFile(path));
    EXPECT_EQ(mode(path), 0666 & ~mask);  // no password: as the user's files are

    for (const char* key : {"Password", "OraPass", "SQLPass"}) {
        SCOPED_TRACE(key);
        state::ClearSettings();
        state::AppendSetting(key, "secret");
        ::chmod(QFile::encodeName(path).constData(), 0644);
        ASSERT_TRUE(WriteTemplateFile(path));
        EXPECT_EQ(mode(path), 0600u);
    }
    // An existing file's stricter mode stays.
    ::chmod(QFile::encodeName(path).constData(), 0400);
    ASSERT_TRUE(WriteTemplateFile(path));
    EXPECT_EQ(mode(path), 0400u);
    EXPECT_TRUE(ReadFile(path).contains("SQLPass:secret"));
}

TEST_F(TemplateFileTest, CancelledOrFailedSaveIsNotASave) {
    state::AppendSetting("Legend", "True");
    EXPECT_FALSE(SaveTemplateAs());  // unscripted dialog: cancelled
    EXPECT_FALSE(state::gProjectSaved);

    // A folder that is not there: the write fails, the user is told, and
    // the project does not count as saved.
    const QString target = root.filePath("missing/keep.ztv");
    dialogs.fileAnswers.push_back(target);
    EXPECT_FALSE(SaveTemplateAs());
    EXPECT_FALSE(state::gProjectSaved);
    EXPECT_EQ(dialogs.MessageLog().back(), "Error occured in opening File " + target + " / Zentrova");
}

TEST_F(TemplateFileTest, RecentListKeepsFiveNewestAndNoDuplicateNames) {
    for (int before : {0, 4, 5, 6}) {
        QStringList lines;
        for (int i = 1; i <= before; ++i) lines << QStringLiteral("p%1:/x/p%1.ztv").arg(i);
        WriteFile(listPath(), lines.isEmpty() ? QByteArray() : (lines.join("\r\n") + "\r\n").toUtf8());
        ASSERT_TRUE(AddRecentProject(listPath(), "/y/new.ztv"));
        const QStringList after = listLines();
        EXPECT_EQ(after.size(), std::min(before + 1, 5)) << before;
        EXPECT_EQ(after.back(), QStringLiteral("new:/y/new.ztv"));
        if (before >= 5) {
            EXPECT_EQ(after.front(), QStringLiteral("p%1:/x/p%1.ztv").arg(before - 3));
        }
    }
    EXPECT_TRUE(RecentContains("/other/folder/new.ztv", listPath()));
    EXPECT_FALSE(RecentContains("/y/newer.ztv", listPath()));
}

// A recent list far larger than any the program writes (here 8 GB, all but
// its first line a hole in the file) is taken for an empty list without
// being read into memory, and the next project saved replaces it.
TEST_F(TemplateFileTest, AHugeRecentListIsNotReadAndTheNextSaveReplacesIt) {
    WriteFile(listPath(), "old:/x/old.ztv\r\n");
    {
        QFile list(listPath());
        ASSERT_TRUE(list.resize(qint64{8} << 30));
    }
    const platform::TextReadResult read = ReadRecentProjects(listPath());
    EXPECT_EQ(read.status, platform::FileStatus::TooLarge);
    EXPECT_TRUE(read.lines.isEmpty());
    EXPECT_FALSE(RecentContains("/x/old.ztv", listPath()));
    ASSERT_TRUE(AddRecentProject(listPath(), "/y/new.ztv"));
    EXPECT_EQ(listLines(), QStringList{"new:/y/new.ztv"});
}

TEST_F(TemplateFileTest, SavingTheSameProjectTwiceListsItOnce) {
    WriteFile(listPath(), QByteArray());
    for (const char* path : {"a/sales.ztv", "a/sales.ztv", "b/sales.ztv"}) {
        dialogs.fileAnswers.push_back(root.filePath(path));
        QDir().mkpath(root.filePath(QString(path).section('/', 0, 0)));
        ASSERT_TRUE(SaveTemplateAs());
    }
    EXPECT_EQ(listLines(), QStringList{"sales:" + root.filePath("a/sales.ztv")});
}

TEST(FileBaseName, RemovesOnlyAThreeLetterExtension) {
    EXPECT_EQ(FileBaseName("C:\\work\\sales.ztv"), QStringLiteral("sales"));
    EXPECT_EQ(FileBaseName("/home/u/my project.ztv"), QStringLiteral("my project"));
    EXPECT_EQ(FileBaseName("name:/x/report.ztv"), QStringLiteral("report"));
    EXPECT_EQ(FileBaseName("/x/sales"), QStringLiteral("sales"));
    EXPECT_EQ(FileBaseName("/x/a.b"), QStringLiteral("a.b"));
}

TEST_F(TemplateFileTest, OpenDialogStartsANewProcessWithThePathUnquoted) {
    platform::CommonDialog dialog;
    dialogs.fileAnswers.push_back(QStringLiteral("/home/u/my project.ztv"));
    OpenProjectDialog(dialog);
    OpenProjectDialog(dialog);  // cancelled: nothing
    EXPECT_EQ(processes.started, QStringList{"/home/u/my project.ztv"});
    EXPECT_EQ(dialogs.files.front().title, QStringLiteral("Open File"));
    EXPECT_EQ(dialogs.files.front().filter, QStringLiteral("Zentrova Project|*.ztv"));
}
