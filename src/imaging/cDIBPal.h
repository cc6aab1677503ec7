#pragma once
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Palette.h"

#include <array>
#include <cstdint>
#include <vector>

namespace imaging {

class cDIB;

// The colour table of an indexed picture and a palette handle built from
// it. Entries are stored blue, green, red, reserved, as a BMP colour table
// holds them; the handle takes the same four bytes as red, green, blue,
// flags, so it holds every colour with red and blue exchanged, and every
// query of it passes its colour exchanged the same way.
class cDIBPal {
public:
    cDIBPal() = default;
    ~cDIBPal();
    cDIBPal(const cDIBPal&) = delete;
    cDIBPal& operator=(const cDIBPal&) = delete;

    // Room for EntryCount entries, all bytes 0; answers entry 0 for the
    // caller to fill. The handle is kept. OutOfRange for a count below 1
    // (Count already holds it).
    platform::gdi::RGBQUAD* InitializePalette(int16_t EntryCount);
    // Entry 0; OutOfRange for an empty palette.
    platform::gdi::RGBQUAD* PalettePtr();
    // Releases the entries and the handle.
    void Clear();

    // The entry nearest to the colour (through the palette handle): its
    // index and channels. Overflow, the outputs untouched, without a handle.
    void ClosestColor(uint8_t Red, uint8_t Green, uint8_t Blue, uint8_t& OutRed, uint8_t& OutGreen,
                      uint8_t& OutBlue, uint8_t& OutIndex) const;
    // True when the palette has entries and every one is a grey.
    bool IsGreyScale() const;

    // Fixed palettes.
    void CreateBlackAndWhite();
    void CreateEGA();
    void CreateHalftone();
    void CreateWebsafe();
    void CreateGreys_016();
    void CreateGreys_256();
    // The source stretched (whole pixels) into 4 x 4 or 16 x 16 pixels,
    // their bytes taken as the 16 or 256 entries.
    void CreateFastOptimal_016(const cDIB& Source);
    void CreateFastOptimal_256(const cDIB& Source);
    // A palette of PaletteSize entries from an octree of the source's
    // colours: entry 0 black, then the leaves' mean colours from the most
    // used on (each rounded, halves to even). Overflow for a depth limit
    // outside 0 to 255; OutOfRange for a depth limit the reducible lists do
    // not cover (at the first pixel or merge that needs it) and, with the
    // palette left as it was, when more leaves remain than PaletteSize - 1.
    void CreateOptimal(cDIB& Source, int32_t PaletteSize, int32_t MaxDepth, float WeightR = 1.0f,
                       float WeightG = 1.0f, float WeightB = 1.0f);

    platform::gdi::HPALETTE hPal() const { return hPal_; }
    int32_t Count() const { return Count_; }
    // An entry's channels; OutOfRange outside 0 to Count - 1.
    uint8_t rgbR(uint8_t Index) const { return Entry(Index).rgbRed; }
    uint8_t rgbG(uint8_t Index) const { return Entry(Index).rgbGreen; }
    uint8_t rgbB(uint8_t Index) const { return Entry(Index).rgbBlue; }

protected:
    // Builds the handle from the entries (every builder ends with it): the
    // first 2 or 16 entries for a Count of 2 or 16, else 256 entries, those
    // past Count black.
    void BuildLogPalette();

    const platform::gdi::RGBQUAD& Entry(int index) const;

private:
    // Count entries, all black.
    void Reset(int32_t count);
    // Standard colours 0 to 7 (low) or 8 to 15 (high) from entry `first` on.
    void SetEgaLow(int first);
    void SetEgaHigh(int first);
    void CreateSampled(const cDIB& source, int side);

    // The octree of CreateOptimal, kept until the next call.
    struct OctreeNode {
        bool IsLeaf = false;
        bool InReducibleList = false;
        // Sums of a leaf's channels: 64-bit, so that a page of bright pixels
        // cannot overflow them.
        int64_t SumRed = 0;
        int64_t SumGreen = 0;
        int64_t SumBlue = 0;
        int32_t PixelCount = 0;           // a leaf's pixels; an inner node's children created
        std::array<int32_t, 8> Child{};   // by red bit + 2 x green bit + 4 x blue bit; 0 = none
        int32_t NextNode = 0;             // on the reducible list or the free list
        uint32_t Stamp = 0;               // changes whenever the node is freed
    };
    void ResetTree();
    void AddColor(int32_t node, uint8_t red, uint8_t green, uint8_t blue, const std::array<uint16_t, 3>& paths);
    bool ReduceTree();
    void FreeNode(int32_t node);
    int32_t NewNode();
    int32_t& ReducibleHead(int level);

    std::vector<OctreeNode> Nodes_;  // slot 0 unused; slot 1 the root
    int32_t NodeCount_ = 0;
    uint8_t MaxLevel_ = 0;
    int32_t FreeHead_ = 0;
    int32_t LeafCount_ = 0;
    std::array<int32_t, 8> ReducibleHeads_{};  // levels 1 to 8
    float WeightRed_ = 1.0f;
    float WeightGreen_ = 1.0f;
    float WeightBlue_ = 1.0f;

protected:
    std::vector<platform::gdi::RGBQUAD> PalEntries_;
    int32_t Count_ = 0;
    platform::gdi::HPALETTE hPal_ = 0;
};

}  // namespace imaging
