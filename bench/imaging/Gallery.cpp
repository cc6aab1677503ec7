#include "Gallery.h"

#include "PageMaker.h"

#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"

#include <QDir>
#include <functional>

namespace bench {

namespace {

// The chart page after `operation`, saved as <name>.png.
bool Save(const QDir& folder, const QString& name, const std::function<void(imaging::cDIB&)>& operation) {
    imaging::cDIB page;
    CopyPixels(page, ChartBitmap());
    operation(page);
    return ToImage(page).save(folder.filePath(name + QStringLiteral(".png")));
}

}  // namespace

bool WriteGallery(const QString& path) {
    const QDir folder(path);
    bool ok = Save(folder, QStringLiteral("original"), [](imaging::cDIB&) {});
    ok &= Save(folder, QStringLiteral("dither-websafe"), [](imaging::cDIB& page) {
        imaging::cDIBPal pal;
        pal.CreateWebsafe();
        imaging::cDIBDither().DitherToColorPalette(page, pal, true);
    });
    ok &= Save(folder, QStringLiteral("dither-greys16"), [](imaging::cDIB& page) {
        imaging::cDIBPal pal;
        pal.CreateGreys_016();
        imaging::cDIBDither().DitherToGreyPalette(page, pal, true);
    });
    ok &= Save(folder, QStringLiteral("dither-bw"), [](imaging::cDIB& page) {
        imaging::cDIBDither().DitherToBlackAndWhite(page, 10);
    });
    ok &= Save(folder, QStringLiteral("octree-256"), [](imaging::cDIB& page) {
        imaging::cDIBPal pal;
        pal.CreateOptimal(page, 256, 8);
        imaging::cDIBDither().DitherToColorPalette(page, pal, true);
    });
    return ok;
}

}  // namespace bench
