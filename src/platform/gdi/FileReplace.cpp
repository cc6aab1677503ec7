#include "platform/gdi/FileReplace.h"

#include "platform/runtime/ParallelBands.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::gdi {

bool ReplaceFile(const QString& path, const std::function<bool(QSaveFile& file)>& write) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool written = false;
    try {
        written = write(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int DuplicateDescriptor(QSaveFile& file) {
    const int fd = file.handle();
    return fd < 0 ? -1 : ::dup(fd);
}

namespace {

// A new file of a name no one else uses, made with the usual mode (the
// user's file mode creation mask applies); -1 when none can be made.
int CreateBeside(const QByteArray& target, QByteArray& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Puts the written file under the target's name. An existing file is
// swapped out and then removed, not renamed over: on ext4 a rename over a
// file pushes the new file's data to the disk at once (its guard for
// programs that replace files without flushing them), and the next flush
// of a user's file, the PDF the scratch files are made for, would then
// wait for those megabytes too. The swap is as atomic as the rename: a
// reader finds the old file or the new one, never none.
bool PutInPlace(const QByteArray& part, const QByteArray& target) {
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
            ::unlink(part.constData());  // the old file, now under the new one's scratch name
            return true;
        }
        // A file system without the swap takes the plain rename.
    }
    return std::rename(part.constData(), target.constData()) == 0;
}

// The replaced files being let go of: a descriptor held on the old file
// across the rename keeps its pages and blocks until it is closed, which a
// helper does. One at a time is kept: the one before is long done when the
// next file is replaced.
class DroppedFiles {
public:
    static DroppedFiles& Instance() {
        static DroppedFiles files;
        return files;
    }
    void Drop(int fd) {
        auto closing = std::make_unique<WorkAside>([fd] { ::close(fd); });
        std::unique_ptr<WorkAside> before;
        {
            std::lock_guard guard(lock_);
            before = std::exchange(closing_, std::move(closing));
        }
        if (before) before->Finish();
    }
    void Finish() {
        std::unique_ptr<WorkAside> closing;
        {
            std::lock_guard guard(lock_);
            closing = std::move(closing_);
        }
        if (closing) closing->Finish();
    }

private:
    // The helpers are made first, so that they are still there when the
    // last file is let go of at the program's end.
    DroppedFiles() { StartHelpers(); }

    std::mutex lock_;
    std::unique_ptr<WorkAside> closing_;
};

}  // namespace

void FinishDroppingReplacedFiles() { DroppedFiles::Instance().Finish(); }

bool ReplaceFileByDescriptor(const QString& path, const std::function<bool(int fd)>& write) {
    if (path.isEmpty()) return false;
    QFileInfo target(path);
    for (int depth = 0; depth < 40 && target.isSymLink(); ++depth) target.setFile(target.symLinkTarget());
    if (target.isSymLink()) return false;  // a loop of links
    const QByteArray name = QFile::encodeName(target.filePath());
    struct stat existing {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (exists && (S_ISDIR(existing.st_mode) || ::access(name.constData(), W_OK) != 0)) return false;
    QByteArray part;
    const int fd = CreateBeside(name, part);
    if (fd < 0) return false;
    bool written = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (written) {
        const int own = ::dup(fd);
        try {
            written = own >= 0 && write(own);
        } catch (...) {
            ::close(fd);
            ::unlink(part.constData());
            throw;
        }
    }
    written = written && ::fdatasync(fd) == 0;
    written = ::close(fd) == 0 && written;
    const int old = written && exists && S_ISREG(existing.st_mode) ? ::open(name.constData(), O_RDONLY | O_CLOEXEC) : -1;
    if (written && std::rename(part.constData(), name.constData()) == 0) {
        if (old >= 0) DroppedFiles::Instance().Drop(old);
        return true;
    }
    if (old >= 0) ::close(old);
    ::unlink(part.constData());
    return false;
}

bool WriteFully(int fd, QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

bool WriteFullyAt(int fd, const void* data, size_t size, int64_t offset) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, next, size, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

bool WriteRowsInPieces(int fd, QByteArrayView head, int rows, size_t rowBytes,
                       const std::function<void(int first, int last, uint8_t* out)>& pack) {
    // 64 KiB of rows a piece: a buffer the allocator keeps, in the
    // processor's cache. What passes the piece's last whole page waits in
    // front of the next piece's rows.
    constexpr size_t kPieceBytes = size_t{1} << 16;
    constexpr size_t kPageBytes = 4096;
    rows = std::max(rows, 0);
    const int rowsAPiece = static_cast<int>(std::max<size_t>(1, kPieceBytes / std::max<size_t>(1, rowBytes)));
    const size_t carried = std::max(static_cast<size_t>(head.size()), kPageBytes);
    std::vector<uint8_t> piece(carried + static_cast<size_t>(std::min(rowsAPiece, rows)) * rowBytes);
    std::copy(head.begin(), head.end(), piece.begin());
    size_t held = static_cast<size_t>(head.size());
    int64_t at = 0;  // the file's place of piece[0], on a page
    for (int from = 0;; from += rowsAPiece) {
        const int to = std::min(rows - 1, from + rowsAPiece - 1);
        if (from <= to) {
            pack(from, to, piece.data() + held);
            held += rowBytes * static_cast<size_t>(to - from + 1);
        }
        const bool last = to >= rows - 1;
        const size_t out = last ? held : held / kPageBytes * kPageBytes;
        if (out > 0 && !WriteFullyAt(fd, piece.data(), out, at)) return false;
        if (last) return true;
        std::copy(piece.begin() + static_cast<ptrdiff_t>(out), piece.begin() + static_cast<ptrdiff_t>(held),
                  piece.begin());
        held -= out;
        at += static_cast<int64_t>(out);
    }
}

bool ReplaceScratchFile(const QString& path, QByteArrayView bytes) {
    return ReplaceScratchFile(path, [bytes](int fd) { return WriteFully(fd, bytes); });
}

bool ReplaceScratchFile(const QString& path, const std::function<bool(int fd)>& write) {
    ScratchFileReplacement replacement(path);
    return replacement.Complete(write);
}

ScratchFileReplacement::ScratchFileReplacement(const QString& path) {
    if (path.isEmpty()) return;
    const QByteArray target = QFile::encodeName(path);
    // Only looked at here, nothing made: making a file waits for the file
    // system's journal, which another program's flush may hold for a while.
    // A folder in the target's place would only be found when the written
    // file cannot take its name.
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode)) return;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0) return;
    target_ = target;
}

bool ScratchFileReplacement::Complete(const std::function<bool(int fd)>& write) {
    if (target_.isEmpty()) return false;
    const QByteArray target = std::exchange(target_, QByteArray());
    QByteArray part;
    const int fd = CreateBeside(target, part);
    if (fd < 0) return false;
    bool written = false;
    try {
        written = write(fd);
    } catch (...) {
        ::close(fd);
        ::unlink(part.constData());
        throw;
    }
    const bool closed = ::close(fd) == 0;
    if (written && closed && PutInPlace(part, target)) return true;
    ::unlink(part.constData());
    return false;
}

}  // namespace platform::gdi
