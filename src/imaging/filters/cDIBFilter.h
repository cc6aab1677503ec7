#pragma once
#include "imaging/ProgressEvents.h"
#include "imaging/filters/RandomEngine.h"

#include <cstdint>

namespace imaging {

class cDIB;

// The image filters: each changes the picture of a bitmap in place,
// raising Progress while it works and ProgressEnd when it is done. An
// empty bitmap is left alone without an event; an arithmetic failure
// (Overflow, DivisionByZero) ends the filter with that error, keeping the
// pixels already written, without ProgressEnd. The fourth byte of a pixel
// is never read or written. Colours are 0x00BBGGRR.
class cDIBFilter : public ProgressSource {
public:
    // Neighbourhood and relief filters: each reads a copy of the picture as
    // it was before the call.
    void Blur(cDIB& DIB, int32_t Level = 100);
    void Soften(cDIB& DIB, int32_t Level = 95);
    void Sharpen(cDIB& DIB, int32_t Level = 85);
    void Relieve(cDIB& DIB, int32_t Level = 75);
    void Contour(cDIB& DIB);
    void Outline(cDIB& DIB, int32_t Level = -50, int32_t Shift = 5);
    void Emboss(cDIB& DIB, int32_t Level = 100, bool ConnectMargins = true);
    void Engrave(cDIB& DIB, int32_t Level = 100, bool ConnectMargins = false);

    // Rank and noise-removal filters.
    void RankFilterMaximum(cDIB& DIB);
    void RankFilterMinimum(cDIB& DIB);
    void Despeckle(cDIB& DIB);
    void DespeckleMore(cDIB& DIB);
    void SaltAndPepperRemoval(cDIB& DIB, int32_t Threshold = 64);

    // Point and colour filters.
    void Greys(cDIB& DIB);
    void Negative(cDIB& DIB);
    void Contrast(cDIB& DIB, int32_t Level = 0);
    void Saturation(cDIB& DIB, int32_t Level = 0);
    void ShiftRGB(cDIB& DIB, int32_t RInc, int32_t GInc, int32_t BInc);
    void Shift(cDIB& DIB, uint32_t ColorFrom, int32_t Inc, int32_t Tolerance);
    void ReplaceL(cDIB& DIB, uint32_t ColorFrom, uint32_t ColorTo, int32_t Tolerance, int32_t LTolerance);
    void ReplaceHS(cDIB& DIB, uint32_t ColorFrom, uint32_t ColorTo, int32_t Tolerance, int32_t HTolerance,
                   int32_t STolerance);
    void Colorize(cDIB& DIB, float Hue, float Saturation = 0.5f, float Luminosity = 1.0f);

    // Displacement, pattern and texture effects.
    void Noise(cDIB& DIB, int32_t Level = 5, int32_t xyStep = 1);
    void Diffuse(cDIB& DIB, int32_t xRange = 1, int32_t yRange = 1, int32_t DiffuseStep = 1);
    void Pixelize(cDIB& DIB, int32_t PixelSize = 2);
    void Scanlines(cDIB& DIB, int32_t BlackLevel = 20, int32_t WhiteLevel = 20);
    // Lays the texture's blue channel over the picture, tile by tile. A
    // texture without a bitmap is refused before any pixel changes
    // (DivisionByZero when it has no size either, else OutOfRange).
    void Texturize(cDIB& DIB, cDIB& TextureDIB);

    // Noise and Diffuse draw from one generator; a fixed seed unless given
    // another, so that one seed always gives one result.
    void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

private:
    // A uniform value from 0 up to but not including 1: the top 24 bits of
    // a draw.
    static float UnitOf(uint32_t draw) { return static_cast<float>(draw >> 8) * (1.0f / 16777216.0f); }

    RandomEngine random_{5489u};
};

}  // namespace imaging
