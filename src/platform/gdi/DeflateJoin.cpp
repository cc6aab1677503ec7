#include "platform/gdi/DeflateJoin.h"

#include <array>
#include <cstring>
#include <vector>

namespace platform::gdi::deflate {

namespace {

// The stream's bits, least significant first in each byte; reading past
// the end gives zeros (the caller checks where it stopped).
class BitReader {
public:
    BitReader(const uint8_t* data, size_t bytes) : data_(data), bytes_(bytes) {}

    // The next n bits (n <= 24) without taking them.
    uint32_t Peek(unsigned n) const {
        const size_t byte = at_ >> 3;
        uint32_t word = 0;
        if (byte + 4 <= bytes_) {
            word = static_cast<uint32_t>(data_[byte]) | static_cast<uint32_t>(data_[byte + 1]) << 8 |
                   static_cast<uint32_t>(data_[byte + 2]) << 16 | static_cast<uint32_t>(data_[byte + 3]) << 24;
        } else {
            for (size_t i = 0; i < 4 && byte + i < bytes_; ++i) word |= static_cast<uint32_t>(data_[byte + i]) << (8 * i);
        }
        return (word >> (at_ & 7)) & ((1u << n) - 1);
    }
    uint32_t Take(unsigned n) {
        const uint32_t bits = Peek(n);
        at_ += n;
        return bits;
    }
    void Skip(size_t n) { at_ += n; }
    void ToByteBoundary() { at_ = (at_ + 7) & ~size_t{7}; }
    size_t At() const { return at_; }
    bool Past() const { return at_ > bytes_ * 8; }

private:
    const uint8_t* data_;
    size_t bytes_;
    size_t at_ = 0;
};

constexpr unsigned kLongestCode = 15;

// A canonical Huffman code read through one table indexed by the next
// `bits` bits of the stream (the longest code's length).
class Code {
public:
    // False for lengths that make no code (more codes of a length than
    // there is room for); a code with room left over is kept, its unused
    // bit patterns read as errors.
    bool Build(const uint8_t* lengths, unsigned count) {
        std::array<unsigned, kLongestCode + 1> perLength{};
        for (unsigned s = 0; s < count; ++s) ++perLength[lengths[s]];
        perLength[0] = 0;
        int room = 1;
        bits_ = 0;
        for (unsigned length = 1; length <= kLongestCode; ++length) {
            room = (room << 1) - static_cast<int>(perLength[length]);
            if (room < 0) return false;
            if (perLength[length] != 0) bits_ = length;
        }
        std::array<unsigned, kLongestCode + 2> next{};
        for (unsigned length = 1, code = 0; length <= kLongestCode; ++length) {
            code = (code + perLength[length - 1]) << 1;
            next[length] = code;
        }
        entries_.assign(size_t{1} << bits_, Entry{});
        for (unsigned s = 0; s < count; ++s) {
            const unsigned length = lengths[s];
            if (length == 0) continue;
            const unsigned code = next[length]++;
            unsigned reversed = 0;
            for (unsigned i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
            for (size_t at = reversed; at < entries_.size(); at += size_t{1} << length)
                entries_[at] = Entry{static_cast<uint16_t>(s), static_cast<uint8_t>(length)};
        }
        return true;
    }
    // The next symbol; false for a bit pattern the code does not use.
    bool Read(BitReader& in, unsigned& symbol) const {
        const Entry entry = entries_[in.Peek(bits_)];
        if (entry.length == 0) return false;
        in.Skip(entry.length);
        symbol = entry.symbol;
        return true;
    }

private:
    struct Entry {
        uint16_t symbol = 0;
        uint8_t length = 0;  // 0: no code
    };
    unsigned bits_ = 0;
    std::vector<Entry> entries_;
};

constexpr std::array<uint8_t, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint8_t, 30> kDistanceExtraBits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the lengths of the code-length code are stored in.
constexpr std::array<uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

bool ReadFixedCodes(Code& literals, Code& distances) {
    std::array<uint8_t, 288> lengths{};
    for (unsigned s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<uint8_t, 30> distance{};
    distance.fill(5);
    return literals.Build(lengths.data(), 288) && distances.Build(distance.data(), 30);
}

bool ReadDynamicCodes(BitReader& in, Code& literals, Code& distances) {
    const unsigned literalCount = in.Take(5) + 257;
    const unsigned distanceCount = in.Take(5) + 1;
    const unsigned lengthCodeCount = in.Take(4) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;
    std::array<uint8_t, 19> lengthCodeLengths{};
    for (unsigned i = 0; i < lengthCodeCount; ++i) lengthCodeLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(in.Take(3));
    Code lengthCode;
    if (!lengthCode.Build(lengthCodeLengths.data(), 19)) return false;
    std::array<uint8_t, 286 + 30> lengths{};
    const unsigned total = literalCount + distanceCount;
    for (unsigned n = 0; n < total;) {
        unsigned symbol = 0;
        if (in.Past() || !lengthCode.Read(in, symbol)) return false;
        if (symbol < 16) {
            lengths[n++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t value = 0;
        unsigned repeat = 0;
        if (symbol == 16) {
            if (n == 0) return false;
            value = lengths[n - 1];
            repeat = 3 + in.Take(2);
        } else if (symbol == 17) {
            repeat = 3 + in.Take(3);
        } else {
            repeat = 11 + in.Take(7);
        }
        if (n + repeat > total) return false;
        for (; repeat > 0; --repeat) lengths[n++] = value;
    }
    if (lengths[256] == 0) return false;  // no end of block
    return literals.Build(lengths.data(), literalCount) && distances.Build(lengths.data() + literalCount, distanceCount);
}

// Reads the symbols of a compressed block through its end.
bool SkipSymbols(BitReader& in, const Code& literals, const Code& distances) {
    for (;;) {
        unsigned symbol = 0;
        if (in.Past() || !literals.Read(in, symbol)) return false;
        if (symbol < 256) continue;
        if (symbol == 256) return true;
        if (symbol > 285) return false;
        in.Skip(kLengthExtraBits[symbol - 257]);
        unsigned distance = 0;
        if (!distances.Read(in, distance) || distance >= kDistanceExtraBits.size()) return false;
        in.Skip(kDistanceExtraBits[distance]);
    }
}

}  // namespace

std::optional<FinalBlock> FindFinalBlock(const uint8_t* stream, size_t bytes) {
    BitReader in(stream, bytes);
    Code literals, distances;
    for (;;) {
        const size_t header = in.At();
        const bool final = in.Take(1) != 0;
        const unsigned type = in.Take(2);
        if (type == 0) {
            in.ToByteBoundary();
            const uint32_t length = in.Take(16);
            if ((in.Take(16) ^ 0xFFFFu) != length) return std::nullopt;
            in.Skip(size_t{length} * 8);
        } else if (type == 1 || type == 2) {
            if (!(type == 1 ? ReadFixedCodes(literals, distances) : ReadDynamicCodes(in, literals, distances)) ||
                !SkipSymbols(in, literals, distances))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (in.Past()) return std::nullopt;
        if (final) {
            // The stream ends in the byte its last block ends in.
            if (bytes * 8 - in.At() >= 8) return std::nullopt;
            return FinalBlock{header, in.At()};
        }
    }
}

size_t WriteToBeContinued(const uint8_t* stream, const FinalBlock& last, uint8_t* out) {
    // The stream through the byte its last block ends in, the bits after
    // that end cleared: the empty stored block's header is three zero bits
    // (not final, stored), then the bits up to the next byte, then its
    // length 0 and the length's complement.
    const size_t streamBytes = (last.endBit + 7) / 8;
    std::memcpy(out, stream, streamBytes);
    if (last.endBit % 8 != 0) out[last.endBit / 8] &= static_cast<uint8_t>((1u << (last.endBit % 8)) - 1);
    out[last.headerBit / 8] &= static_cast<uint8_t>(~(1u << (last.headerBit % 8)));
    size_t at = streamBytes;
    if ((last.endBit + 3 + 7) / 8 > streamBytes) out[at++] = 0;
    static constexpr uint8_t kEmptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
    std::memcpy(out + at, kEmptyStored, sizeof kEmptyStored);
    return at + sizeof kEmptyStored;
}

uint32_t CombineAdler32(uint32_t first, uint32_t second, size_t secondBytes) {
    // Each byte of the second piece adds the first piece's running sum
    // (less the 1 both sums start from) once more to the second sum.
    constexpr uint64_t kBase = 65521;
    const uint64_t sumA = first & 0xFFFFu, sumB = second & 0xFFFFu;
    const uint64_t sum = (sumA + sumB + kBase - 1) % kBase;
    const uint64_t running = ((first >> 16) + (second >> 16) + (secondBytes % kBase) * ((sumA + kBase - 1) % kBase)) % kBase;
    return static_cast<uint32_t>(running << 16 | sum);
}

}  // namespace platform::gdi::deflate
