#pragma once
#include "state/RecordTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace import {

// The scanner's sink for the records after the header: one ticked row per
// record into `Rows` (a record table, or a writer of a range of its rows),
// its fields pointing into the table's text. Empty lines are skipped; a
// record with more fields than columns stops the scan, and so does a record
// past the `room` the rows have.
template <typename Rows>
class RowSink {
public:
    RowSink(Rows& rows, int columns, size_t room = SIZE_MAX)
        : rows_(rows), fields_(static_cast<size_t>(columns)), room_(room) {}
    bool tooManyFields = false;
    bool tooManyRecords = false;

    bool EmptyLine() { return true; }
    bool Field(size_t start, size_t length) {
        if (count_ == fields_.size()) {
            tooManyFields = true;
            return false;
        }
        fields_[count_++] = state::RecordTable::Slot{static_cast<uint32_t>(start), static_cast<uint32_t>(length)};
        return true;
    }
    bool EndRecord() {
        if (room_ == 0) {
            tooManyRecords = true;
            return false;
        }
        --room_;
        rows_.AddRowFields(fields_.data(), static_cast<uint32_t>(count_), true);
        count_ = 0;
        return true;
    }

private:
    Rows& rows_;
    std::vector<state::RecordTable::Slot> fields_;
    size_t count_ = 0;
    size_t room_;
};

}  // namespace import
