#pragma once
#include "imaging/ProgressEvents.h"

namespace imaging {

// The image filters: each changes the picture of a bitmap in place,
// raising Progress while it works and ProgressEnd when it is done. An
// empty bitmap is left alone without an event; an arithmetic failure ends
// the filter with its error, keeping the pixels already written, without
// ProgressEnd. The fourth byte of a pixel is never read or written.
class cDIBFilter : public ProgressSource {
public:
};

}  // namespace imaging
