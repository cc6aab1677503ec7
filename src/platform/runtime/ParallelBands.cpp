#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <pthread.h>
#include <sched.h>

namespace platform {

namespace {

constexpr int kMostBands = 64;
// Helpers kept beside the caller, one a processor the program may run on.
constexpr size_t kMostHelpers = 8;

// How many helpers to wake for work of `bands` bands: one for every
// other processor the program may run on, as long as there are bands.
unsigned HelpersToWake(size_t bands, unsigned kept) {
    if (bands < 2) return 0;
    return std::min<unsigned>({Processors() - 1, kept, static_cast<unsigned>(bands - 1)});
}

// One call of RunBands: its bands are taken one at a time by whoever comes
// first. It is shared with the helpers, which may only reach it after the
// caller has returned: they then find no band left and touch nothing else.
struct Job {
    Job(const std::vector<Band>& b, const std::function<void(const Band&)>& w, bool wakeOnEveryBand = false)
        : count(b.size()), bands(b.data()), work(&w), errors(b.size()), wakeOnEach(wakeOnEveryBand) {}

    // Works the next band not yet taken, if there is one; `who` is the
    // helper's number plus one, 0 for the caller. Keeps in `longest` the
    // longest band it worked.
    bool WorkOne(int who, std::chrono::steady_clock::duration& longest) {
        const size_t k = next.fetch_add(1);
        if (k >= count) return false;
        const auto start = std::chrono::steady_clock::now();
        startedAt[k].store(start.time_since_epoch().count());
        holder[k].store(who);
        try {
            (*work)(bands[k]);
        } catch (...) {
            errors[k] = std::current_exception();
        }
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        holder[k].store(kDone);
        if (done.fetch_add(1) + 1 == count || wakeOnEach) done.notify_all();
        return true;
    }
    // Works bands until none is left. Answers the longest band it worked.
    std::chrono::steady_clock::duration Help(int who) {
        std::chrono::steady_clock::duration longest{};
        while (WorkOne(who, longest)) {
        }
        return longest;
    }

    const size_t count;
    // The caller's: only read for a band taken, so before every band is done.
    const Band* const bands;
    const std::function<void(const Band&)>* const work;
    std::vector<std::exception_ptr> errors;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    // Who works each band: a helper's number plus one while it does, kDone
    // once it is done, 0 before or for the caller.
    static constexpr int kDone = -1;
    std::unique_ptr<std::atomic<int>[]> holder{new std::atomic<int>[count]{}};
    // When each band was taken (steady clock ticks).
    std::unique_ptr<std::atomic<std::chrono::steady_clock::rep>[]> startedAt{
        new std::atomic<std::chrono::steady_clock::rep>[count]{}};
    // The caller is woken at every band done, not only at the last.
    const bool wakeOnEach;
};

// Hands the bands done to `finished` on the caller's thread, in the bands'
// order: each band once it and every band before it are done. It stops at
// a band that failed, and at the first error of `finished` itself.
class InOrder {
public:
    InOrder(const Job& job, const std::function<void(const Band&)>& finished) : job_(job), finished_(finished) {}

