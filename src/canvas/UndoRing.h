#pragma once
#include "canvas/PageState.h"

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

// Whether a page of `now` pixels, taking `before` from its top left, loses
// some of what is drawn on it: a pixel outside `now` that is not the page's
// back colour. Blank page cut away loses nothing.
bool CutsDrawing(const QImage& before, QSize now, QRgb back);

// The last states of the page in eleven slots, so that at most ten edits
// can be undone. Each slot keeps the page whole: its drawing at its size,
// and the size choices it was made with (PageState). Slot 0 is the base and
// always exists; the others come to exist the first time a push reaches
// them and go with a reset. Three indices walk the ring: the slot the page
// shows (current), the slot where undo stops (oldest) and the slot where
// redo stops (newest).
class UndoRing {
public:
    static constexpr int kSlots = 11;

    // Pushes the page as the newest state. A slot that holds a page of the
    // same size takes the new pixels in place.
    UndoMenuSwitch Push(const PageState& page);
    // A change of the page's size that cut part of its drawing, as one step
    // of Undo: the page as it was goes in first, unless the slot the page
    // shows holds that drawing already (an edit that keeps no state, as a
    // pasted selection's Done, may have changed it since), then the cut
    // page. One Undo then gives back the page's size and its whole drawing.
    UndoMenuSwitch PushCut(const PageState& before, const PageState& after);
    // A change of the page that takes no step of Undo (a size that cut
    // none of its drawing): the slot the page shows takes the page as it
    // now stands, so that Undo and Redo come back to it and not to the page
    // before the change. The indices and the menus stay.
    void Replace(const PageState& page);

    // One step back or forward. `page` is what the page shows now, or null
    // when the step landed on a slot that does not exist (the indices move
    // all the same).
    struct Step {
        const PageState* page;
        UndoMenuSwitch menus;
    };
    Step Undo();
    Step Redo();

    // Back to the fresh state with `page` as the base.
    UndoMenuSwitch Reset(const PageState& page);
    // Whether a page was given as the base: before it, there is nothing to
    // step back to.
    bool HasBase() const { return !slots_[0].picture.isNull(); }

    int Current() const { return current_; }
    int Oldest() const { return oldest_; }
    int Newest() const { return newest_; }
    bool SlotExists(int index) const { return index >= 0 && index < kSlots && exists_[index]; }
    const QImage& Slot(int index) const { return slots_.at(index).picture; }
    // Bytes of pixels the slots hold.
    std::size_t MemoryBytes() const;

private:
    static int forward(int index) { return index > kSlots - 2 ? 0 : index + 1; }
    static int back(int index) { return index <= 0 ? kSlots - 1 : index - 1; }
    Step show();
    void keep(const PageState& page);

    std::array<PageState, kSlots> slots_;
    std::array<bool, kSlots> exists_{true};
    int current_ = 0;
    int oldest_ = 0;
    int newest_ = 0;
};

}  // namespace canvas
