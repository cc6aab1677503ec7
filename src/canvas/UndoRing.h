#pragma once
#include <QImage>
#include <array>
#include <cstddef>
#include <optional>

namespace canvas {

// What an operation of the ring does to Edit > Undo and Edit > Redo: each
// item is switched on, off, or left as it is.
struct UndoMenuSwitch {
    std::optional<bool> undo;
    std::optional<bool> redo;
};

// The last states of the page in eleven slots, so that at most ten edits
// can be undone. Slot 0 is the base and always exists; the others come to
// exist the first time a push reaches them and go with a reset. Three
// indices walk the ring: the slot the page shows (current), the slot where
// undo stops (oldest) and the slot where redo stops (newest).
class UndoRing {
public:
    static constexpr int kSlots = 11;

    // Pushes the page as the newest state. A slot that holds a page of the
    // same size takes the new pixels in place.
    UndoMenuSwitch Push(const QImage& page);

    // One step back or forward. `picture` is what the page shows now, or
    // null when the step landed on a slot that does not exist (the indices
    // move all the same).
    struct Step {
        const QImage* picture;
        UndoMenuSwitch menus;
    };
    Step Undo();
    Step Redo();

    // Back to the fresh state with `page` as the base.
    UndoMenuSwitch Reset(const QImage& page);

    int Current() const { return current_; }
    int Oldest() const { return oldest_; }
    int Newest() const { return newest_; }
    bool SlotExists(int index) const { return index >= 0 && index < kSlots && exists_[index]; }
    const QImage& Slot(int index) const { return slots_.at(index); }
    // Bytes of pixels the slots hold.
    std::size_t MemoryBytes() const;

private:
    static int forward(int index) { return index > kSlots - 2 ? 0 : index + 1; }
    static int back(int index) { return index <= 0 ? kSlots - 1 : index - 1; }
    Step show();

    std::array<QImage, kSlots> slots_;
    std::array<bool, kSlots> exists_{true};
    int current_ = 0;
    int oldest_ = 0;
    int newest_ = 0;
};

}  // namespace canvas
