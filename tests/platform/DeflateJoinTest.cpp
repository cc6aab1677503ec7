// Raw deflate streams compressed apart and joined into one zlib stream:
// libdeflate's own reader takes the joined stream back to the bytes, for
// every kind of block its compressor writes (stored, fixed, dynamic; one
// block and many) and for pieces of any length.
#include "platform/gdi/DeflateJoin.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <random>
#include <vector>

namespace deflate = platform::gdi::deflate;

namespace {

std::vector<uint8_t> Compressed(libdeflate_compressor* compressor, const uint8_t* data, size_t bytes) {
    std::vector<uint8_t> out(libdeflate_deflate_compress_bound(compressor, bytes));
    out.resize(libdeflate_deflate_compress(compressor, data, bytes, out.data(), out.size()));
    return out;
}

// The bytes in pieces of the given lengths (the last takes the rest),
// each compressed apart, joined as a zlib stream.
std::vector<uint8_t> JoinedZlib(const std::vector<uint8_t>& data, const std::vector<size_t>& lengths, int level) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    std::vector<uint8_t> joined = {0x78, 0x9C};
    uint32_t adler = 1;
    size_t at = 0;
    for (size_t k = 0; k <= lengths.size(); ++k) {
        const size_t length = k < lengths.size() ? lengths[k] : data.size() - at;
        const std::vector<uint8_t> stream = Compressed(compressor, data.data() + at, length);
        EXPECT_FALSE(stream.empty());
        const std::optional<deflate::FinalBlock> last = deflate::FindFinalBlock(stream.data(), stream.size());
        EXPECT_TRUE(last.has_value()) << "piece " << k << " of level " << level;
        if (!last) break;
        EXPECT_EQ(stream[last->headerBit / 8] >> (last->headerBit % 8) & 1, 1);
        if (k < lengths.size()) {
            const size_t before = joined.size();
            joined.resize(before + deflate::JoinedBytes(last->endBit));
            EXPECT_EQ(deflate::WriteToBeContinued(stream.data(), *last, joined.data() + before), joined.size() - before);
        } else {
            joined.insert(joined.end(), stream.begin(), stream.end());
        }
        adler = deflate::CombineAdler32(adler, libdeflate_adler32(1, data.data() + at, length), length);
        at += length;
    }
    libdeflate_free_compressor(compressor);
    for (int shift = 24; shift >= 0; shift -= 8) joined.push_back(static_cast<uint8_t>(adler >> shift));
    return joined;
}

std::vector<uint8_t> Inflated(const std::vector<uint8_t>& zlib, size_t size) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    std::vector<uint8_t> out(size + 1);
    size_t got = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(decompressor, zlib.data(), zlib.size(), out.data(), out.size(), &got);
    libdeflate_free_decompressor(decompressor);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS);
    out.resize(result == LIBDEFLATE_SUCCESS ? got : 0);
    return out;
}

// Kinds of bytes: long runs (few, long matches), text-like (many short
// matches, dynamic codes over several blocks), noise (stored blocks).
std::vector<uint8_t> Bytes(int kind, size_t size) {
    std::mt19937 gen(static_cast<unsigned>(kind * 7 + size));
    std::vector<uint8_t> data(size);
    static const char* const kWords[] = {"chart ", "North ", "2001,", "4.5\n", "Région ", "\xF0\x9F\x98\x80 "};
    for (size_t i = 0; i < size;) {
        if (kind == 0) {
            const size_t run = std::min<size_t>(size - i, 1 + gen() % 5000);
            std::fill_n(data.begin() + static_cast<std::ptrdiff_t>(i), run, static_cast<uint8_t>(gen() % 3));
            i += run;
        } else if (kind == 1) {
            for (const char* c = kWords[gen() % 6]; *c && i < size; ++c) data[i++] = static_cast<uint8_t>(*c);
        } else {
            data[i++] = static_cast<uint8_t>(gen());
        }
    }
    return data;
}

}  // namespace

TEST(DeflateJoin, JoinedPiecesInflateToTheWholeBytes) {
    struct Case {
        int kind;
        size_t size;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {0, 3'000'000, {1'000'000, 1'000'000}},  // runs, pieces of several blocks
        {1, 2'500'000, {700'001, 1, 0, 900'000}},  // text, a piece of one byte and one of none
        {2, 300'000, {65'536, 100'003}},           // noise: stored blocks
        {1, 5'000, {17, 3'000}},                   // short pieces: one block each
    };
    for (const Case& c : cases)
        for (const int level : {0, 1, 6, 12}) {
            const std::vector<uint8_t> data = Bytes(c.kind, c.size);
            ASSERT_EQ(Inflated(JoinedZlib(data, c.lengths, level), data.size()), data) << c.kind << " level " << level;
        }
}

// Bytes that are no whole stream are told apart, never read beyond.
TEST(DeflateJoin, WhatIsNoWholeStreamIsRefused) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    const std::vector<uint8_t> data = Bytes(1, 400'000);
    const std::vector<uint8_t> stream = Compressed(compressor, data.data(), data.size());
    libdeflate_free_compressor(compressor);
    ASSERT_TRUE(deflate::FindFinalBlock(stream.data(), stream.size()));
    EXPECT_FALSE(deflate::FindFinalBlock(stream.data(), stream.size() - 1));  // cut short
    std::vector<uint8_t> longer = stream;
    longer.push_back(0);
    EXPECT_FALSE(deflate::FindFinalBlock(longer.data(), longer.size()));  // more after its end
    const uint8_t reserved[] = {0x07, 0, 0, 0};                           // block type 3
    EXPECT_FALSE(deflate::FindFinalBlock(reserved, sizeof reserved));
    std::mt19937 gen(3);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> noise(1 + gen() % 300);
        for (uint8_t& b : noise) b = static_cast<uint8_t>(gen());
        std::vector<uint8_t> damaged(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), noise.size())));
        damaged[gen() % damaged.size()] ^= static_cast<uint8_t>(1u << (gen() % 8));
        deflate::FindFinalBlock(noise.data(), noise.size());
        deflate::FindFinalBlock(damaged.data(), damaged.size());
    }
}
