#pragma once
#include "state/RecordTable.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace import {

// Records that end in [from, to) of a text without quoting: the line ends
// whose byte before is no line end (one right after another ends an empty
// line, or is the LF of a CR LF). A line end must come just before `from`.
size_t CountRecordEnds(const char* data, size_t from, size_t to);

// Splits parts of a delimited text into records on threads of their own,
// while the text is still coming in: each part (whole records, from just
// after a line end to just after a line end) written into a range of rows
// set aside in the table for it, the parts handed back in the order they
// were given. A part holding a double quote (while quoting is on) is left
// as it was, unsplit: a line end in it may be inside a quoted field, which
// only a reading from the start knows. The text must outlive the splitter;
// destroying it waits for its threads.
class CsvParts {
public:
    struct Part {
        size_t from = 0;
        size_t to = 0;
        size_t firstRow = 0;
        size_t rows = 0;             // set aside for it: CountRecordEnds
        std::optional<state::RecordTable::RowWriter> writer;
        bool ascii = true;           // every byte of the part is ASCII
        bool quoted = false;         // it holds a double quote, and was not split
        bool tooManyFields = false;  // a record with more fields than columns
        // Whether its rows are all there, as set aside.
        bool Complete() const { return !quoted && !tooManyFields && writer->Written() == rows; }
    };

    // The table's columns and field gap are set; `threads` at least 1.
    CsvParts(state::RecordTable& table, char* data, std::string_view delimiter, unsigned threads);
    ~CsvParts();
    CsvParts(const CsvParts&) = delete;
    CsvParts& operator=(const CsvParts&) = delete;

    // Splits [from, to) into the table's rows from `firstRow` on (`rows` of
    // them, added to the table already).
    void Add(size_t from, size_t to, size_t firstRow, size_t rows);
    // The oldest part not taken yet, once split; with `wait` it is waited
    // for. Nothing when no part is left (or, without `wait`, none is ready).
    std::optional<Part> Take(bool wait);

private:
    void work();
    void split(Part& part);

    state::RecordTable& table_;
    char* const data_;
    const std::string_view delimiter_;
    const bool quoting_;
    const int columns_;
    std::mutex mutex_;
    std::condition_variable work_, done_;
    // Given and not taken, oldest first, with whether each is split. Parts
    // are counted from the first ever given: parts_[0] is part `taken_`.
    std::deque<Part> parts_;
    std::deque<bool> split_;
    size_t taken_ = 0;
    size_t nextToSplit_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace import
