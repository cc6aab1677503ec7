#include "imaging/ImagingErrors.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBPal.h"

#include <utility>
#include <vector>

namespace imaging {

namespace {

constexpr int kFirstSlots = 50;
constexpr int kDeepestLevel = 9;           // leaves at level 9 when the depth limit is 9
constexpr int32_t kMostEntries = 32767;   // a colour table is indexed by a 16-bit count

// For every channel value, the branch taken at levels 1 to 9 (bit L - 1):
// each level halves the channel's range at mid = min / 2 + max / 2
// (rounded, halves to even), and the weighted value goes to the upper half
// only when it is greater than mid.
std::array<uint16_t, 256> BranchPaths(float weight) {
    std::array<uint16_t, 256> paths{};
    for (int v = 0; v < 256; ++v) {
        const float weighted = static_cast<float>(v) * weight;
        double lo = 0, hi = 255;
        for (int level = 1; level <= kDeepestLevel; ++level) {
            const double mid = RoundHalfEven(lo / 2 + hi / 2);
            if (static_cast<double>(weighted) > mid) {
                paths[v] |= static_cast<uint16_t>(1u << (level - 1));
                lo = mid;
            } else {
                hi = mid;
            }
        }
    }
    return paths;
}

// The leaf a pixel last reached, by the branches its colour takes at the
// first kCachedLevels levels: a leaf found no deeper than that is the leaf
// of every colour with those branches for as long as it stays a leaf (a
// leaf is only ever freed, which changes its stamp). Most pixels of a
// picture fall in a leaf already there, and so are counted without a walk
// down the tree.
class LeafCache {
public:
    static constexpr int kCachedLevels = 5;
    static constexpr unsigned kMask = (1u << kCachedLevels) - 1;

