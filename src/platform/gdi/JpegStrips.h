#pragma once
#include "platform/runtime/ParallelBands.h"

#include <QByteArray>
#include <vector>

// A large picture's JPEG encoded in strips side by side, then joined into
// one baseline stream: each strip is a JPEG of its own rows, and a restart
// marker between strips begins the next strip's data as a decoder expects
// after one (its colour predictions begun anew, its bits begun on a byte).
// The strips begin on rows of whole blocks of the encoder's sampling, so
// the joined stream holds the very coefficients one pass over the whole
// picture would have; it only adds the markers. Where the strips fall
// depends on the picture's size alone, so the same picture always gives
// the same bytes.
namespace platform::gdiplus::encoders {

struct JpegStrips {
    // Rows of the picture, in order; fewer than two: encode it whole.
    std::vector<platform::Band> bands;
    // The blocks of the encoder's sampling (16 x 16 pixels) in a strip.
    int restartInterval = 0;
};

// The strips of a picture `width` x `height` pixels, encoded with the
// library's default sampling (luminance 2 x 2 against the colour).
JpegStrips JpegStripsOf(int width, int height);

// The strips' JPEG files (each of its own rows, in order, from the same
// settings) as one JPEG file of `height` rows; empty when a strip is
// empty or not a baseline JPEG file as the encoder writes it.
QByteArray JoinJpegStrips(const std::vector<QByteArray>& strips, int height, int restartInterval);

}  // namespace platform::gdiplus::encoders
