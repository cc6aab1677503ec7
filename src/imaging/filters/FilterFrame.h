#pragma once
#include "imaging/PixelView.h"
#include "imaging/ProgressEvents.h"
#include "imaging/cDIB.h"

#include <cstdint>
#include <memory>

// The frame every filter runs in: it returns at once for an empty picture,
// takes the pixel views (and the working copy a copying filter reads
// from), visits rows of a region raising Progress after each, and on
// success detaches the views, raises ProgressEnd and releases the copy.
// On any other exit (an error) the views are detached and the copy is
// released as well, the pixels already written keep their values, and no
// ProgressEnd is raised.
namespace imaging::filters {

// How a filter holds the picture: in place, or reading a working copy
// made by a block copy from the picture's device context or by a stretch
// of the picture at its own size (both exact copies).
enum class WorkingCopy { None, ByLoadBlt, ByLoadDIBBlt };

// Rows or columns from `first` to `last` inclusive, every `step`.
struct Span {
    int first = 0;
    int last = -1;
    int step = 1;
};
// Every line of an extent; the lines that have a neighbour on both sides;
// every `step`-th line from 0.
inline Span All(int extent) { return {0, extent - 1, 1}; }
inline Span Interior(int extent) { return {1, extent - 2, 1}; }
inline Span Stepped(int extent, int step) { return {0, extent - 1, step}; }

// The value Progress carries after a row: the row's index, or a counter
// that grows by a fraction (a half over two passes, a quarter over four)
// and is raised rounded to the nearest integer, halves to even.
class ProgressCounter {
public:
    static ProgressCounter RowIndex() { return ProgressCounter(0.0f); }
    static ProgressCounter Half() { return ProgressCounter(0.5f); }
    static ProgressCounter Quarter() { return ProgressCounter(0.25f); }
    int32_t After(int row);

private:
    explicit ProgressCounter(float step) : step_(step) {}
    float step_;
    float value_ = 0.0f;
};

class FilterFrame {
public:
    FilterFrame(cDIB& picture, ProgressListener* listener, WorkingCopy copy);
    ~FilterFrame();
    FilterFrame(const FilterFrame&) = delete;
    FilterFrame& operator=(const FilterFrame&) = delete;

    // The picture has no bitmap: the filter does nothing and raises nothing.
    bool Empty() const { return empty_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture, written by the filter.
    const PixelView& Target() const { return target_; }
    // What the filter reads: the working copy, or the picture itself.
    const PixelView& Source() const { return copy_ ? copyView_ : target_; }

    // Visits the rows of `rows` in ascending order: visit(y), then Progress.
    template <class Visit>
    void Rows(const Span& rows, ProgressCounter& counter, Visit&& visit) {
        for (int y = rows.first; y <= rows.last; y += rows.step) {
            visit(y);
            RaiseProgress(counter.After(y));
        }
    }
    void RaiseProgress(int32_t value) const;

    // The filter's end: views detached, ProgressEnd raised, copy released.
    void Finish();

private:
    void Release();

    cDIB& picture_;
    ProgressListener* listener_;
    bool empty_ = true;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<cDIB> copy_;
    PixelView copyView_;
    PixelView target_;
};

}  // namespace imaging::filters
