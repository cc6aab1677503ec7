/*
 * Turns palette indices into LZW codes and packs them into length-prefixed sub-blocks. Add keeps
 * the string matched so far as the pending prefix, also between calls, so a match can run on from
 * one row into the next. When no code extends it, Miss sends it out through Put and gives the
 * longer string a code. Finish must come last: only there do the pending prefix and the partly
 * filled byte and block go out.
 */
#include "platform/gdi/GifLzw.h"

#include <algorithm>

namespace platform::gdi {

GifLzwWriter::GifLzwWriter(QByteArray& out, int bitsPerIndex) : out_(out) {
    minimumBits_ = std::max(2, bitsPerIndex);
    clearCode_ = 1 << minimumBits_;
    endCode_ = clearCode_ + 1;
    nextCode_ = endCode_ + 1;
    codeBits_ = minimumBits_ + 1;
    codeLimit_ = 1 << codeBits_;
    // The high half of kNoChild, 0xFFFF, equals no 8-bit index, so Add needs no separate test for
    // an empty entry.
    lastChild_.fill(kNoChild);
    out_.append(static_cast<char>(minimumBits_));
    Put(clearCode_);
}

int GifLzwWriter::Find(uint32_t key) const {
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
        const uint32_t held = keys_[slot];
        // An empty slot ends the search, and there is one: the table is cleared before it holds
        // 4096 of the 16384 slots.
        if (held == 0) return kNone;
        if (held == key + 1) return codes_[slot];
    }
}

void GifLzwWriter::Insert(uint32_t key, int code) {
    size_t slot = SlotOf(key);
    while (keys_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
    keys_[slot] = key + 1;
    codes_[slot] = static_cast<uint16_t>(code);
}

void GifLzwWriter::ClearTable() {
    keys_.fill(0);
    lastChild_.fill(kNoChild);
    for (std::vector<uint16_t>& codes : repeats_) codes.clear();
    nextCode_ = endCode_ + 1;
    codeBits_ = minimumBits_ + 1;
    codeLimit_ = 1 << codeBits_;
}

void GifLzwWriter::Add(const uint8_t* indices, int count) {
    int i = 0;
    if (prefix_ == kNone && count > 0) {
        prefix_ = indices[i++];
        repeatIndex_ = prefix_;
        repeatLength_ = 1;
    }
    while (i < count) {
        const uint32_t index = indices[i];
        if (repeatLength_ > 0 && static_cast<int>(index) == repeatIndex_) {
            // The pixels of the run from here, as far as the table's
            // longest repeat of the index reaches.
            const std::vector<uint16_t>& codes = repeats_[index];
            // The list starts at length 2, so two codes mean a longest repeat of 3: from length 1,
            // five more equal pixels advance by two, and prefix_ becomes codes[1].
            const int longest = static_cast<int>(codes.size()) + 1;
            int run = 1;
            while (i + run < count && indices[i + run] == index && repeatLength_ + run < longest) ++run;
            if (repeatLength_ + 1 <= longest) {
                repeatLength_ += run;
                prefix_ = codes[static_cast<size_t>(repeatLength_ - 2)];
                i += run;
                continue;
            }
            Miss(index);
            ++i;
            continue;
        }
        uint32_t& last = lastChild_[static_cast<size_t>(prefix_)];
        if (last >> 16 == index) {
            prefix_ = static_cast<int>(last & 0xFFFF);
            repeatLength_ = 0;
            ++i;
            continue;
        }
        const uint32_t key = (static_cast<uint32_t>(prefix_) << 8) | index;
        const int code = Find(key);
        if (code != kNone) {
            last = (index << 16) | static_cast<uint32_t>(code);
            prefix_ = code;
            repeatLength_ = 0;
        } else {
            Miss(index);
        }
        ++i;
    }
}

void GifLzwWriter::Miss(uint32_t index) {
    // Sent before the new string is counted, so the width grows in step with a decoder, which
    // learns each string one code later.
    Put(prefix_);
    if (nextCode_ >= kMostCode) {
        // The table is full: a clear code, and it starts again.
        Put(clearCode_);
        // Only after the clear code, which must still go out at the old width.
        ClearTable();
    } else {
        const int code = nextCode_++;
        Insert((static_cast<uint32_t>(prefix_) << 8) | index, code);
        if (repeatLength_ > 0 && static_cast<int>(index) == repeatIndex_)
            repeats_[index].push_back(static_cast<uint16_t>(code));  // the repeat one longer
    }
    prefix_ = static_cast<int>(index);
    repeatIndex_ = prefix_;
    repeatLength_ = 1;
}

void GifLzwWriter::Put(int code) {
    bits_ |= static_cast<uint64_t>(code) << bitCount_;
    bitCount_ += codeBits_;
    while (bitCount_ >= 8) {
        PutByte(static_cast<uint8_t>(bits_));
        bits_ >>= 8;
        bitCount_ -= 8;
    }
    // A code the table has reached no longer fits: one more bit from now.
    if (nextCode_ >= codeLimit_ && code <= kMostCode) codeLimit_ = 1 << ++codeBits_;
}

void GifLzwWriter::PutByte(uint8_t byte) {
    // Byte 0 is kept for the length, so the data fills 1 to 255.
    block_[static_cast<size_t>(++blockSize_)] = byte;
    if (blockSize_ == 255) FlushBlock();
}

void GifLzwWriter::FlushBlock() {
    // A block of length 0 would mark the end of the data, which Finish writes itself.
    if (blockSize_ == 0) return;
    block_[0] = static_cast<uint8_t>(blockSize_);
    out_.append(reinterpret_cast<const char*>(block_.data()), blockSize_ + 1);
    blockSize_ = 0;
}

void GifLzwWriter::Finish() {
    if (prefix_ != kNone) Put(prefix_);
    Put(endCode_);
    // The last byte is filled up with zero bits: with 3 bits left, one byte goes out and the count
    // stops at 0.
    while (bitCount_ > 0) {
        PutByte(static_cast<uint8_t>(bits_));
        bits_ >>= 8;
        bitCount_ = std::max(0, bitCount_ - 8);
    }
    FlushBlock();
    out_.append('\0');
}

}  // namespace platform::gdi
