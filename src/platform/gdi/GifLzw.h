#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// The LZW coding of a GIF image's palette indices, as GIF wants it: codes
// from the minimum code size + 1 bits up to 12, a clear code first and
// whenever the code table is full, the end code last, the bits packed
// from the low end of each byte, in sub-blocks of up to 255 bytes each
// behind their length, then the empty block that ends the image's data.
// The codes and their widths are those giflib's encoder writes.
namespace platform::gdi {

class GifLzwWriter {
public:
    // Appends to `out`, starting with the minimum code size byte (the
    // indices' bits, at least 2).
    GifLzwWriter(QByteArray& out, int bitsPerIndex);

    // Codes the next indices (each below 2^bitsPerIndex).
    void Add(const uint8_t* indices, int count);
    // Codes what is pending, the end code and the closing blocks.
    void Finish();

private:
    static constexpr int kMostCode = 4095;
    static constexpr int kNone = -1;
    static constexpr size_t kSlots = size_t{1} << 14;

    void Put(int code);
    void PutByte(uint8_t byte);
    void FlushBlock();
    void ClearTable();
    // The prefix and the index after it have no code: the prefix's code
    // goes out, the pair gets the next code (or the table starts again),
    // and the index is the new prefix.
    void Miss(uint32_t index);
    // The code of `prefix` followed by `index`, or kNone.
    int Find(uint32_t key) const;
    void Insert(uint32_t key, int code);
    static size_t SlotOf(uint32_t key) { return (key * 2654435761u) >> (32 - 14); }

    QByteArray& out_;
    int minimumBits_;
    int clearCode_;
    int endCode_;
    int nextCode_;
    int codeBits_;
    int codeLimit_;  // 2^codeBits_
    int prefix_ = kNone;
    uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::array<uint8_t, 256> block_{};  // the sub-block being filled, its length first
    int blockSize_ = 0;
    // The code table as an open-addressing hash of (prefix << 8 | index) +
    // 1, 0 for an empty slot; a quarter full at the most.
    std::array<uint32_t, kSlots> keys_{};
    std::array<uint16_t, kSlots> codes_{};
    // For every prefix, the index last looked up after it and the code
    // found ((index << 16) | code; kNoChild for none): in a run of one
    // index, and in a pattern that repeats, the next code is found here
    // without a walk through the hash.
    static constexpr uint32_t kNoChild = 0xFFFFFFFFu;
    std::array<uint32_t, kMostCode + 1> lastChild_;
    // Runs of one index: the codes of the index repeated 2, 3, ... times
    // (every shorter repeat of a repeat in the table is in it too), and
    // whether the pending prefix is such a repeat, of which index and how
    // long. A run then takes the longest repeat in the table in one step.
    std::array<std::vector<uint16_t>, 256> repeats_;
    int repeatIndex_ = 0;
    int repeatLength_ = 0;  // 0: the prefix is no repeat
};

}  // namespace platform::gdi
