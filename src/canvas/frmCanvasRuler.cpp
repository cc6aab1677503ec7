// The canvas's inch ruler: one tile per inch over the page, rebuilt
// whenever the page takes a new size.
#include "canvas/InchRuler.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

void frmCanvas::BuildRuler() {
    platform::SetControlWidth(*hScale, ControlWidth(*MainPic));
    // The tiles of the last build go, each with its number.
    for (std::size_t i = 1; i < hSkale.size(); ++i) delete hSkale[i];
    hSkale.resize(1);
    lblH.resize(1);

    // Each tile is made like the one before it and placed after it, its
    // number where the one before has its own.
    const int tiles = RulerTileCount(ControlWidth(*MainPic));
    for (int i = 1; i <= tiles; ++i) {
        const platform::PictureBox& before = *hSkale.back();
        auto* tile = new platform::PictureBox(hScale);
        tile->SetPicture(before.Picture());
        platform::MoveControl(*tile, ControlLeft(before) + ControlWidth(before), ControlTop(before),
                              ControlWidth(before), ControlHeight(before));
        tile->show();
        const QLabel& numberBefore = *lblH.back();
        auto* number = new QLabel(QString::number(i), tile);
        number->setFont(numberBefore.font());
        number->setPalette(numberBefore.palette());
        number->setAttribute(Qt::WA_TranslucentBackground);
        number->adjustSize();
        platform::MoveControl(*number, ControlLeft(numberBefore), ControlTop(numberBefore));
        number->show();
        hSkale.push_back(tile);
        lblH.push_back(number);
    }
}

}  // namespace canvas
