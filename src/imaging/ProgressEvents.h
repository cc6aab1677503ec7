#pragma once
#include <cstdint>

namespace imaging {

// Hears the progress of a long image operation: Progress with how far it
// has come, then ProgressEnd once when it is done.
class ProgressListener {
public:
    virtual ~ProgressListener() = default;
    virtual void Progress(int32_t value) = 0;
    virtual void ProgressEnd() = 0;
};

// The event side of the bitmap, dither and filter classes.
class ProgressSource {
public:
    // The listener (not owned); nullptr: nobody listens.
    void SetListener(ProgressListener* listener) { listener_ = listener; }
    ProgressListener* Listener() const { return listener_; }

protected:
    void RaiseProgress(int32_t value) const {
        if (listener_) listener_->Progress(value);
    }
    void RaiseProgressEnd() const {
        if (listener_) listener_->ProgressEnd();
    }

private:
    ProgressListener* listener_ = nullptr;
};

}  // namespace imaging
