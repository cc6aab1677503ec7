#include "canvas/UndoRing.h"

#include "platform/picture/ImageCopy.h"

namespace canvas {

UndoMenuSwitch UndoRing::Push(const QImage& page) {
    current_ = forward(current_);
    exists_[current_] = true;
    platform::CopyPixelsInto(page, slots_[current_]);
    newest_ = current_;
    if (oldest_ == current_) oldest_ = forward(oldest_);
    return {true, false};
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

UndoMenuSwitch UndoRing::Reset(const QImage& page) {
    current_ = oldest_ = newest_ = 0;
    for (int i = 1; i < kSlots; ++i) {
        exists_[i] = false;
        slots_[i] = QImage();
    }
    platform::CopyPixelsInto(page, slots_[0]);
    return {false, false};
}

std::size_t UndoRing::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const QImage& slot : slots_) bytes += static_cast<std::size_t>(slot.sizeInBytes());
    return bytes;
}

}  // namespace canvas
