#include "support/ProgramSandbox.h"

#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/ProgramEnd.h"
#include "shell/Entry.h"
#include "shell/WindowStepHost.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "state/Theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

void ProgramSandbox::SetUp() {
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    dir.mkpath(QStringLiteral("program/temp"));
    dir.mkpath(QStringLiteral("program/db"));
    platform::SetProgramFolder(root.filePath(QStringLiteral("program")));
    platform::SetDialogService(&dialogs);
    platform::SetPrinterService(&printer);
    platform::SetProcessService(&processes);
    platform::SetClipboard(&clipboard);
    platform::SetEndHandler([] { throw platform::ProgramEnded{}; });
    state::SetStartThemeColors();  // as the main window's load sets them
    shell::InstallWindowStepHost();  // as the program's start installs it
}

void ProgramSandbox::TearDown() {
    // Windows go first, while the services and the program folder are still in place for whatever
    // their closing code calls.
    platform::FormRegistry::Instance().DiscardAll();
    // The program's own state outlives its windows: the next test starts
    // without this one's settings and table.
    state::Store().Clear();
    state::ClearImportedTable();
    // No event loop runs between tests, so deletions put off with deleteLater are carried out here
    // by hand, before the services go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SetEndHandler({});
    platform::SetClipboard(nullptr);
    platform::SetProcessService(nullptr);
    platform::SetPrinterService(nullptr);
    platform::SetDialogService(nullptr);
    platform::SetProgramFolder(QString());
}

// Settings, the imported table and files in the folder are kept, so a test can check what a second
// run finds.
void ProgramSandbox::Restart(const QString& commandLine) {
    platform::FormRegistry::Instance().DiscardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.messages.clear();
    shell::StartProgram(commandLine);
}

QString ProgramSandbox::ProgramFile(const QString& relative) const {
    return root.filePath(QStringLiteral("program/") + relative);
}

QString ProgramSandbox::WriteFile(const QString& path, const QByteArray& bytes) const {
    // QTemporaryDir::filePath refuses an absolute path and returns an empty string, hence the test
    // before it.
    const QString full = QFileInfo(path).isAbsolute() ? path : root.filePath(path);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return full;
}

QByteArray ProgramSandbox::ReadFile(const QString& path) const {
    QFile file(QFileInfo(path).isAbsolute() ? path : root.filePath(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void ProgramSandbox::CopySkins() const {
    const QDir source(QStringLiteral(ZV_SOURCE_DIR "/resources"));
    QDirIterator files(source.filePath(QStringLiteral("Icons")), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The path below resources is kept: resources/Icons/a/b.png lands in
        // program/Icons/a/b.png.
        const QString target = ProgramFile(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

QString TestData(const QString& name) { return QStringLiteral(ZV_TEST_DATA_DIR "/") + name; }

QString Fixture(const QString& relative) {
    const QString path = QStringLiteral(ZV_FIXTURES_DIR "/") + relative;
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace testing_support
