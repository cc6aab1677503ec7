#pragma once
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <functional>

namespace platform::gdi {

// Writes a file the safe way: `write` fills a new file beside the target
// (through the QSaveFile, or through a duplicate of its descriptor that it
// closes itself), and only when it answers true is that file renamed over
// the target. Any failure leaves the target as it was and removes the
// partly written file. Answers whether the target now holds the new file.
bool ReplaceFile(const QString& path, const std::function<bool(QSaveFile& file)>& write);

// A duplicate of the file's descriptor for a library that closes what it
// is given; -1 when there is none.
int DuplicateDescriptor(QSaveFile& file);

// ReplaceFile for a writer of descriptors: `write` fills the new file
// through a descriptor of its own, which it closes (as the image libraries
// do with what they are given); the file is then forced to the disk once
// and renamed over the target. As with ReplaceFile, a link is followed (the
// file it names is replaced, the link stays), a target that is a folder or
// that may not be written is refused, an existing target's permissions
// pass to the new file, and any failure leaves the target as it was with
// nothing beside it. The new file is made under a name of its own beside
// the target and renamed once, the fewest changes to the folder there are.
//
// The file it replaces is let go of on a helper: dropping a large file's
// pages and blocks takes the rename a millisecond or more, which the user
// need not wait for. FinishDroppingReplacedFiles waits until every file
// replaced so far is let go of.
bool ReplaceFileByDescriptor(const QString& path, const std::function<bool(int fd)>& write);
void FinishDroppingReplacedFiles();

// Writes one of the program's own scratch files (a file in its temp folder
// that it or a later step reads, never a file the user chose): the bytes go
// in one write to a new file beside the target, which then takes the
// target's place at once, so no reader ever meets a partly written file and
// a failure leaves the old file as it was and nothing beside it. Unlike a
// user's file it is not forced to the disk first: the program writes it
// again whenever it needs it. False, with nothing changed, when the file
// cannot be written.
bool ReplaceScratchFile(const QString& path, QByteArrayView bytes);
// The same with the bytes written by `write` to the new file's descriptor
// (which it leaves open), in as many writes as it likes; false from it is
// a failure.
bool ReplaceScratchFile(const QString& path, const std::function<bool(int fd)>& write);

// ReplaceScratchFile in two steps, for a file written on another thread
// than the one that asks for it: making one looks at once whether the
// file can be written (its folder there and open to writing, no folder in
// its place), so that what keeps it from being written is mostly known
// before anything is handed over; Complete then makes the new file beside
// the target, writes it and puts it in place.
class ScratchFileReplacement {
public:
    explicit ScratchFileReplacement(const QString& path);
    ScratchFileReplacement(const ScratchFileReplacement&) = delete;
    ScratchFileReplacement& operator=(const ScratchFileReplacement&) = delete;

    // Whether the file looks writable (Complete can only fail otherwise).
    bool Ready() const { return !target_.isEmpty(); }
    // Writes the new file through `write` (as ReplaceScratchFile does) and
    // puts it in the target's place; false, with the target as it was and
    // nothing beside it, when it cannot. Once only.
    bool Complete(const std::function<bool(int fd)>& write);

private:
    QByteArray target_;
};

// Writes all the bytes to the open descriptor, going on after a short or
// interrupted write; false at the first error.
bool WriteFully(int fd, QByteArrayView bytes);
// The same at a place in the file (the descriptor's offset stays): pieces
// of one file may go from several threads at once.
bool WriteFullyAt(int fd, const void* data, size_t size, int64_t offset);

// A file of `head` followed by rows 0 to rows - 1 of `rowBytes` bytes
// each, written from the start of the file: `pack(first, last, out)` makes
// rows first to last into `out`, a small buffer reused for every piece.
// Every write but the last ends on a page of the file (4 KiB): a write that
// ends inside a page leaves the next one to fill the rest of it, and the
// file system then takes the page apart at the flush, a fifth longer for a
// whole file. One thread, piece after piece: a file's writes take its lock
// one at a time whoever makes them, so threads packing rows side by side
// only wait on each other (and, in a program just started, are first
// made), which costs more than the packing they would share. False at the
// first failed write.
bool WriteRowsInPieces(int fd, QByteArrayView head, int rows, size_t rowBytes,
                       const std::function<void(int first, int last, uint8_t* out)>& pack);

}  // namespace platform::gdi
