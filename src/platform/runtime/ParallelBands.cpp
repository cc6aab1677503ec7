#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

constexpr int kMostBands = 64;
// Helpers beside the caller, one a processor: a helper that finds no
// processor free costs little, since the bands it does not take are
// taken by the others.
constexpr unsigned kMostHelpers = 7;

// One call of RunBands: its bands are taken one at a time by whoever comes
// first. It is shared with the helpers, which may only reach it after the
// caller has returned: they then find no band left and touch nothing else.
struct Job {
    Job(const std::vector<Band>& b, const std::function<void(const Band&)>& w)
        : count(b.size()), bands(b.data()), work(&w), errors(b.size()) {}

    // Works bands until none is left.
    void Help() {
        for (size_t k; (k = next.fetch_add(1)) < count;) {
            try {
                (*work)(bands[k]);
            } catch (...) {
                errors[k] = std::current_exception();
            }
            if (done.fetch_add(1) + 1 == count) {
                std::lock_guard guard(lock);
                finished.notify_all();
            }
        }
    }

    const size_t count;
    // The caller's: only read for a band taken, so before every band is done.
    const Band* const bands;
    const std::function<void(const Band&)>* const work;
    std::vector<std::exception_ptr> errors;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex lock;
    std::condition_variable finished;
};

// The kept helper threads, started at the first call that has use for
// them and stopped when the program ends. Each takes bands of the oldest
// job offered that has bands left.
class Helpers {
public:
    static Helpers& Instance() {
        static Helpers helpers;
        return helpers;
    }

    void Prepare() {
        std::lock_guard guard(lock_);
        Start();
    }
    // Offers the job to the helpers.
    void Offer(const std::shared_ptr<Job>& job) {
        std::lock_guard guard(lock_);
        Start();
        jobs_.push_back(job);
        wake_.notify_all();
    }
    // Takes the job back once it is done.
    void Withdraw(const std::shared_ptr<Job>& job) {
        std::lock_guard guard(lock_);
        std::erase(jobs_, job);
    }

    ~Helpers() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
            wake_.notify_all();
        }
        for (std::thread& t : threads_) t.join();
    }

private:
    void Start() {
        if (!threads_.empty()) return;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned count = std::min(kMostHelpers, cores - 1);
        for (unsigned i = 0; i < count; ++i) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break;  // fewer helpers: the caller works on all the same
            }
        }
    }
    // The oldest job with bands left; jobs with none left are let go.
    std::shared_ptr<Job> Open() {
        std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) { return job->next.load() >= job->count; });
        return jobs_.empty() ? nullptr : jobs_.front();
    }
    void Serve() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [&] { return stop_ || (job = Open()) != nullptr; });
                if (stop_) return;
            }
            job->Help();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Job>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

std::vector<Band> SplitIntoBands(int rows, int leastRows) {
    if (rows <= 0) return {};
    const int count = std::clamp(rows / std::max(1, leastRows), 1, kMostBands);
    std::vector<Band> bands;
    for (int k = 0; k < count; ++k)
        bands.push_back({static_cast<int>(int64_t{rows} * k / count), static_cast<int>(int64_t{rows} * (k + 1) / count) - 1});
    return bands;
}

namespace {

// Works what the helpers have not taken, waits for the rest, then throws
// the first band's error.
void Complete(const std::shared_ptr<Job>& job) {
    job->Help();
    {
        std::unique_lock guard(job->lock);
        job->finished.wait(guard, [&] { return job->done.load() == job->count; });
    }
    Helpers::Instance().Withdraw(job);
    for (const std::exception_ptr& error : job->errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace

void RunBands(const std::vector<Band>& bands, const std::function<void(const Band& band)>& work) {
    if (bands.empty()) return;
    if (bands.size() == 1 || std::thread::hardware_concurrency() < 2) {
        for (const Band& band : bands) work(band);
        return;
    }
    auto job = std::make_shared<Job>(bands, work);
    Helpers::Instance().Offer(job);
    Complete(job);
}

WorkAside::WorkAside(std::function<void()> work)
    : work_(std::move(work)), run_([this](const Band&) { work_(); }) {
    auto job = std::make_shared<Job>(one_, run_);
    if (std::thread::hardware_concurrency() >= 2) Helpers::Instance().Offer(job);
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
    Complete(job);
}

void StartHelpers() {
    if (std::thread::hardware_concurrency() >= 2) Helpers::Instance().Prepare();
}

int BandRows(int width) { return std::max(1, (1 << 17) / std::max(1, width)); }

void ForEachBand(int rows, int leastRows, const std::function<void(int first, int last)>& work) {
    RunBands(SplitIntoBands(rows, leastRows), [&](const Band& band) { work(band.first, band.last); });
}

}  // namespace platform
