#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace testing_support {

// The programs the user has named to open documents, while it lives:
// BROWSER as given (unset when empty), and an xdg-mime of its own first on
// the PATH that answers `desktopDefault` (none when empty) as the desktop's
// default program for every type, and no type for any file. So neither
// the machine's own choices nor its browsers take part in a test.
class DesktopChoices {
public:
    explicit DesktopChoices(const QByteArray& browser = {}, const QString& desktopDefault = {});
    ~DesktopChoices();
    DesktopChoices(const DesktopChoices&) = delete;
    DesktopChoices& operator=(const DesktopChoices&) = delete;

private:
    QTemporaryDir folder_;
    QByteArray path_;
    std::optional<QByteArray> browser_;  // BROWSER before, when it was set
};

// A browser that fails: a script that writes what it was asked to open,
// and ends with `exitCode` after `delayMs`.
class FailingBrowser {
public:
    FailingBrowser(int exitCode, int delayMs);
    // The script's path, for BROWSER.
    QByteArray program() const;
    // What it was asked to open, each time it ran.
    QStringList Asked() const;

private:
    QTemporaryDir folder_;
};

// Puts an xdg-open of its own first on the PATH while it lives: a script
// that writes what it was asked to open, then (when told to wait) waits
// until Answer() is called, as a browser that takes its time to fail
// does, and ends with `exitCode`. A script never answered ends after 20 s.
// The user has named no program (DesktopChoices' defaults) meanwhile.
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
    DesktopChoices noneNamed_;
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