    // The bands done since the last call, from the first not yet handed on.
    void Report() {
        while (!stopped_ && next_ < job_.count && job_.holder[next_].load() == Job::kDone) {
            if (job_.errors[next_]) {
                stopped_ = true;
                return;
            }
            try {
                finished_(job_.bands[next_]);
            } catch (...) {
                error_ = std::current_exception();
                stopped_ = true;
                return;
            }
            ++next_;
        }
    }
    // What `finished` threw; it comes before any later band's error.
    const std::exception_ptr& Error() const { return error_; }

private:
    const Job& job_;
    const std::function<void(const Band&)>& finished_;
    size_t next_ = 0;
    bool stopped_ = false;
    std::exception_ptr error_;
};

// Makes the calling thread's own pool of the allocator now (glibc gives
// each thread that allocates one of its own, made at its first
// allocation). Made at the first band instead, the pools of several
// helpers at once hold each other up in the address space's lock, with
// the caller's own fresh pages too: the first bands of a program took
// several times as long as the later ones. Only the pool is made: the
// memory it holds stays what the bands' own work asks for. Written through
// a volatile pointer, so that the compiler keeps the allocation.
void MakeTheAllocatorsPool() {
    auto* byte = static_cast<volatile char*>(std::malloc(1));
    if (!byte) return;
    *byte = 0;
    std::free(const_cast<char*>(byte));
}

// The kept helper threads, one for each processor the program may run on
// (up to a few). Started at the first call that has use for them and
// stopped when the program ends; each takes bands of the oldest job
// offered that has bands left. The bands' helpers are each kept to their
// own processor: woken together, they would otherwise be queued by the
// machine on the same few processors and put each other aside in the
// middle of their bands. The loose helpers, for work shared out in many
// small pieces while the machine has processors to spare, go where the
// machine puts them, so that one whose processor other work takes in the
// middle of the work can be moved to a free one.
class Helpers {
public:
    // The bands' helpers.
    static Helpers& Instance() {
        static Helpers helpers(true);
        return helpers;
    }
    // The loose helpers.
    static Helpers& Loose() {
        static Helpers helpers(false);
        return helpers;
    }

    // The helpers kept (made at the first call).
    unsigned Prepare() {
        std::call_once(started_, [this] { Start(); });
        return static_cast<unsigned>(helpers_.size());
    }
    // Offers the job to the helpers and wakes up to `wake` of them, not the
    // one kept to the caller's own processor (the caller works there). The
    // lock is let go first: a woken helper must not find it still held by
    // a caller the machine has put aside.
    void Offer(const std::shared_ptr<Job>& job, unsigned wake) {
        {
            std::lock_guard guard(lock_);
            jobs_.push_back(job);
        }
        const int here = sched_getcpu();
        const size_t count = helpers_.size();
        const size_t from = next_.fetch_add(wake) % count;
        for (size_t i = 0; i < count && wake > 0; ++i) {
            Helper& helper = *helpers_[(from + i) % count];
            if (helper.processor == here && count > wake) continue;
            helper.bell.fetch_add(1);
            helper.bell.notify_one();
            --wake;
        }
    }
    // Moves the helpers that have been working a band of the job for longer
    // than `patience`, which the machine has put aside on their busy
    // processors, to the caller's, which the caller is about to leave free
    // while it waits for them. Each goes back to its own processor once it
    // runs out of work.
    void Rescue(const Job& job, std::chrono::steady_clock::duration patience) {
        const int here = sched_getcpu();
        if (here < 0) return;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (size_t k = 0; k < job.count; ++k) {
            const int who = job.holder[k].load();
            if (who <= 0 || static_cast<size_t>(who) > helpers_.size()) continue;
            // A helper merely working a long band stays where it is.
            if (now - job.startedAt[k].load() < patience.count()) continue;
            Helper& helper = *helpers_[static_cast<size_t>(who - 1)];
            if (helper.processor == here) continue;
            helper.moved.store(true);
            KeepTo(helper.thread.native_handle(), here);
        }
    }
    // Takes the job back once it is done.
    void Withdraw(const std::shared_ptr<Job>& job) {
        std::lock_guard guard(lock_);
        std::erase(jobs_, job);
    }

    ~Helpers() {
        stop_ = true;
        for (const auto& helper : helpers_) {
            helper->bell.fetch_add(1);
            helper->bell.notify_one();
        }
        for (const auto& helper : helpers_) helper->thread.join();
    }

private:
    explicit Helpers(bool kept) : kept_(kept) {}

    struct Helper {
        int number = 0;
        int processor = -1;  // -1 for a loose helper
        // Moved to a caller's processor for a while (Rescue).
        std::atomic<bool> moved{false};
        std::atomic<unsigned> bell{0};
        std::thread thread;
    };