    static size_t Key(unsigned red, unsigned green, unsigned blue) {
        return size_t{red & kMask} | (size_t{green & kMask} << kCachedLevels) |
               (size_t{blue & kMask} << (2 * kCachedLevels));
    }
    struct Entry {
        int32_t node = 0;
        uint32_t stamp = 0;
    };
    Entry& At(size_t key) { return entries_[key]; }

private:
    std::vector<Entry> entries_ = std::vector<Entry>(size_t{1} << (3 * kCachedLevels));
};

}  // namespace

int32_t& cDIBPal::ReducibleHead(int level) {
    if (level < 1 || level > 8) throw OutOfRange();
    return ReducibleHeads_[static_cast<size_t>(level - 1)];
}

void cDIBPal::ResetTree() {
    Nodes_.assign(kFirstSlots + 1, OctreeNode{});
    ReducibleHeads_.fill(0);
    FreeHead_ = 0;
    LeafCount_ = 0;
    NodeCount_ = 1;
}

int32_t cDIBPal::NewNode() {
    ++NodeCount_;
    if (FreeHead_ != 0) {
        const int32_t node = FreeHead_;
        FreeHead_ = Nodes_[node].NextNode;
        Nodes_[node].Child.fill(0);
        return node;
    }
    const int32_t lastSlot = static_cast<int32_t>(Nodes_.size()) - 1;
    if (NodeCount_ > lastSlot) Nodes_.resize(static_cast<size_t>(RoundToInt32(NodeCount_ * 1.1)) + 1);
    return NodeCount_;
}

void cDIBPal::FreeNode(int32_t node) {
    OctreeNode& n = Nodes_[node];
    n.NextNode = FreeHead_;
    FreeHead_ = node;
    ++n.Stamp;
    n.IsLeaf = false;
    n.InReducibleList = false;
    --NodeCount_;
}

void cDIBPal::AddColor(int32_t node, uint8_t red, uint8_t green, uint8_t blue, const std::array<uint16_t, 3>& paths) {
    for (int level = 1;; ++level) {
        const int bit = level - 1;
        const int index = ((paths[0] >> bit) & 1) | (((paths[1] >> bit) & 1) << 1) | (((paths[2] >> bit) & 1) << 2);
        int32_t child = Nodes_[node].Child[index];
        if (child == 0) {
            child = NewNode();  // may move the table: index it again afterwards
            Nodes_[node].Child[index] = child;
            ++Nodes_[node].PixelCount;
            OctreeNode& c = Nodes_[child];
            c.NextNode = 0;
            c.IsLeaf = level == MaxLevel_;
            c.PixelCount = 0;
            c.SumRed = c.SumGreen = c.SumBlue = 0;
        }
        OctreeNode& c = Nodes_[child];
        if (c.IsLeaf) {
            if (c.PixelCount == 0) ++LeafCount_;
            ++c.PixelCount;
            c.SumRed += red;
            c.SumGreen += green;
            c.SumBlue += blue;
            return;
        }
        if (!c.InReducibleList) {
            int32_t& head = ReducibleHead(level);
            c.NextNode = head;
            head = child;
            c.InReducibleList = true;
        }
        node = child;
    }
}

bool cDIBPal::ReduceTree() {
    int level = MaxLevel_;
    while (level >= 1 && ReducibleHead(level) == 0) --level;
    if (level < 1) return false;
    int32_t& head = ReducibleHead(level);
    const int32_t node = head;
    head = Nodes_[node].NextNode;

    int64_t red = 0, green = 0, blue = 0;
    int32_t pixels = 0;
    for (int32_t& child : Nodes_[node].Child) {
        if (child == 0) continue;
        const OctreeNode& c = Nodes_[child];
        red += c.SumRed;
        green += c.SumGreen;
        blue += c.SumBlue;
        pixels += c.PixelCount;
        FreeNode(child);
        --LeafCount_;
        child = 0;
    }
    ++LeafCount_;
    OctreeNode& n = Nodes_[node];
    n.SumRed = red;
    n.SumGreen = green;
    n.SumBlue = blue;
    n.PixelCount = pixels;
    n.IsLeaf = true;
    return true;
}

void cDIBPal::CreateOptimal(cDIB& Source, int32_t PaletteSize, int32_t MaxDepth, float WeightR, float WeightG,
                            float WeightB) {
    WeightRed_ = WeightR;
    WeightGreen_ = WeightG;
    WeightBlue_ = WeightB;
    if (MaxDepth < 0 || MaxDepth > 255) throw Overflow();
    if (PaletteSize > kMostEntries) throw OutOfRange();
    MaxLevel_ = static_cast<uint8_t>(MaxDepth);
    ResetTree();

    const std::array<uint16_t, 256> redPaths = BranchPaths(WeightR);
    const std::array<uint16_t, 256> greenPaths = BranchPaths(WeightG);
    const std::array<uint16_t, 256> bluePaths = BranchPaths(WeightB);
    {
        LeafCache cache;
        const PixelView view = MapDIBArray(Source);
        for (int y = 0; y < view.Height(); ++y) {
            const Bgra* row = view.Row(y);
            for (int x = 0; x < view.Width(); ++x) {
                const Bgra p = row[x];
                const std::array<uint16_t, 3> paths = {redPaths[p.r], greenPaths[p.g], bluePaths[p.b]};
                LeafCache::Entry& cached = cache.At(LeafCache::Key(paths[0], paths[1], paths[2]));
                if (cached.node != 0) {
                    OctreeNode& leaf = Nodes_[cached.node];
                    if (leaf.Stamp == cached.stamp && leaf.IsLeaf) {
                        // What AddColor does on reaching a leaf that holds
                        // pixels: the leaf count, and so the merging, stays.
                        ++leaf.PixelCount;
                        leaf.SumRed += p.r;
                        leaf.SumGreen += p.g;
                        leaf.SumBlue += p.b;
                        continue;
                    }
                }
                AddColor(1, p.r, p.g, p.b, paths);
                while (LeafCount_ > int64_t{PaletteSize} - 1)
                    if (!ReduceTree()) break;
                // The leaf the colour now reaches, when it is shallow enough.
                int32_t node = 1;
                for (int level = 1; level <= LeafCache::kCachedLevels; ++level) {
                    const int bit = level - 1;
                    const int index = ((paths[0] >> bit) & 1) | (((paths[1] >> bit) & 1) << 1) |
                                      (((paths[2] >> bit) & 1) << 2);
                    node = Nodes_[node].Child[index];
                    if (node == 0) break;
                    if (Nodes_[node].IsLeaf) {
                        cached = LeafCache::Entry{node, Nodes_[node].Stamp};
                        break;
                    }
                }
            }
        }
    }

    // Most used first: an exchange sort over every slot, leaves, inner,
    // freed and unused alike; equal counts are never exchanged.
    const int32_t lastSlot = static_cast<int32_t>(Nodes_.size()) - 1;
    for (int32_t i = 1; i < lastSlot; ++i)
        for (int32_t j = i; j <= lastSlot; ++j)
            if (Nodes_[j].PixelCount > Nodes_[i].PixelCount) std::swap(Nodes_[i], Nodes_[j]);

    // Entry 0 stays black, so the leaves need PaletteSize - 1 entries; when
    // more remain the palette is left as it was.
    int32_t leaves = 0;
    for (int32_t slot = 1; slot <= lastSlot; ++slot) leaves += Nodes_[slot].IsLeaf ? 1 : 0;
    if (leaves > int64_t{PaletteSize} - 1) throw OutOfRange();

    // Entry 0 black, then each leaf's mean colour (rounded, halves to even)
    // in slot order; the entries after the last leaf stay black.
    Reset(PaletteSize);
    size_t next = 1;
    for (int32_t slot = 1; slot <= lastSlot; ++slot) {
        const OctreeNode& n = Nodes_[slot];
        if (!n.IsLeaf) continue;
        const double count = n.PixelCount;
        PalEntries_[next++] = platform::gdi::RGBQUAD{RoundToByte(n.SumBlue / count), RoundToByte(n.SumGreen / count),
                                                     RoundToByte(n.SumRed / count), 0};
    }
    BuildLogPalette();
}

}  // namespace imaging
