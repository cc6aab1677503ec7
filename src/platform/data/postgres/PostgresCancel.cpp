#include "platform/data/postgres/PostgresCancel.h"

#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace platform::data {

// What the requests' threads and the session share; it lives until the last
// of them ends.
struct PostgresCancel::Shared {
    int wake = -1;
    std::mutex mutex;
    std::condition_variable settled;
    PGcancel* key = nullptr;  // under mutex
    bool onItsWay = false;    // under mutex

    ~Shared() {
        if (key) PQfreeCancel(key);
        if (wake >= 0) ::close(wake);
    }
};

PostgresCancel::PostgresCancel() : shared_(std::make_shared<Shared>()) {
    shared_->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

PostgresCancel::~PostgresCancel() { Settle(); }

void PostgresCancel::KeyFrom(PGconn* connection) {
    Settle();
    const std::lock_guard lock(shared_->mutex);
    if (shared_->key) PQfreeCancel(shared_->key);
    shared_->key = PQgetCancel(connection);
}

void PostgresCancel::ForgetKey() {
    Settle();
    const std::lock_guard lock(shared_->mutex);
    if (shared_->key) PQfreeCancel(shared_->key);
    shared_->key = nullptr;
}

void PostgresCancel::Cancel() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(shared_->wake, &one, sizeof one);
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->key || shared_->onItsWay) return;
        shared_->onItsWay = true;
    }
    std::thread([shared = shared_] {
        char error[256];
        // The key is not freed while a request is on its way (KeyFrom,
        // ForgetKey and the destructor settle first).
        PQcancel(shared->key, error, int(sizeof error));
        const std::lock_guard lock(shared->mutex);
        shared->onItsWay = false;
        shared->settled.notify_all();
    }).detach();
}

void PostgresCancel::Settle() {
    std::unique_lock lock(shared_->mutex);
    shared_->settled.wait(lock, [this] { return !shared_->onItsWay; });
}

int PostgresCancel::WakeDescriptor() const { return shared_->wake; }

void PostgresCancel::Drain() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(shared_->wake, &count, sizeof count);
}

}  // namespace platform::data
