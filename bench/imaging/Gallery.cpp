/*
 * Runs one chart page through the imaging dithers and filters and saves each result as a PNG under
 * its own name. WriteGallery hands Save a file name and an in-place operation; Save gives the
 * operation a private copy of the kept chart bitmap, then converts and writes it. Since every
 * entry starts from that same chart, no effect carries over into the next picture. The results are
 * gathered into one flag that turns false if any save fails.
 */
#include "Gallery.h"

#include "PageMaker.h"

#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/filters/cDIBFilter.h"

#include <QDir>
#include <functional>

namespace bench {

namespace {

// The chart page after `operation`, saved as <name>.png.
bool Save(const QDir& folder, const QString& name, const std::function<void(imaging::cDIB&)>& operation) {
    imaging::cDIB page;
    // ChartBitmap hands out a shared bitmap and the operations change their page in place, so
    // working on it directly would spoil the later pictures.
    CopyPixels(page, ChartBitmap());
    operation(page);
    return ToImage(page).save(folder.filePath(name + QStringLiteral(".png")));
}

}  // namespace

bool WriteGallery(const QString& path) {
    // QDir only holds the path and creates nothing: if the folder does not exist, the saves fail
    // and the answer is false.
    const QDir folder(path);
    bool ok = Save(folder, QStringLiteral("original"), [](imaging::cDIB&) {});
    // The &= always evaluates its right side, so the remaining pictures are still written after
    // one has failed; && in its place would skip them.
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
        // The palette is drawn from the page's own colours, so it has to be built before the
        // dither overwrites them.
        pal.CreateOptimal(page, 256, 8);
        imaging::cDIBDither().DitherToColorPalette(page, pal, true);
    });
    using Filter = std::function<void(imaging::cDIBFilter&, imaging::cDIB&)>;
    imaging::cDIB texture;
    texture.Create(48, 48);
    // Diagonal stripes in the first byte of each pixel, 12 steps from 96 to 184. Pixel 50 is row
    // 1, column 2, so its value is 96 + 3 * 8 = 120. As 48 is a multiple of 12, the stripes meet
    // without a seam when copies are laid side by side.
    for (int i = 0; i < 48 * 48; ++i) texture.lpBits()[4 * i] = static_cast<uint8_t>(96 + ((i / 48 + i % 48) % 12) * 8);
    // Each name becomes part of a file name, "Blur" giving filter-Blur.png, so names must be
    // unique or a later picture replaces an earlier one.
    const std::pair<const char*, Filter> filters[] = {
        {"Blur", [](auto& f, auto& d) { f.Blur(d); }},
        {"Soften", [](auto& f, auto& d) { f.Soften(d); }},
        {"Sharpen", [](auto& f, auto& d) { f.Sharpen(d); }},
        {"Relieve", [](auto& f, auto& d) { f.Relieve(d); }},
        {"Contour", [](auto& f, auto& d) { f.Contour(d); }},
        {"Outline", [](auto& f, auto& d) { f.Outline(d); }},
        {"Emboss", [](auto& f, auto& d) { f.Emboss(d); }},
        {"Engrave", [](auto& f, auto& d) { f.Engrave(d); }},
        {"RankFilterMaximum", [](auto& f, auto& d) { f.RankFilterMaximum(d); }},
        {"RankFilterMinimum", [](auto& f, auto& d) { f.RankFilterMinimum(d); }},
        {"Despeckle", [](auto& f, auto& d) { f.Despeckle(d); }},
        {"DespeckleMore", [](auto& f, auto& d) { f.DespeckleMore(d); }},
        {"SaltAndPepperRemoval", [](auto& f, auto& d) { f.SaltAndPepperRemoval(d); }},
        {"Greys", [](auto& f, auto& d) { f.Greys(d); }},
        {"Negative", [](auto& f, auto& d) { f.Negative(d); }},
        {"Contrast", [](auto& f, auto& d) { f.Contrast(d, 60); }},
        {"Saturation", [](auto& f, auto& d) { f.Saturation(d, 80); }},
        {"ShiftRGB", [](auto& f, auto& d) { f.ShiftRGB(d, 60, 0, -40); }},
        {"Shift", [](auto& f, auto& d) { f.Shift(d, 0xB4771F, 80, 30); }},
        {"ReplaceL", [](auto& f, auto& d) { f.ReplaceL(d, 0xB4771F, 0x00C000, 20, 20); }},
        {"ReplaceHS", [](auto& f, auto& d) { f.ReplaceHS(d, 0xB4771F, 0x00C000, 60, 10, 30); }},
        {"Colorize", [](auto& f, auto& d) { f.Colorize(d, 0.5f, 0.6f, 1.0f); }},
        {"Noise", [](auto& f, auto& d) { f.Noise(d, 40); }},
        {"Diffuse", [](auto& f, auto& d) { f.Diffuse(d, 4, 4); }},
        {"Pixelize", [](auto& f, auto& d) { f.Pixelize(d, 12); }},
        {"Scanlines", [](auto& f, auto& d) { f.Scanlines(d, 40, 40); }},
        {"Texturize", [&texture](auto& f, auto& d) { f.Texturize(d, texture); }},
    };
    for (const auto& [name, run] : filters)
        ok &= Save(folder, QStringLiteral("filter-") + QLatin1String(name), [&run](imaging::cDIB& page) {
            // A new filter object for each picture keeps settings or state of one run out of the
            // next.
            imaging::cDIBFilter filter;
            run(filter, page);
        });
    return ok;
}

}  // namespace bench
