/*
 * Stores a result's values as one run of UTF-8 bytes plus a table of end positions, and finds any
 * value again from its own end and the end before it. Append and AppendNull write the bytes and
 * then the end; Bytes, IsNull and Value turn row and column into a value number, row * columns +
 * column. This needs names to be set before filling and left unchanged afterwards.
 */
#include "platform/data/RowSet.h"

#include "platform/memory/HugePageBlock.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace platform::data {
namespace {

// The first chunk of text, and the most one chunk holds of short values: a
// small result takes little, a large one few chunks. A value longer than a
// chunk gets one of its own.
constexpr uint64_t kFirstChunk = uint64_t(64) << 10;
constexpr uint64_t kLargestChunk = uint64_t(4) << 20;
// From this size on a piece comes in huge pages.
constexpr size_t kHugePieces = size_t(2) << 20;

}  // namespace

RowSet::Piece::Piece(size_t bytes) {
    if (bytes >= kHugePieces) data_ = static_cast<char*>(platform::MapHugePages(bytes, mapped_));
    // Covers small pieces and a mapping that gave no memory. A mapped_ of 0 tells the destructor
    // to use delete[].
    if (!data_) {
        mapped_ = 0;
        data_ = new char[bytes];
    }
}

RowSet::Piece::~Piece() {
    if (mapped_)
        platform::UnmapHugePages(data_, mapped_);
    else
        delete[] data_;
}

// The source is left with null and 0, so destroying it frees nothing. When a vector grows, its
// pieces move but their memory stays put, which keeps views from Bytes valid.
RowSet::Piece::Piece(Piece&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), mapped_(std::exchange(other.mapped_, 0)) {}

RowSet::RowSet() = default;
RowSet::~RowSet() = default;
RowSet::RowSet(RowSet&&) noexcept = default;
RowSet& RowSet::operator=(RowSet&&) noexcept = default;

// Returns where the next bytes go, but leaves advancing position_ to the caller. If the last chunk
// is too full, its remaining room is skipped and position_ jumps to the new chunk's start.
char* RowSet::RoomFor(size_t bytes) {
    if (!chunks_.empty()) {
        const Chunk& last = chunks_.back();
        if (position_ + bytes <= last.start + last.capacity) return last.bytes.data() + (position_ - last.start);
    }
    const uint64_t previous = chunks_.empty() ? 0 : chunks_.back().capacity;
    // Chunks double from 64 KB to 4 MB. A 10 MB value gets a chunk of 10 MB, and the next chunk is
    // 4 MB again.
    const uint64_t capacity =
        std::max<uint64_t>(bytes, std::min(kLargestChunk, std::max(kFirstChunk, previous * 2)));
    tally_.Take(qint64(capacity));
    const uint64_t start = chunks_.empty() ? 0 : chunks_.back().start + chunks_.back().capacity;
    chunks_.push_back(Chunk{Piece(size_t(capacity)), start, capacity});
    position_ = start;
    return chunks_.back().bytes.data();
}

// Value 10000 is in block 1, slot 1808. Value 300000 is 37856 past the 262144 values of the small
// blocks, so it is in block 32, slot 37856.
uint64_t* RowSet::EndSlot(size_t value) const {
    if (value < kLargeBlock)
        return reinterpret_cast<uint64_t*>(ends_[value / kSmallBlock].data()) + value % kSmallBlock;
    const size_t large = value - kLargeBlock;
    return reinterpret_cast<uint64_t*>(ends_[kSmallBlocks + large / kLargeBlock].data()) + large % kLargeBlock;
}

void RowSet::PushEnd(uint64_t end) {
    const bool small = values_ < kLargeBlock;
    // A remainder of 0 means that the value is the first of a block, which must exist before
    // EndSlot can address it.
    if ((small ? values_ % kSmallBlock : (values_ - kLargeBlock) % kLargeBlock) == 0) {
        const size_t entries = small ? kSmallBlock : kLargeBlock;
        tally_.Take(qint64(entries * sizeof(uint64_t)));
        ends_.emplace_back(entries * sizeof(uint64_t));
    }
    *EndSlot(values_) = end;
    ++values_;
}

qint64 RowSet::TextBytes() const { return textBytes_; }

// An empty text adds no bytes and repeats the previous end without the Null bit, so it stays
// distinct from Null.
void RowSet::Append(std::string_view utf8) {
    if (!utf8.empty()) {
        std::memcpy(RoomFor(utf8.size()), utf8.data(), utf8.size());
        position_ += utf8.size();
        textBytes_ += qint64(utf8.size());
    }
    PushEnd(position_);
}

void RowSet::Append(const QString& text) { Append(std::string_view(text.toUtf8())); }

void RowSet::Append(const FieldValue& value) {
    if (value.IsNull())
        AppendNull();
    else
        Append(value.ToText());
}

// The position is kept under the Null bit because the next value takes its start from this entry.
void RowSet::AppendNull() { PushEnd(position_ | kNull); }

void RowSet::EndRow() { tally_.EndRow(); }

// The division drops a row that is still being filled.
qsizetype RowSet::RowCount() const { return names.isEmpty() ? 0 : qsizetype(values_ / size_t(names.size())); }

uint64_t RowSet::EndOf(size_t value) const { return *EndSlot(value); }

const RowSet::Chunk& RowSet::ChunkHolding(uint64_t position) const {
    const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), position,
                                        [](uint64_t at, const Chunk& chunk) { return at < chunk.start; });
    return *(after - 1);
}

bool RowSet::IsNull(qsizetype row, int column) const {
    return EndOf(size_t(row) * size_t(names.size()) + size_t(column)) & kNull;
}

std::string_view RowSet::Bytes(qsizetype row, int column) const {
    const size_t value = size_t(row) * size_t(names.size()) + size_t(column);
    const uint64_t end = EndOf(value) & ~kNull;
    const uint64_t previous = value == 0 ? 0 : EndOf(value - 1) & ~kNull;
    // Equal ends mean an empty text or Null. The lookup below uses end - 1, the value's last byte,
    // because end itself can be the start of the next chunk.
    if (end == previous) return {};
    // A value never spans chunks: one that did not fit where the one before
    // ended begins its chunk.
    const Chunk& chunk = ChunkHolding(end - 1);
    // If 65530 bytes fill the first 65536-byte chunk and a 10-byte value follows, it begins at
    // 65536 and ends at 65546. The previous end is 65530, so the chunk's start is the right one
    // and the length is 10.
    const uint64_t start = std::max(previous, chunk.start);
    return {chunk.bytes.data() + (start - chunk.start), size_t(end - start)};
}

FieldValue RowSet::Value(qsizetype row, int column) const {
    if (IsNull(row, column)) return FieldValue();
    const std::string_view bytes = Bytes(row, column);
    return FieldValue(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace platform::data
