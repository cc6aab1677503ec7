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

// While it lives, the PATH holds only the machine's own desktop opener
// (xdg-open), the tools it calls (sed, grep, egrep) and, when given, a
// browser (a FailingBrowser's program) under `name`; "www-browser" is on
// the opener's own list of browsers with a display and without one,
// "x-www-browser" only with one. So with BROWSER unset and no desktop
// default, the opener finds that browser on its list, or none: no browser
// of the machine's is found.
class MachineOpenerAlone {
public:
    explicit MachineOpenerAlone(const QByteArray& browser = {}, const QString& name = QStringLiteral("www-browser"));
    ~MachineOpenerAlone();
    MachineOpenerAlone(const MachineOpenerAlone&) = delete;
    MachineOpenerAlone& operator=(const MachineOpenerAlone&) = delete;

    // Whether the machine has a desktop opener (and the tools) to run.
    bool Ready() const { return ready_; }

private:
    QTemporaryDir folder_;
    QByteArray path_;
    bool ready_ = true;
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
