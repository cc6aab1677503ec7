#include "support/FakeOpener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace testing_support {

FakeOpener::FakeOpener(int exitCode, bool waitsForAnswer) : path_(qgetenv("PATH")) {
    const QString script = folder_.filePath(QStringLiteral("xdg-open"));
    const QString go = folder_.filePath(QStringLiteral("go"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the fake opener");
    file.write(QStringLiteral("#!/bin/sh\n"
                              "echo \"$1\" > '%1'\n"
                              "i=0\n"
                              "while %2 [ ! -e '%3' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                              "exit %4\n")
                   .arg(asked(), waitsForAnswer ? QString() : QStringLiteral("false &&"), go,
                        QString::number(exitCode))
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder_.path()) + ":" + path_);
}

FakeOpener::~FakeOpener() {
    Answer();
    qputenv("PATH", path_);
}

bool FakeOpener::Started() const { return QFile::exists(asked()); }

void FakeOpener::Answer() {
    QFile go(folder_.filePath(QStringLiteral("go")));
    go.open(QIODevice::WriteOnly);
}

NoOpener::NoOpener() : path_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder_.path())); }

NoOpener::~NoOpener() { qputenv("PATH", path_); }

bool RunEventsUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace testing_support
