#pragma once
#include <QString>
#include <functional>
#include <memory>

// Work that the window thread must wait for (a query, a file read in a
// child process) runs on a thread of its own, so that the windows go on
// painting and the please-wait window's Cancel button can stop it. While
// it runs, the please-wait window is modal: the window system's input
// reaches it alone, and no other command can start half-way through an
// import.
namespace platform {

// What the user sees while work runs: the program's please-wait window
// with its Cancel button, modal while the work runs; the shell installs it
// (by default nothing is shown).
class WaitWindow {
public:
    virtual ~WaitWindow() = default;
    // The work has begun: the please-wait window up, with Cancel.
    virtual void WorkBegun() = 0;
    // The work has ended: the window as it was before WorkBegun.
    virtual void WorkEnded() = 0;
};

WaitWindow& CurrentWaitWindow();
// Installs a wait window (not owned); nullptr restores the default.
void SetWaitWindow(WaitWindow* window);

// Runs the work on a thread of its own and returns when it has ended,
// throwing what it threw (out of memory as VbError kErrOutOfMemory). The
// window thread's events run meanwhile. Called from the work itself, or
// without a Qt application, it simply runs the work.
void WaitFor(const std::function<void()>& work);

// As WaitFor, for work that a silent server may hold for good: when the
// user has cancelled and the work has not ended within kAbandonAfterMs,
// the wait ends and false is returned. The work goes on to its end on its
// own thread, and nothing it gives afterwards is used; so it must own all
// it touches (captured by value or shared). True when the work ended
// (what it threw is thrown).
inline constexpr int kAbandonAfterMs = 500;
[[nodiscard]] bool WaitForOrAbandon(std::function<void()> work);
// Pieces of abandoned work still running.
int AbandonedWorkRunning();

// One wait as the user sees it, across several pieces of work (WaitFor)
// and the window thread's steps between them: a project's data read, its
// chart filled, the designer laid out. The wait window comes up with the
// first piece and stays, modal with its Cancel, until the span ends, so no
// moment between two pieces shows it without Cancel, and no input given
// then reaches another window. A Cancel given between two pieces is kept:
// WaitCancelled() tells it on the window thread, and the next piece starts
// cancelled. Made on the window thread outside any wait; anywhere else
// (nested in another span or in a piece) it does nothing.
class WaitSpan {
public:
    WaitSpan();
    ~WaitSpan();  // the wait window goes, as at the end of a lone WaitFor
    WaitSpan(const WaitSpan&) = delete;
    WaitSpan& operator=(const WaitSpan&) = delete;

    // Whether the user has cancelled the span. The input the window system
    // holds for the program is taken first, while the wait window still
    // keeps it from the others: a press made while the window thread was
    // busy counts as it would have then.
    bool Cancelled();

    struct State;  // what the window thread knows of the span it is in

private:
    std::unique_ptr<State> state_;
};

// Runs `step` on the window thread and returns when it has run: directly
// when called there (or without a Qt application), else between two of
// the window thread's events while the calling work waits. (A child
// process is forked there: no other thread then holds a lock the child
// would need.)
void OnWindowThread(const std::function<void()>& step);

// The Cancel button: the running work is asked to stop, at once through
// its cancel hook when it has one, else at its next look at
// WaitCancelled(); within a span (WaitSpan) the span is cancelled too.
// Nothing when no work runs and no span has its wait window up.
void CancelWaitedWork();
// Whether the work running now has been asked to stop (read by the work).
bool WaitCancelled();

struct WaitedWork;

// What stops the work at once (a statement cancelled on its server, a
// query interrupted), registered by the work for as long as it lives. The
// stop may be called more than once, from the window thread, and once from
// the work's own thread as the hook is made when the work was cancelled
// before (a span cancelled between two pieces).
class CancelHook {
public:
    explicit CancelHook(std::function<void()> stop);
    ~CancelHook();
    CancelHook(const CancelHook&) = delete;
    CancelHook& operator=(const CancelHook&) = delete;

private:
    std::shared_ptr<WaitedWork> work_;  // the work the hook stops
};

}  // namespace platform
