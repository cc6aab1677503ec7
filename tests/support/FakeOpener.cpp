/*
 * Decides which programs a document opener finds, by filling temporary folders with scripts or
 * links and changing this process's PATH and BROWSER, which child processes inherit. The objects
 * that change the environment keep the old values and put them back when destroyed, so nested ones
 * must end in reverse order. The scripts and the tests talk through files in those folders:
 * `asked` holds what a script was given, and `go` lets a waiting one end.
 */
#include "support/FakeOpener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace testing_support {

namespace {

// An executable script of the owner's.
void WriteScript(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a test script");
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

DesktopChoices::DesktopChoices(const QByteArray& browser, const QString& desktopDefault) : path_(qgetenv("PATH")) {
    // Stays without a value when BROWSER was not set, so that the destructor can tell unset from
    // set but empty.
    if (qEnvironmentVariableIsSet("BROWSER")) browser_ = qgetenv("BROWSER");
    WriteScript(folder_.filePath(QStringLiteral("xdg-mime")),
                QStringLiteral("#!/bin/sh\n"
                               "if [ \"$1\" = query ] && [ \"$2\" = default ]; then printf '%s\\n' '%1'; fi\n")
                    .arg(desktopDefault));
    // Put in front of the old PATH, not in its place: the scripts still need the system's tools.
    qputenv("PATH", QFile::encodeName(folder_.path()) + ":" + path_);
    if (browser.isEmpty())
        qunsetenv("BROWSER");
    else
        qputenv("BROWSER", browser);
}

DesktopChoices::~DesktopChoices() {
    qputenv("PATH", path_);
    if (browser_)
        qputenv("BROWSER", *browser_);
    else
        qunsetenv("BROWSER");
}

FailingBrowser::FailingBrowser(int exitCode, int delayMs) {
    // Appends a line for each run, so repeated calls can be counted. A delay of 1500 ms is written
    // as "sleep 1.5".
    WriteScript(folder_.filePath(QStringLiteral("browser")),
                QStringLiteral("#!/bin/sh\n"
                               "echo \"$1\" >> '%1'\n"
                               "sleep %2\n"
                               "exit %3\n")
                    .arg(folder_.filePath(QStringLiteral("asked")), QString::number(delayMs / 1000.0),
                         QString::number(exitCode)));
}

QByteArray FailingBrowser::program() const { return QFile::encodeName(folder_.filePath(QStringLiteral("browser"))); }

QStringList FailingBrowser::Asked() const {
    QFile asked(folder_.filePath(QStringLiteral("asked")));
    // No file yet means that the script has not run.
    if (!asked.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(asked.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

FakeOpener::FakeOpener(int exitCode, bool waitsForAnswer) : path_(qgetenv("PATH")) {
    const QString go = folder_.filePath(QStringLiteral("go"));
    // With "false &&" in front, the loop's condition fails at once and the script does not wait.
    // Otherwise it looks for `go` up to 400 times, 0.05 s apart, which makes the 20 s.
    WriteScript(folder_.filePath(QStringLiteral("xdg-open")),
                QStringLiteral("#!/bin/sh\n"
                               "echo \"$1\" > '%1'\n"
                               "i=0\n"
                               "while %2 [ ! -e '%3' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                               "exit %4\n")
                    .arg(asked(), waitsForAnswer ? QString() : QStringLiteral("false &&"), go,
                         QString::number(exitCode)));
    qputenv("PATH", QFile::encodeName(folder_.path()) + ":" + path_);
}

FakeOpener::~FakeOpener() {
    Answer();
    // Puts back the PATH as noneNamed_ left it; noneNamed_ is destroyed after this and restores
    // the one before.
    qputenv("PATH", path_);
}

bool FakeOpener::Started() const { return QFile::exists(asked()); }

void FakeOpener::Answer() {
    // Only the file's existence counts, so opening it for writing is enough, and answering twice
    // does no harm.
    QFile go(folder_.filePath(QStringLiteral("go")));
    go.open(QIODevice::WriteOnly);
}

MachineOpenerAlone::MachineOpenerAlone(const QByteArray& browser, const QString& name) : path_(qgetenv("PATH")) {
    // The tools are looked up while the old PATH still holds. Once one is missing or cannot be
    // linked, ready_ stays false and no more links are made.
    for (const char* tool : {"xdg-open", "sed", "grep", "egrep"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        ready_ = ready_ && !found.isEmpty() && QFile::link(found, folder_.filePath(QString::fromLatin1(tool)));
    }
    if (!browser.isEmpty())
        ready_ = ready_ && QFile::link(QFile::decodeName(browser), folder_.filePath(name));
    // Replaces the whole PATH, so nothing outside the folder is found by name.
    qputenv("PATH", QFile::encodeName(folder_.path()));
}

MachineOpenerAlone::~MachineOpenerAlone() { qputenv("PATH", path_); }

NoOpener::NoOpener() : path_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder_.path())); }

NoOpener::~NoOpener() { qputenv("PATH", path_); }

bool RunEventsUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(20000);
    while (!done()) {
        // Looked at only after `done` has said no, so a condition met in the last round still
        // counts.
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace testing_support
