/*
 * Keeps page states in a ring of slots. Push writes the slot after the current one, while Undo and
 * Redo only move current_ and return what is there. The returned switches turn a menu item off at
 * oldest_ or newest_; the moves themselves don't stop there, so callers must follow the switches.
 */
#include "canvas/UndoRing.h"

#include "platform/picture/ImageCopy.h"

namespace canvas {

bool CutsDrawing(const QImage& before, QSize now, QRgb back) {
    const QRect kept(QPoint(0, 0), now);
    for (int y = 0; y < before.height(); ++y) {
        // Rows within the new height lose only their part right of it.
        for (int x = y < kept.height() ? kept.width() : 0; x < before.width(); ++x)
            if ((before.pixel(x, y) | 0xFF000000u) != (back | 0xFF000000u)) return true;
    }
    return false;
}

void UndoRing::keep(const PageState& page) {
    PageState& slot = slots_[current_];
    // The slot's pixels are written in place where the size allows.
    QImage pixels = std::move(slot.picture);
    platform::CopyPixelsInto(page.picture, pixels);
    // This also shares the page's picture, which the next line replaces with the slot's own copy.
    slot = page;
    slot.picture = std::move(pixels);
}

UndoMenuSwitch UndoRing::Push(const PageState& page) {
    current_ = forward(current_);
    exists_[current_] = true;
    keep(page);
    // A push after an undo becomes the newest state, which ends redo. Once the ring comes round,
    // the oldest state is overwritten and oldest_ moves on.
    newest_ = current_;
    if (oldest_ == current_) oldest_ = forward(oldest_);
    return {true, false};
}

UndoMenuSwitch UndoRing::PushCut(const PageState& before, const PageState& after) {
    // Skipped when the current slot already holds the same pixels, so that one Undo after the cut
    // shows the page before it without a duplicate step.
    if (!exists_[current_] || slots_[current_].picture != before.picture) Push(before);
    return Push(after);
}

void UndoRing::Replace(const PageState& page) {
    exists_[current_] = true;
    keep(page);
}

UndoRing::Step UndoRing::show() { return {exists_[current_] ? &slots_[current_] : nullptr, {}}; }

UndoRing::Step UndoRing::Undo() {
    current_ = back(current_);
    Step step = show();
    if (current_ == oldest_) step.menus.undo = false;
    step.menus.redo = true;
    return step;
}

UndoRing::Step UndoRing::Redo() {
    current_ = forward(current_);
    Step step = show();
    step.menus.undo = true;
    if (current_ == newest_) step.menus.redo = false;
    return step;
}

UndoMenuSwitch UndoRing::Reset(const PageState& page) {
    current_ = oldest_ = newest_ = 0;
    for (int i = 1; i < kSlots; ++i) {
        exists_[i] = false;
        slots_[i] = PageState();
    }
    keep(page);
    return {false, false};
}

std::size_t UndoRing::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const PageState& slot : slots_) bytes += static_cast<std::size_t>(slot.picture.sizeInBytes());
    return bytes;
}

}  // namespace canvas
