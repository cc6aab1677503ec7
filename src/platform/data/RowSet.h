#pragma once
#include "platform/data/FieldValue.h"
#include "platform/data/MemoryBudget.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::data {

// A query's whole result: the field names and every record, read in one go
// when the query runs (the static cursor the program asks for), so the
// record count is exact and a failure mid-way leaves no partial result.
//
// The values are kept as the servers and files give them, UTF-8, one after
// another in chunks of memory that never move, each value's end in a table
// of 64-bit positions whose top bit marks Null: about eight bytes a value
// beside its text, at every size. Past the first few megabytes both come
// in huge pages (a large result costs a page fault for every two
// megabytes rather than every four kilobytes, dear on a virtual machine).
// The memory a result takes is counted against the memory budget
// (MemoryBudget.h) before it is taken: every chunk of text and of
// positions as it is set aside, so a result stops at the budget with no
// more than the chunk it was refused.
class RowSet {
public:
    QStringList names;

    RowSet();
    ~RowSet();
    RowSet(RowSet&&) noexcept;
    RowSet& operator=(RowSet&&) noexcept;

    // Filling, value by value, a row of names.size() values at a time.
    void Append(std::string_view utf8);
    void Append(const char* utf8) { Append(std::string_view(utf8)); }
    void Append(const QString& text);
    void Append(const FieldValue& value);
    void AppendNull();
    // At each row's end: the record limit and the user's Cancel.
    void EndRow();
    // The count of what the result holds, for a reader that holds more of
    // its own meanwhile (a value read in pieces).
    ResultTally& Tally() { return tally_; }
    // The bytes of every value's text together.
    qint64 TextBytes() const;

    qsizetype RowCount() const;
    int ColumnCount() const { return int(names.size()); }
    bool IsNull(qsizetype row, int column) const;
    // The value's bytes; empty for Null. Valid while the result lives.
    std::string_view Bytes(qsizetype row, int column) const;
    FieldValue Value(qsizetype row, int column) const;

private:
    // Memory of a chunk or a block of positions: small pieces from the
    // heap, large ones in huge pages straight from the system.
    class Piece {
    public:
        explicit Piece(size_t bytes);
        ~Piece();
        Piece(Piece&& other) noexcept;
        Piece& operator=(Piece&&) = delete;
        char* data() const { return data_; }

    private:
        char* data_ = nullptr;
        size_t mapped_ = 0;  // 0 for the heap's
    };
    struct Chunk {
        Piece bytes;
        uint64_t start = 0;     // the position of its first byte
        uint64_t capacity = 0;
    };
    static constexpr uint64_t kNull = uint64_t(1) << 63;
    // The positions' blocks: small ones for the first values, then blocks
    // of two megabytes.
    static constexpr size_t kSmallBlock = 8192;
    static constexpr size_t kSmallBlocks = 32;
    static constexpr size_t kLargeBlock = kSmallBlock * kSmallBlocks;
    uint64_t* EndSlot(size_t value) const;

    char* RoomFor(size_t bytes);
    void PushEnd(uint64_t end);
    uint64_t EndOf(size_t value) const;
    const Chunk& ChunkHolding(uint64_t position) const;

    std::vector<Chunk> chunks_;
    uint64_t position_ = 0;  // where the next value's bytes go
    std::vector<Piece> ends_;
    size_t values_ = 0;
    qint64 textBytes_ = 0;
    ResultTally tally_;
};

}  // namespace platform::data
