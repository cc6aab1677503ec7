#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The PNG writer's row filters: a row of pixels (blue, green, red and a
// fourth byte, four bytes each) turned into the file's bytes (red, green,
// blue, and alpha when the picture has one) and filtered with the one of
// the five PNG filters whose output has the least sum of magnitudes (each
// byte taken as a signed value), behind that filter's type byte.
namespace platform::gdiplus::encoders::png {

struct RowLayout {
    int width = 0;
    bool alpha = false;

    int BytesPerPixel() const { return alpha ? 4 : 3; }
    size_t RawBytes() const { return static_cast<size_t>(width) * BytesPerPixel(); }
    size_t FilteredBytes() const { return RawBytes() + 1; }
};

enum FilterType : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// The predictor of the Paeth filter: of a (left), b (above) and c (above
// left), the one nearest to a + b - c, a before b before c.
inline int PaethPredictor(int a, int b, int c) {
    const int pa = b > c ? b - c : c - b;
    const int pb = a > c ? a - c : c - a;
    const int pcSigned = a + b - 2 * c;
    const int pc = pcSigned < 0 ? -pcSigned : pcSigned;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters the rows of a picture one after another, from the top down.
class RowFilter {
public:
    explicit RowFilter(RowLayout layout);

    // The row above the first one filtered (none: a row of zeros).
    void Start(const uint8_t* pixels);
    // Filters the next row into `out` (FilteredBytes bytes): its filter
    // type, then its filtered bytes. Answers the filter type chosen.
    FilterType Next(const uint8_t* pixels, uint8_t* out);

private:
    // The pixels' bytes in the file's order into a row buffer.
    void Unpack(const uint8_t* pixels, uint8_t* raw) const;
    uint8_t* RowAt(std::vector<uint8_t>& buffer) const { return buffer.data() + kLead; }

    // Each row buffer starts with kLead zero bytes (the left neighbours
    // of the first pixel) and ends with room for a whole vector.
    static constexpr size_t kLead = 16;
    RowLayout layout_;
    std::vector<uint8_t> prior_;
    std::vector<uint8_t> current_;
};

}  // namespace platform::gdiplus::encoders::png
