#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace testing_support {

// Puts an xdg-open of its own first on the PATH while it lives: a script
// that writes what it was asked to open, then (when told to wait) waits
// until Answer() is called, as a browser that takes its time to fail
// does, and ends with `exitCode`. A script never answered ends after 20 s.
class FakeOpener {
public:
    FakeOpener(int exitCode, bool waitsForAnswer = false);
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The file the script writes its argument to.
    QString asked() const { return folder_.filePath(QStringLiteral("asked")); }
    // Whether the script has started (written its argument).
    bool Started() const;
    // Lets a waiting script end.
    void Answer();

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

// While it lives, the PATH holds only an empty folder: no desktop opener
// (and no program it could start) is found.
class NoOpener {
public:
    NoOpener();
    ~NoOpener();
    NoOpener(const NoOpener&) = delete;
    NoOpener& operator=(const NoOpener&) = delete;

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

// Runs the window thread's events until `done` holds, for at most 20 s (a
// guard against a test that would hang, not a measure): whether it held.
bool RunEventsUntil(const std::function<bool()>& done);

}  // namespace testing_support
