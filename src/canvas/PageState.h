#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace canvas {

// What the option pane's "Canvas Size" panel shows of the page and what the
// printer and the preview are told of it: the boxes as they read, the two
// lists' entries, the orientation the boxes were last filled in, the page
// in whole inches and the paper's codes.
struct PageSizeChoices {
    QString heightBox;
    QString widthBox;
    int orientation = -1;  // entry of the orientation list, -1 none
    int sizeOption = -1;   // entry of the size list, -1 none
    std::optional<int> boxOrientation;
    int32_t widthWhole = 0;
    int32_t heightWhole = 0;
    QString paperSizeCode;
    QString paperOrientation;

    friend bool operator==(const PageSizeChoices&, const PageSizeChoices&) = default;
};

// The page as Undo and Redo give it back: its drawing (the composed image,
// at the page's size in pixels), its size in twips, the size choices it was
// last sized with and the ranges of its scroll bars.
struct PageState {
    QImage picture;
    double widthTwips = 0;
    double heightTwips = 0;
    PageSizeChoices choices = {};
    int horizontalScrollMax = 0;
    int verticalScrollMax = 0;
};

}  // namespace canvas
