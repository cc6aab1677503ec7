// libFuzzer entry for the picture control's loading: LoadImage on a file of
// any bytes. A file that is no picture leaves the control's picture as it
// was; nothing may read outside its buffer or leave undefined behaviour in
// the view's arithmetic, whatever size the file claims.
#include "picturecontrol/LumivexCtl.h"

#include "PictureFuzzing.h"
#include "ScratchFile.h"

#include <QApplication>
#include <cstdlib>

namespace {

lumivex::LumivexCtl* control = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartPictureFuzzing<QApplication>(argc, argv);
    control = new lumivex::LumivexCtl();
    control->resize(320, 240);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QString path = ScratchFile(data, size);
    control->LoadImage(path);
    return 0;
}
