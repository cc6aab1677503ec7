#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

// Joining raw deflate streams compressed apart (each piece of a picture on
// a thread of its own) into one stream, as a zlib stream must be: every
// stream but the last has its final block's flag cleared and is followed
// by an empty stored block, which brings the next stream to a byte
// boundary. The compressor marks no block as the last one; the stream is
// read through, without writing what it holds, to find it.
namespace platform::gdi::deflate {

// Where a complete raw deflate stream's last block lies: the bit its
// header starts at (the first header bit is its final flag) and the bit
// just past its end, bits counted from the least significant of each byte.
struct FinalBlock {
    size_t headerBit = 0;
    size_t endBit = 0;
};

// The last block of the raw deflate stream of `bytes` bytes; nothing when
// the bytes are not one whole stream ending in their last byte.
std::optional<FinalBlock> FindFinalBlock(const uint8_t* stream, size_t bytes);

// The bytes JoinedBytes writes for a stream whose last block ends at
// `endBit`.
inline size_t JoinedBytes(size_t endBit) { return (endBit + 3 + 7) / 8 + 4; }

// Writes the stream to `out` (JoinedBytes(last.endBit) bytes) so that
// another stream may follow it; answers the bytes written.
size_t WriteToBeContinued(const uint8_t* stream, const FinalBlock& last, uint8_t* out);

// The Adler-32 of two pieces one after the other, from each one's own and
// the second's length.
uint32_t CombineAdler32(uint32_t first, uint32_t second, size_t secondBytes);

}  // namespace platform::gdi::deflate
