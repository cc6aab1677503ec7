/*
 * Fits palette entries to counted pixels by k-means. Pixels are first counted in 32-bit cells and
 * moved from there into 64-bit totals, whose non-empty cells feed the refinement. Each step copies
 * the entries to single precision for the search, gives every cell whole to its nearest entry,
 * then moves the movable entries to the means of what they gathered. The caller joins the two
 * halves: it takes the totals once the pixels are counted and passes them on.
 */
#include "imaging/PaletteRefinement.h"

#include <algorithm>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging::palette {

// One cell for each combination of the channels' top five bits. totals_ can take its size from
// cells_ because cells_ is declared, and so built, first.
ColourCells::ColourCells() : cells_(size_t{1} << 15, Cell{0, 0, 0, 0}), totals_(cells_.size()) {}

void ColourCells::Flush() {
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell& c = cells_[i];
        if (c.count == 0) continue;
        CellTotal& t = totals_[i];
        t.count += c.count;
        t.red += c.red;
        t.green += c.green;
        t.blue += c.blue;
        // Emptied once moved, so that the next flush does not count the same pixels again.
        c = Cell{0, 0, 0, 0};
    }
    pending_ = 0;
}

std::vector<CellTotal> ColourCells::Totals() {
    // Brings in the pixels counted since the last flush. Leaving out empty cells below also gives
    // Refine counts it can divide by.
    Flush();
    std::vector<CellTotal> used;
    for (const CellTotal& t : totals_)
        if (t.count > 0) used.push_back(t);
    return used;
}

namespace {

// The entries' channels side by side as singles, padded to a whole number
// of groups of four with entries too far away ever to be nearest.
class Entries {
public:
    explicit Entries(const std::vector<Centre>& centres) {
        // Rounds up to a multiple of four: 5 centres take 8 slots, 3 of them padding. Padding lies
        // about 3e12 in squared distance from a colour, real colours at most 3 x 255 x 255 =
        // 195075 from each other.
        const size_t padded = (centres.size() + 3) / 4 * 4;
        red_.assign(padded, 1e6f);
        green_.assign(padded, 1e6f);
        blue_.assign(padded, 1e6f);
        for (size_t i = 0; i < centres.size(); ++i) {
            red_[i] = static_cast<float>(centres[i].red);
            green_[i] = static_cast<float>(centres[i].green);
            blue_[i] = static_cast<float>(centres[i].blue);
        }
    }

    // The entry nearest to the colour: the least squared distance, the
    // first of equal ones.
    int Nearest(float r, float g, float b) const {
        const size_t n = red_.size();
#ifdef __SSE2__
        const __m128 vr = _mm_set1_ps(r), vg = _mm_set1_ps(g), vb = _mm_set1_ps(b);
        __m128 best = _mm_set1_ps(std::numeric_limits<float>::max());
        __m128i bestIndex = _mm_setzero_si128();
        __m128i index = _mm_setr_epi32(0, 1, 2, 3);
        const __m128i four = _mm_set1_epi32(4);
        for (size_t i = 0; i < n; i += 4) {
            const __m128 dr = _mm_sub_ps(_mm_loadu_ps(&red_[i]), vr);
            const __m128 dg = _mm_sub_ps(_mm_loadu_ps(&green_[i]), vg);
            const __m128 db = _mm_sub_ps(_mm_loadu_ps(&blue_[i]), vb);
            const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dr, dr), _mm_mul_ps(dg, dg)), _mm_mul_ps(db, db));
            // Each lane keeps the best of every fourth entry. The mask is all ones where the lane
            // improved and picks the new index there, the old one elsewhere; the strict test keeps
            // the earlier of equal entries.
            const __m128 closer = _mm_cmplt_ps(d, best);
            best = _mm_min_ps(d, best);
            bestIndex = _mm_or_si128(_mm_and_si128(_mm_castps_si128(closer), index),
                                     _mm_andnot_si128(_mm_castps_si128(closer), bestIndex));
            index = _mm_add_epi32(index, four);
        }
        alignas(16) float distances[4];
        alignas(16) int32_t indices[4];
        _mm_store_ps(distances, best);
        _mm_store_si128(reinterpret_cast<__m128i*>(indices), bestIndex);
        int found = indices[0];
        float least = distances[0];
        // Ties between lanes need the index test: if entries 1 and 4 are equally near, lane 0
        // holds 4 and lane 1 holds 1, and 1 must win as in the scalar loop.
        for (int k = 1; k < 4; ++k)
            if (distances[k] < least || (distances[k] == least && indices[k] < found)) least = distances[k], found = indices[k];
        return found;
#else
        int found = 0;
        float least = std::numeric_limits<float>::max();
        for (size_t i = 0; i < n; ++i) {
            const float dr = red_[i] - r, dg = green_[i] - g, db = blue_[i] - b;
            const float d = dr * dr + dg * dg + db * db;
            if (d < least) least = d, found = static_cast<int>(i);
        }
        return found;
#endif
    }

private:
    std::vector<float> red_, green_, blue_;
};

}  // namespace

void Refine(std::vector<Centre>& centres, int firstMovable, int lastMovable, const std::vector<CellTotal>& cells,
            int steps) {
    std::vector<CellTotal> gathered(centres.size());
    for (int step = 0; step < steps; ++step) {
        std::fill(gathered.begin(), gathered.end(), CellTotal{});
        // Built anew each step because the centres have moved; all cells of a step are measured
        // against the same positions.
        const Entries entries(centres);
        for (const CellTotal& cell : cells) {
            const auto count = static_cast<double>(cell.count);
            const int nearest = entries.Nearest(static_cast<float>(static_cast<double>(cell.red) / count),
                                                static_cast<float>(static_cast<double>(cell.green) / count),
                                                static_cast<float>(static_cast<double>(cell.blue) / count));
            // Entries outside the movable range gather too, so the pixels they already serve do
            // not pull on the movable ones.
            CellTotal& g = gathered[static_cast<size_t>(nearest)];
            g.count += cell.count;
            g.red += cell.red;
            g.green += cell.green;
            g.blue += cell.blue;
        }
        for (int i = firstMovable; i <= lastMovable; ++i) {
            const CellTotal& g = gathered[static_cast<size_t>(i)];
            // An entry that gathered nothing has no mean and keeps its place. Otherwise pixels
            // weigh, not cells: 3 pixels with a red sum of 30 and 1 pixel of red 50 give 80 / 4 =
            // 20.
            if (g.count == 0) continue;
            const auto count = static_cast<double>(g.count);
            centres[static_cast<size_t>(i)] = Centre{static_cast<double>(g.red) / count,
                                                     static_cast<double>(g.green) / count,
                                                     static_cast<double>(g.blue) / count};
        }
    }
}

}  // namespace imaging::palette
