#pragma once
#include "imaging/PixelView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The refinement of an optimal palette: the picture's colours counted in
// a coarse histogram, then every entry that may move taken to the mean of
// the colours nearest to it, a few times over (the steps of k-means, each
// of which can only lower the squared error of the histogram's colours).
namespace imaging::palette {

// The pixels of a cell of the histogram: how many, and their channels'
// sums.
struct CellTotal {
    uint64_t count = 0;
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
};

// The picture's colours in cells of 8 x 8 x 8 colours (32 levels a
// channel), each with its pixels' count and sums.
class ColourCells {
public:
    ColourCells();
    // Counts a run of pixels.
    void Add(const Bgra* pixels, int count) {
        while (count > 0) {
            const int piece = count < kPiece ? count : kPiece;
            for (int x = 0; x < piece; ++x) {
                const Bgra p = pixels[x];
                Cell& c = cells_[(size_t{p.r} >> 3 << 10) | (size_t{p.g} >> 3 << 5) | (size_t{p.b} >> 3)];
                ++c.count;
                c.red += p.r;
                c.green += p.g;
                c.blue += p.b;
            }
            if ((pending_ += static_cast<uint32_t>(piece)) >= kFlushAt) Flush();
            pixels += piece;
            count -= piece;
        }
    }
    // The cells that hold pixels.
    std::vector<CellTotal> Totals();

private:
    // 32-bit counters, moved into the totals before a sum could pass 2^32:
    // at most kFlushAt + kPiece pixels (2^24) of 255 fit.
    struct Cell {
        uint32_t count, red, green, blue;
    };
    static constexpr int kPiece = 1 << 16;
    static constexpr uint32_t kFlushAt = (uint32_t{1} << 24) - kPiece;
    void Flush();

    std::vector<Cell> cells_;
    std::vector<CellTotal> totals_;
    uint32_t pending_ = 0;
};

// A palette entry during the refinement.
struct Centre {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// `steps` steps of k-means over the cells: each cell goes to its nearest
// entry (squared distance of the cell's mean colour, the first of equal
// ones), then every entry from `firstMovable` to `lastMovable` that
// gathered pixels moves to their mean; the others stay where they are.
void Refine(std::vector<Centre>& centres, int firstMovable, int lastMovable, const std::vector<CellTotal>& cells,
            int steps);

}  // namespace imaging::palette
