#pragma once
#include <QFile>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace import {

// Reads an open file into a buffer of its size, piece by piece, on a thread
// of its own, so that the caller can work on the first pieces while the
// later ones come in. The file and the buffer must outlive it; destroying
// it stops the reading and waits for the thread.
class FileReadAhead {
public:
    struct Progress {
        size_t bytes = 0;    // read so far, from the start
        bool ended = false;  // no more will come (all read, or failed)
    };

    FileReadAhead(QFile& file, char* buffer, size_t size, size_t piece);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    // Waits until more than `bytes` are in, or the reading ended.
    Progress WaitBeyond(size_t bytes);
    // Waits for the end: whether exactly the whole file was read.
    bool Finish();

private:
    void read();

    QFile& file_;
    char* const buffer_;
    const size_t size_;
    const size_t piece_;
    std::mutex mutex_;
    std::condition_variable moved_;
    Progress progress_;
    bool stop_ = false;
    bool complete_ = false;
    std::thread thread_;
};

// Whether all of [p, end) is ASCII.
bool AllAscii(const char* p, const char* end);

}  // namespace import
