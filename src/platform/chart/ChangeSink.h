#pragma once
#include <cstdint>
#include <functional>

namespace platform::chart {

// Counts the chart's changes and tells one listener (the widget that shows
// the chart) once per batch: the listener hears the first change after it
// last acknowledged, so a fill of a million cells asks for one repaint.
class ChangeSink {
public:
    void Touch() {
        ++revision_;
        if (listener_ && !pending_) {
            pending_ = true;
            listener_();
        }
    }
    std::uint64_t Revision() const { return revision_; }
    void SetListener(std::function<void()> listener) {
        listener_ = std::move(listener);
        pending_ = false;
    }
    void Acknowledge() { pending_ = false; }

private:
    std::uint64_t revision_ = 0;
    bool pending_ = false;
    std::function<void()> listener_;
};

// A piece of the chart's settings that reports its changes to the chart.
class ChartPart {
public:
    explicit ChartPart(ChangeSink* sink) : sink_(sink) {}

protected:
    void Changed() const {
        if (sink_) sink_->Touch();
    }
    ChangeSink* sink() const { return sink_; }

private:
    ChangeSink* sink_;
};

}  // namespace platform::chart
