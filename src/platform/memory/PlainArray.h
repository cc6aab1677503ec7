#pragma once
#include "platform/memory/HugePageBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

// Where a PlainArray's room comes from: the heap, or (from a megabyte on)
// blocks of huge pages of its own (MapHugePages), for arrays made and given
// up whole: their memory comes in a few page faults, goes back to the
// system at once, and never leaves the heap in pieces for the next reader.
enum class ArrayRoom { Heap, HugePages };

// A growing array of plain values, for the large tables a reader fills: its
// room can be taken a run of elements at a time (Extend) and written once,
// without being cleared first or checked per element as a vector's
// push_back is.
template <typename T, ArrayRoom Room = ArrayRoom::Heap>
class PlainArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PlainArray() = default;
    PlainArray(const PlainArray& other) { *this = other; }
    PlainArray(PlainArray&& other) noexcept { swap(other); }
    PlainArray& operator=(const PlainArray& other) {
        if (this != &other) {
            size_ = 0;
            reserve(other.size_);
            if (other.size_ != 0) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
            size_ = other.size_;
        }
        return *this;
    }
    PlainArray& operator=(PlainArray&& other) noexcept {
        PlainArray gone(std::move(*this));
        swap(other);
        return *this;
    }
    ~PlainArray() { release(); }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

    void push_back(const T& value) {
        const T copy = value;  // `value` may be one of ours, moved by growing
        if (size_ == capacity_) grow(size_ + 1);
        data_[size_++] = copy;
    }
    // `count` more elements at the end, left for the caller to write.
    T* Extend(size_t count) {
        if (capacity_ - size_ < count) grow(size_ + count);
        T* at = data_ + size_;
        size_ += count;
        return at;
    }
    // The `count` values, then T{} up to `width` elements, written past the
    // cache where the processor can (for arrays filled once and read much
    // later); EndStreaming must follow before another thread reads them.
    void AppendStreamed(const T* values, size_t count, size_t width) {
        T* out = Extend(width);
        size_t i = 0;
#ifdef __SSE2__
        if constexpr (sizeof(T) == sizeof(long long)) {
            for (; i < count; ++i) {
                long long v;
                std::memcpy(&v, values + i, sizeof v);
                _mm_stream_si64(reinterpret_cast<long long*>(out + i), v);
            }
            for (; i < width; ++i) _mm_stream_si64(reinterpret_cast<long long*>(out + i), 0);
            return;
        }
#endif
        for (; i < count; ++i) out[i] = values[i];
        for (; i < width; ++i) out[i] = T{};
    }
    static void EndStreaming() {
#ifdef __SSE2__
        _mm_sfence();
#endif
    }
    // New elements are T{}.
    void resize(size_t count) {
        const size_t from = size_;
        if (count <= from) {
            size_ = count;
            return;
        }
        // Extend may move the elements: both ends are taken after it.
        Extend(count - from);
        std::fill(data_ + from, data_ + count, T{});
    }
    void reserve(size_t count) {
        if (count <= capacity_) return;
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        if constexpr (Room == ArrayRoom::HugePages)
            if (count * sizeof(T) >= kBlockFrom) return moveToBlock(count);
        void* moved = std::realloc(data_, count * sizeof(T));
        if (!moved) throw std::bad_alloc();
        data_ = static_cast<T*>(moved);
        capacity_ = count;
    }
    void clear() { size_ = 0; }

private:
    static constexpr size_t kBlockFrom = size_t{1} << 20;
    bool inBlock() const { return mapped_ != 0; }
    void moveToBlock(size_t count) {
        size_t mapped = 0;
        void* block = MapHugePages(count * sizeof(T), mapped);
        if (!block) throw std::bad_alloc();
        if (size_ != 0) std::memcpy(block, data_, size_ * sizeof(T));
        release();
        data_ = static_cast<T*>(block);
        mapped_ = mapped;
        capacity_ = mapped / sizeof(T);
    }
    void release() {
        if constexpr (Room == ArrayRoom::HugePages)
            if (inBlock()) return UnmapHugePages(data_, mapped_);
        std::free(data_);
    }
    void grow(size_t atLeast) { reserve(std::max({atLeast, capacity_ * 2, size_t{16}})); }
    void swap(PlainArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(mapped_, other.mapped_);
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t mapped_ = 0;  // in a block of its own: the block's length (0 on the heap)
};

}  // namespace platform
