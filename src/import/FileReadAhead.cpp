/*
 * Fills a buffer from a file on a worker thread while the caller works on the bytes already
 * reported. After each piece the worker publishes its count under the mutex and signals;
 * WaitBeyond hands back a copy, and bytes below that count are not written again. Finish joins the
 * worker before reading its verdict.
 */
#include "import/FileReadAhead.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace import {

bool AllAscii(const char* p, const char* end) {
#ifdef __SSE2__
    // Each 64-byte round ORs its bytes into high, so one test of the top bits covers them; 130
    // bytes take two rounds and leave 2 for the byte loop.
    __m128i high = _mm_setzero_si128();
    for (; end - p >= 64; p += 64) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                               _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3))));
    }
    if (_mm_movemask_epi8(high) != 0) return false;
#endif
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) & 0x80) return false;
    return true;
}

// The thread starts here, so thread_ is declared last: the mutex and flags must exist before
// read() uses them. A piece of 0 becomes 1, since a zero-length read would count as a failure.
FileReadAhead::FileReadAhead(QFile& file, char* buffer, size_t size, size_t piece)
    : file_(file), buffer_(buffer), size_(size), piece_(std::max<size_t>(piece, 1)), thread_([this] { read(); }) {}

FileReadAhead::~FileReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (thread_.joinable()) thread_.join();
}

FileReadAhead::Progress FileReadAhead::WaitBeyond(size_t bytes) {
    std::unique_lock lock(mutex_);
    moved_.wait(lock, [&] { return progress_.bytes > bytes || progress_.ended; });
    return progress_;
}

bool FileReadAhead::Finish() {
    if (thread_.joinable()) thread_.join();
    return complete_;
}

void FileReadAhead::read() {
    size_t done = 0;
    bool failed = false;
    while (done < size_) {
        {
            const std::lock_guard lock(mutex_);
            if (stop_) break;
        }
        const qint64 got = file_.read(buffer_ + done, static_cast<qint64>(std::min(piece_, size_ - done)));
        if (got <= 0) {
            failed = true;
            break;
        }
        done += static_cast<size_t>(got);
        {
            const std::lock_guard lock(mutex_);
            progress_.bytes = done;
        }
        moved_.notify_one();
    }
    {
        const std::lock_guard lock(mutex_);
        // The count catches a file shorter than size_, atEnd a longer one.
        complete_ = !failed && done == size_ && file_.atEnd();
        progress_.ended = true;
    }
    moved_.notify_one();
}

}  // namespace import
