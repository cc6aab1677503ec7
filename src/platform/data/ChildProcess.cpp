#include "platform/data/ChildProcess.h"

#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"
#include "platform/runtime/WaitingWork.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ADDRESS_SANITIZER 1
#endif
#endif

namespace platform::data {
namespace {

constexpr qint64 kBaseTimeMs = 10000;
constexpr qint64 kTimePerMegabyteMs = 1000;
// How often a waiting read looks whether the user cancelled.
constexpr int kCancelLookMs = 50;

std::atomic<qint64> fixedTimeoutMs = 0;

qint64 timeAllowed(qint64 inputBytes) {
    const qint64 fixed = fixedTimeoutMs;
    if (fixed > 0) return fixed;
    return kBaseTimeMs + std::max<qint64>(inputBytes, 0) / (1 << 20) * kTimePerMegabyteMs;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// How the child's answer ended.
enum class Reading { Whole, Broken, TimeUp, Cancelled, OverBudget };

// Everything the child writes until it closes its end.
Reading ReadAll(int fd, qint64 timeMs, QByteArray& bytes) {
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = MemoryBudget();
    char buffer[65536];
    for (;;) {
        if (WaitCancelled()) return Reading::Cancelled;
        const qint64 left = timeMs - clock.elapsed();
        if (left <= 0) return Reading::TimeUp;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(std::min<qint64>(left, kCancelLookMs)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Reading::Broken;
        if (ready == 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Reading::Broken;
        if (n == 0) return Reading::Whole;
        if (bytes.size() + n > budget) return Reading::OverBudget;
        bytes.append(buffer, qsizetype(n));
    }
}

// Room a reader takes beside the answer it builds (its buffers, the
// library's tables).
constexpr qint64 kReaderRoom = qint64(256) << 20;

// The child's memory: what it inherits, the budget and the reader's room.
// The address sanitizer reserves far more address space than it uses, so
// its builds go without the limit.
void LimitChildMemory(qint64 budget) {
#ifndef ZV_ADDRESS_SANITIZER
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGE_SIZE)) + rlim_t(budget + kReaderRoom);
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
#else
    (void)budget;
#endif
}

[[noreturn]] void RunChild(int answer, const QByteArray& errorLog, qint64 budget,
                           const std::function<QByteArray()>& work) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    const int errors = errorLog.isEmpty() ? quiet : ::open(errorLog.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
    if (errors >= 0) ::dup2(errors, STDERR_FILENO);
    // A reader that crashes on a damaged file is what the child is for: it
    // simply dies (a sanitizer's handler would report the crash as a
    // finding), while the sanitizers' own checks still report.
    for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(crash, SIG_DFL);
    LimitChildMemory(budget);
    // An answer cut short is no answer: the exit status says so.
    ::_exit(WriteAll(answer, work()) ? 0 : 1);
}

}  // namespace

void SetChildProcessTimeout(qint64 milliseconds) { fixedTimeoutMs = std::max<qint64>(milliseconds, 0); }

std::optional<QByteArray> RunInChildProcess(const std::function<QByteArray()>& work, qint64 inputBytes) {
    if (WaitCancelled()) FailCancelled();
    const QByteArray errorLog = qgetenv("ZV_CHILD_ERROR_LOG");
    const qint64 budget = MemoryBudget();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    pid_t child = -1;
    OnWindowThread([&] {
        child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            RunChild(ends[1], errorLog, budget, work);
        }
    });
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return std::nullopt;
    }
    ::close(ends[1]);
    QByteArray answer;
    const Reading reading = ReadAll(ends[0], timeAllowed(inputBytes), answer);
    ::close(ends[0]);
    if (reading != Reading::Whole) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (reading == Reading::Cancelled) FailCancelled();
    if (reading == Reading::OverBudget) FailOverBudget();
    if (reading != Reading::Whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

}  // namespace platform::data
