// libFuzzer entry for the PDF writer's JPEG reader: any bytes must be read
// or refused without a read outside the buffer, and an accepted file must
// carry what the image object needs.
#include "output/pdf/JpegInfo.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // A copy of exactly `size` bytes, so that any read past the end is caught.
    auto* bytes = static_cast<unsigned char*>(std::malloc(size == 0 ? 1 : size));
    if (size > 0) std::memcpy(bytes, data, size);
    const output::pdf::JpegInfo info = output::pdf::ReadJpegInfo(bytes, size);
    if (info.fault == output::pdf::JpegFault::None) {
        const bool usable = info.width > 0 && info.height > 0 && info.colorSpace[0] != '\0' &&
                            (info.components == 1 || info.components == 3 || info.components == 4);
        if (!usable) std::abort();
    }
    std::free(bytes);
    return 0;
}
