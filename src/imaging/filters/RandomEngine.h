#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace imaging {

// The Mersenne Twister of std::mt19937: the same parameters, seeding and
// output, so the same sequence for a seed. Kept in 32-bit words (the
// standard type keeps 64-bit ones on this platform), and able to hand out
// many draws at once: the state is renewed and the draws tempered in plain
// loops over whole blocks, which the compiler does several words at a time.
class RandomEngine {
public:
    explicit RandomEngine(uint32_t value = 5489u) { seed(value); }

    void seed(uint32_t value) {
        state_[0] = value;
        for (uint32_t i = 1; i < kWords; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
        next_ = kWords;
    }

    uint32_t operator()() {
        if (next_ == kWords) Renew();
        return Temper(state_[next_++]);
    }

    // The next `count` draws, in order, as that many calls would give them.
    void Fill(uint32_t* out, size_t count) {
        while (count > 0) {
            if (next_ == kWords) Renew();
            const size_t n = std::min<size_t>(count, kWords - next_);
            const uint32_t* from = state_.data() + next_;
            for (size_t i = 0; i < n; ++i) out[i] = Temper(from[i]);
            next_ += n;
            out += n;
            count -= n;
        }
    }

private:
    static constexpr size_t kWords = 624;
    static constexpr size_t kShift = 397;

    static uint32_t Temper(uint32_t y) {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

    // Word i from its own top bit, the next word's other bits and the word
    // kShift on (taken modulo the state, so already renewed past the end).
    static uint32_t Twist(uint32_t word, uint32_t next, uint32_t far) {
        const uint32_t y = (word & 0x80000000u) | (next & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
    }

    void Renew() {
        constexpr size_t split = kWords - kShift;
        for (size_t i = 0; i < split; ++i) state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift]);
        for (size_t i = split; i < kWords - 1; ++i) state_[i] = Twist(state_[i], state_[i + 1], state_[i - split]);
        state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
        next_ = 0;
    }

    std::array<uint32_t, kWords> state_{};
    size_t next_ = kWords;
};

}  // namespace imaging