    void Start() {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (Processors() < 2 || sched_getaffinity(0, sizeof set, &set) != 0) return;
        programs_ = set;
        for (int cpu = 0; cpu < CPU_SETSIZE && helpers_.size() < kMostHelpers; ++cpu) {
            if (!CPU_ISSET(cpu, &set)) continue;
            auto helper = std::make_unique<Helper>();
            helper->processor = kept_ ? cpu : -1;
            helper->number = static_cast<int>(helpers_.size());
            try {
                helper->thread = std::thread([this, h = helper.get()] { Serve(*h); });
            } catch (const std::system_error&) {
                break;  // fewer helpers: the caller works on all the same
            }
            if (kept_) KeepTo(helper->thread.native_handle(), cpu);
            helpers_.push_back(std::move(helper));
        }
    }
    // The oldest job with bands left; jobs with none left are let go.
    std::shared_ptr<Job> Open() {
        std::lock_guard guard(lock_);
        std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) { return job->next.load() >= job->count; });
        return jobs_.empty() ? nullptr : jobs_.front();
    }
    void Serve(Helper& helper) {
        // The bands' helpers: they take the pictures' bands, whose work
        // allocates (an encoder's state, its output).
        if (kept_) MakeTheAllocatorsPool();
        for (;;) {
            const unsigned rung = helper.bell.load();
            if (stop_) return;
            while (const std::shared_ptr<Job> job = Open()) job->Help(helper.number + 1);
            if (helper.moved.exchange(false)) KeepTo(helper.thread.native_handle(), helper.processor);
            helper.bell.wait(rung);
        }
    }
    // Keeps the thread to the processor; a loose helper's (-1) goes back
    // to every processor the program may run on.
    void KeepTo(pthread_t thread, int processor) const {
        if (processor < 0) {
            pthread_setaffinity_np(thread, sizeof programs_, &programs_);
            return;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        pthread_setaffinity_np(thread, sizeof one, &one);
    }

    const bool kept_;
    cpu_set_t programs_{};  // the processors the program may run on
    std::once_flag started_;
    std::mutex lock_;
    std::vector<std::shared_ptr<Job>> jobs_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> next_{0};
    std::vector<std::unique_ptr<Helper>> helpers_;
};

}  // namespace

unsigned Processors() {
    static const unsigned processors = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
            return static_cast<unsigned>(CPU_COUNT(&set));
        return std::max(1u, std::thread::hardware_concurrency());
    }();
    return processors;
}

std::vector<Band> SplitIntoBands(int rows, int leastRows) {
    if (rows <= 0) return {};
    const int count = std::clamp(rows / std::max(1, leastRows), 1, kMostBands);
    std::vector<Band> bands;
    for (int k = 0; k < count; ++k)
        bands.push_back({static_cast<int>(int64_t{rows} * k / count), static_cast<int>(int64_t{rows} * (k + 1) / count) - 1});
    return bands;
}

namespace {

// Waits until every band of the job is done, handing each band on to
// `order` (when given) as it is done. The caller watches the helpers' last
// bands for a while before it sleeps: woken again on a busy machine, it
// would wait for a processor as long as the machine gives each program a
// turn (milliseconds), far longer than the bands it waits for. It watches
// only while bands go on being finished (and never for long): a helper on
// a band a few times as long as the caller's own longest took has been
// put aside by the machine in the middle of it, and is moved to the
// caller's processor, which the caller then leaves to it.
void WaitForTheRest(Helpers& helpers, Job& job, std::chrono::steady_clock::duration longest, bool rescue,
                    InOrder* order) {
    using Clock = std::chrono::steady_clock;
    const Clock::duration stalled = std::max<Clock::duration>(4 * longest, std::chrono::microseconds(300));
    const Clock::duration patience = std::min<Clock::duration>(stalled, std::chrono::milliseconds(2));
    size_t seen = job.done.load();
    auto since = Clock::now();
    for (int turn = 0; seen != job.count; ++turn) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        const size_t done = job.done.load();
        if (done != seen) {
            seen = done;
            if (order) order->Report();
            since = Clock::now();
        } else if (turn % 64 == 0 && Clock::now() - since > patience) {
            if (rescue) helpers.Rescue(job, stalled);
            break;
        }
    }
    for (size_t done; (done = job.done.load()) != job.count;) {
        if (order) order->Report();
        job.done.wait(done);
    }
    if (order) order->Report();
}

