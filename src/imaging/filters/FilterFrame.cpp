/*
 * Maps the picture, and a working copy when one is asked for, while a filter runs, then lets go of
 * them in a fixed order: views first, the copy's bitmap last.
 */
#include "imaging/filters/FilterFrame.h"

#include "imaging/Rounding.h"

namespace imaging::filters {

int32_t ProgressCounter::After(int row) {
    // With a step of 0.5, successive calls give 0, 1, 2, 2, as 0.5 and 1.5 round to even.
    if (step_ == 0.0f) return row;
    value_ += step_;
    return RoundToInt32(value_);
}

FilterFrame::FilterFrame(cDIB& picture, ProgressListener* listener, WorkingCopy copy)
    : picture_(picture), listener_(listener) {
    // Empty() stays true and no view is mapped, so callers test it first.
    if (!picture.hDIB()) return;
    empty_ = false;
    width_ = picture.Width();
    height_ = picture.Height();
    if (copy != WorkingCopy::None) {
        copy_ = std::make_unique<cDIB>();
        if (!copy_->Create(width_, height_, 0)) throw OutOfMemory();
        if (copy == WorkingCopy::ByLoadBlt)
            copy_->LoadBlt(picture.hDC(), 0, 0);
        else
            copy_->LoadDIBBlt(picture);
        copyView_ = MapDIBArray(*copy_);
    }
    target_ = MapDIBArray(picture);
}

FilterFrame::~FilterFrame() { Release(); }

void FilterFrame::RaiseProgress(int32_t value) const {
    if (listener_) listener_->Progress(value);
}

void FilterFrame::Release() {
    copyView_.Detach();
    target_.Detach();
    copy_.reset();
}

void FilterFrame::Finish() {
    copyView_.Detach();
    target_.Detach();
    // The listener is called only once this frame's views are detached.
    if (listener_) listener_->ProgressEnd();
    copy_.reset();
}

}  // namespace imaging::filters
