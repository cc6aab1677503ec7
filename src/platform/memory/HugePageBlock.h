#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

// Cleared memory straight from the system on a huge-page boundary, in huge
// pages where the bytes fill them (asked for; the system may decline): a
// page-sized picture then costs a few page faults in place of a thousand,
// each of them dear on a virtual machine. The last huge page's worth, when
// the bytes fill it only in part, stays in small pages: a huge page there
// would add up to 2 MB a block, megabytes that long-lived blocks (a
// chart's columns, a page's bitmap) would hold beside a large table.
// Answers the block and, in `mapped`, its length (whole huge pages);
// nullptr when the memory cannot be had.
void* MapHugePages(size_t bytes, size_t& mapped);
void UnmapHugePages(void* block, size_t mapped);

// A block of MapHugePages for as long as it lives.
class HugePageBlock {
public:
    HugePageBlock() = default;
    explicit HugePageBlock(size_t bytes) : data_(static_cast<uint8_t*>(MapHugePages(bytes, mapped_))) {}
    ~HugePageBlock() {
        if (data_) UnmapHugePages(data_, mapped_);
    }
    HugePageBlock(HugePageBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), mapped_(std::exchange(other.mapped_, 0)) {}
    HugePageBlock& operator=(HugePageBlock other) noexcept {
        std::swap(data_, other.data_);
        std::swap(mapped_, other.mapped_);
        return *this;
    }
    uint8_t* data() const { return data_; }

private:
    uint8_t* data_ = nullptr;
    size_t mapped_ = 0;
};

}  // namespace platform