// Works what the helpers have not taken, waits for the rest, then throws
// the first error: what `order`'s `finished` threw, else the first band's.
// Work aside is one long piece: its helper is never taken for one put
// aside.
void Complete(Helpers& helpers, const std::shared_ptr<Job>& job, bool offered, bool rescue, InOrder* order = nullptr) {
    std::chrono::steady_clock::duration longest{};
    while (job->WorkOne(0, longest))
        if (order) order->Report();
    WaitForTheRest(helpers, *job, longest, offered && rescue && longest.count() > 0, order);
    if (offered) helpers.Withdraw(job);
    if (order && order->Error()) std::rethrow_exception(order->Error());
    for (const std::exception_ptr& error : job->errors)
        if (error) std::rethrow_exception(error);
}

// The bands shared out, each handed on to `finished` (when given) in order.
void runBands(Helpers& helpers, const std::vector<Band>& bands, const std::function<void(const Band& band)>& work,
              const std::function<void(const Band& band)>* finished, unsigned mostHelpers) {
    if (bands.empty()) return;
    if (bands.size() == 1) {
        work(bands.front());
        if (finished) (*finished)(bands.front());
        return;
    }
    const unsigned wake =
        Processors() > 1 && mostHelpers > 0
            ? std::min(mostHelpers, HelpersToWake(bands.size(), helpers.Prepare()))
            : 0;
    auto job = std::make_shared<Job>(bands, work, finished != nullptr);
    if (wake > 0) helpers.Offer(job, wake);
    std::optional<InOrder> order;
    if (finished) order.emplace(*job, *finished);
    Complete(helpers, job, wake > 0, true, order ? &*order : nullptr);
}

constexpr unsigned kEveryHelper = std::numeric_limits<unsigned>::max();

}  // namespace

void RunBands(const std::vector<Band>& bands, const std::function<void(const Band& band)>& work) {
    runBands(Helpers::Instance(), bands, work, nullptr, kEveryHelper);
}

void RunBands(const std::vector<Band>& bands, const std::function<void(const Band& band)>& work,
              const std::function<void(const Band& band)>& finished) {
    runBands(Helpers::Instance(), bands, work, &finished, kEveryHelper);
}

void RunLooseBands(const std::vector<Band>& bands, unsigned helpers, const std::function<void(const Band& band)>& work) {
    runBands(Helpers::Loose(), bands, work, nullptr, helpers);
}

WorkAside::WorkAside(std::function<void()> work)
    : work_(std::move(work)), run_([this](const Band&) { work_(); }) {
    auto job = std::make_shared<Job>(one_, run_);
    const unsigned wake = Processors() >= 2 ? HelpersToWake(2, Helpers::Instance().Prepare()) : 0;
    offered_ = wake > 0;
    if (offered_) Helpers::Instance().Offer(job, wake);
    job_ = job;
}

WorkAside::~WorkAside() {
    try {
        Finish();
    } catch (...) {
        // Finish was not called: nobody asked for the outcome.
    }
}

void WorkAside::Finish() {
    if (!job_) return;
    const auto job = std::static_pointer_cast<Job>(std::exchange(job_, nullptr));
    Complete(Helpers::Instance(), job, offered_, false);
}

void StartHelpers() {
    if (Processors() >= 2) Helpers::Instance().Prepare();
}

int BandRows(int width) { return std::max(1, (1 << 17) / std::max(1, width)); }

void ForEachBand(int rows, int leastRows, const std::function<void(int first, int last)>& work) {
    RunBands(SplitIntoBands(rows, leastRows), [&](const Band& band) { work(band.first, band.last); });
}

}  // namespace platform
