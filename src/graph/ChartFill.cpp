#include "graph/ChartFill.h"

#include "graph/PlainDecimal.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartError.h"
#include "platform/chart/ChartModel.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/SharedWork.h"
#include "platform/runtime/VbError.h"
#include "platform/runtime/WaitingWork.h"
#include "state/RecordTable.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace graph {

using platform::chart::ChartModel;
using platform::chart::DataGrid;

int ColumnPosition(const state::RecordTable& table, const QString& name) {
    for (int c = table.ColumnCount() - 1; c >= 0; --c)
        if (table.ColumnAt(c).text == name) return c + 1;
    return 0;
}

namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();
constexpr int kNoField = -1;

enum class Kind { Others, Pie };

enum class Cell { Blank, Number, Text };

// What a record's field holds, read the way the chart reads a typed figure.
// Plain ASCII figures are read here without building any string; anything
// else goes to the chart's own reading, which decides.
Cell ReadCell(const QString& text, double& value) {
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    while (begin < end && begin->isSpace()) ++begin;
    while (end > begin && (end - 1)->isSpace()) --end;
    if (begin == end) return Cell::Blank;
    char digits[64];
    const auto length = end - begin;
    if (length < static_cast<qsizetype>(sizeof digits)) {
        bool ascii = true;
        for (qsizetype i = 0; i < length && ascii; ++i) {
            const char16_t c = begin[i].unicode();
            ascii = c < 0x80;
            digits[i] = static_cast<char>(c);
        }
        if (ascii) {
            const auto [stop, error] = std::from_chars(digits, digits + length, value);
            if (error == std::errc() && stop == digits + length && std::isfinite(value)) return Cell::Number;
        }
    }
    return platform::chart::ParseCellNumber(text, value) ? Cell::Number : Cell::Text;
}

// A field's bytes that are no plain figure: from_chars, then the reading
// above.
[[gnu::noinline]] Cell ReadOtherCell(std::string_view bytes, const char* begin, const char* end, double& value) {
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc() && stop == end && std::isfinite(value) && end - begin < 64) return Cell::Number;
    return ReadCell(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())), value);
}

// The same from the field's UTF-8 bytes as the record list keeps them: an
// ASCII figure (blanks around it as QChar::isSpace takes them) is read in
// place; every other text takes the reading above. The bytes up to
// `readable` may be read beyond the field.
inline Cell ReadCell(std::string_view bytes, const char* readable, double& value) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    while (begin < end && blank(*begin)) ++begin;
    while (end > begin && blank(end[-1])) --end;
    if (begin == end) return Cell::Blank;
    if (readable - begin >= 9 ? ReadPlainDecimalInWord(begin, end, value) : ReadPlainDecimal(begin, end, value))
        return Cell::Number;
    return ReadOtherCell(bytes, begin, end, value);
}

// The record field (0 the item text, k sub-item k) each value column reads;
// kNoField for a column no header names. The first column of the table is
// field 0 like any other, so it plots its figures too.
std::vector<int> ValueFields(const state::RecordTable& table, const QStringList& values) {
    std::vector<int> fields;
    fields.reserve(static_cast<size_t>(values.size()));
    for (const QString& name : values) fields.push_back(ColumnPosition(table, name) - 1);
    return fields;
}

// Rows in a piece of a fill: pieces are shared out by turns among the
// threads (a thread held up holds up only its piece), and each is small
// enough (about a quarter of a millisecond) that the threads end close
// together: with twice as many rows the last pieces left some threads
// idle for half a millisecond at the end of a million-row fill.
constexpr std::size_t kRowsPerPiece = 8192;

// The most threads beside the caller that fill a chart.
constexpr unsigned kMostHelpers = 7;

// Writes `value` to `at` past the cache where the processor can: the
// columns are written once here and read much later.
inline void StoreValue(double* at, double value) {
#ifdef __SSE2__
    long long bits;
    std::memcpy(&bits, &value, sizeof bits);
    _mm_stream_si64(reinterpret_cast<long long*>(at), bits);
#else
    *at = value;
#endif
}

// Writes where a row's label lies in `text` past the cache, like the
// values ({0, 0} for none).
inline void StoreLabelSlot(DataGrid::LabelSlot* at, std::string_view label, const char* text) {
    const auto length = static_cast<std::uint32_t>(label.size());
    const std::uint64_t bits =
        length == 0 ? 0 : (std::uint64_t{length} << 32) | static_cast<std::uint32_t>(label.data() - text);
    static_assert(sizeof(DataGrid::LabelSlot) == sizeof bits && offsetof(DataGrid::LabelSlot, length) == 4);
#ifdef __SSE2__
    _mm_stream_si64(reinterpret_cast<long long*>(at), static_cast<long long>(bits));
#else
    std::memcpy(at, &bits, sizeof bits);
#endif
}

// The most fields of a row a piece reads through its own small list.
constexpr int kFieldsAtHand = 16;

// One piece of the fill: rows [first, end). Everything the loop touches
// is held in locals, as the stores past the cache could otherwise alias
// any of it.
struct FillPlan {
    const state::RecordTable* table;
    const int* fields;
    double* const* targets;
    std::size_t columns;
    int labelField;
    int reach;  // fields 0 .. reach - 1 of each row are read
    const char* text;  // the table's text, where the labels stay
    const char* readable;
    DataGrid::LabelSlot* labelSlots;
    bool labels;  // (the pie) whether rows are labelled; other types label every row
};

// Where no row is.
constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();

// What a piece of the fill ends with: the bytes of its labels, and (the
// pie) the row of its first cell that is no number.
struct PieceEnd {
    std::uint64_t labelBytes = 0;
    std::size_t badRow = kNoRow;
};

// Rows [first, end) null and unlabelled, as a pie's rows after a cell that
// is no number are.
void ClearRows(const FillPlan& plan, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        for (std::size_t j = 0; j < plan.columns; ++j) StoreValue(plan.targets[j] + i, kNull);
        StoreLabelSlot(plan.labelSlots + i, {}, plan.text);
    }
#ifdef __SSE2__
    _mm_sfence();
#endif
}

// One piece's rows read and written. `Columns` is the number of value
// columns where it is known at compile time (one or two, the usual charts:
// their fields and targets then stay in registers), 0 otherwise. `Pie`:
// a cell that is no number stops the piece there (the row keeps its label,
// its later cells and the piece's later rows are null and unlabelled).
template <std::size_t Columns, bool Pie>
PieceEnd FillPieceOf(const FillPlan& plan, std::size_t first, std::size_t end) {
    const state::RecordTable& table = *plan.table;
    const int reach = plan.reach;
    std::string_view atHand[kFieldsAtHand];
    std::vector<std::string_view> many;
    if (reach > kFieldsAtHand) many.resize(static_cast<std::size_t>(reach));
    std::string_view* cells = reach > kFieldsAtHand ? many.data() : atHand;
    const std::size_t columns = Columns > 0 ? Columns : plan.columns;
    const int* fields = plan.fields;
    double* const* targets = plan.targets;
    int fieldsHere[Columns > 0 ? Columns : 1];
    double* targetsHere[Columns > 0 ? Columns : 1];
    if constexpr (Columns > 0) {
        std::copy_n(plan.fields, Columns, fieldsHere);
        std::copy_n(plan.targets, Columns, targetsHere);
        fields = fieldsHere;
        targets = targetsHere;
    }
    const auto labelField = static_cast<std::size_t>(plan.labelField);
    const bool labels = !Pie || plan.labels;
    const char* const text = plan.text;
    const char* const readable = plan.readable;
    DataGrid::LabelSlot* const labelSlots = plan.labelSlots;
    PieceEnd piece;
    for (std::size_t i = first; i < end; ++i) {
        table.RowFieldBytes(static_cast<qsizetype>(i), reach, cells);
        std::size_t j = 0;
        for (; j < columns; ++j) {
            double value = kNull;
            if (fields[j] != kNoField) {
                const Cell cell = ReadCell(cells[static_cast<std::size_t>(fields[j])], readable, value);
                if constexpr (Pie)
                    if (cell == Cell::Text) break;
                if (cell != Cell::Number) value = kNull;
            }
            StoreValue(targets[j] + i, value);
        }
        const std::string_view label = labels ? cells[labelField] : std::string_view();
        StoreLabelSlot(labelSlots + i, label, text);
        piece.labelBytes += label.size();
        if constexpr (Pie) {
            if (j < columns) {
                for (; j < columns; ++j) StoreValue(targets[j] + i, kNull);
                ClearRows(plan, i + 1, end);
                piece.badRow = i;
                break;
            }
        }
    }
#ifdef __SSE2__
    _mm_sfence();  // the streamed values before the thread's work is seen done
#endif
    return piece;
}

template <bool Pie>
PieceEnd FillPieceAs(const FillPlan& plan, std::size_t first, std::size_t end) {
    switch (plan.columns) {
    case 1: return FillPieceOf<1, Pie>(plan, first, end);
    case 2: return FillPieceOf<2, Pie>(plan, first, end);
    default: return FillPieceOf<0, Pie>(plan, first, end);
    }
}

PieceEnd FillPiece(const FillPlan& plan, Kind kind, std::size_t first, std::size_t end) {
    return kind == Kind::Pie ? FillPieceAs<true>(plan, first, end) : FillPieceAs<false>(plan, first, end);
}

// Rows in a band of the grid's fresh memory: a huge page's worth of each
// column (and of the label places), faulted in together before any piece
// of the band is written.
constexpr std::size_t kRowsPerBand = (std::size_t{2} << 20) / sizeof(double);
static_assert(sizeof(DataGrid::LabelSlot) == sizeof(double) && kRowsPerBand % kRowsPerPiece == 0);

// The tests' step at each look at the Cancel (SetChartFillLookStep).
std::atomic<void (*)()> lookStep = nullptr;

// The Cancel of a fill behind the please-wait window, looked at before
// each turn by whichever thread takes it; never stopped for a fill here.
class FillStop {
public:
    explicit FillStop(FillRun run) : watched_(run == FillRun::BehindPleaseWait) {}
    bool Stopped() const {
        if (!watched_) return false;
        // Once stopped, the turns left pass at once.
        if (cancelled_.load(std::memory_order_relaxed)) return true;
        if (void (*const step)() = lookStep.load(std::memory_order_relaxed)) step();
        return cancelled_.load(std::memory_order_relaxed);
    }
    void Stop() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

private:
    const bool watched_;
    std::atomic<bool> cancelled_ = false;
};

// Runs the work here, or behind the please-wait window with its Cancel
// passed on to `stop`.
void RunFill(FillRun run, FillStop& stop, const std::function<void()>& work) {
    if (run == FillRun::Here) return work();
    platform::WaitFor([&] {
        const platform::CancelHook hook([&stop] { stop.Stop(); });
        work();
    });
}

// The fill of a chart with value columns: the rows in pieces on several
// threads, each piece's numbers and label places in one pass over its
// records, every cell and row label written. The labels stay where the
// table holds them, its text shared with the grid. A pie stops at its first
// cell that is no number: the rows after it are null and unlabelled.
FillEnd FillEveryCell(ChartModel& chart, const state::RecordTable& table, const std::vector<int>& fields,
                      int labelField, Kind kind, bool labels, FillRun run) {
    DataGrid& grid = chart.Grid();
    const auto rows = static_cast<std::size_t>(table.RowCount());
    std::vector<double*> targets;
    for (int j = 0; j < static_cast<int>(fields.size()); ++j) targets.push_back(grid.ColumnForWriting(j));
    const QByteArray& text = table.Text();
    const std::size_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
    const std::size_t bands = (rows + kRowsPerBand - 1) / kRowsPerBand;
    FillPlan plan{&table, fields.data(), targets.data(), fields.size(), labelField, 0, text.constData(),
                  text.constData() + text.size(), grid.RowLabelSlotsForWriting(), labels};
    plan.reach = std::max(labelField, *std::max_element(fields.begin(), fields.end())) + 1;
    // The grid's fresh memory is faulted in ahead of the pieces, a huge
    // page a turn (a band's worth of one column or of the label places), so
    // that no two threads meet the same fresh page (each would clear a huge
    // page of its own) and the pages are cleared on several threads at
    // once. The first two bands' pages take the first turns; then each
    // band's pieces, followed by the pages of the band two ahead. A piece
    // waits for its band's pages.
    std::vector<char*> arrays;  // the columns and the label places, eight bytes a row each
    for (double* column : targets) arrays.push_back(reinterpret_cast<char*>(column));
    arrays.push_back(reinterpret_cast<char*>(plan.labelSlots));
    struct Turn {
        std::size_t band;
        std::size_t item;  // the array a page is of, or the piece
        bool page;
    };
    std::vector<Turn> turns;
    turns.reserve(bands * arrays.size() + pieces);
    auto addPages = [&](std::size_t band) {
        if (band < bands)
            for (std::size_t a = 0; a < arrays.size(); ++a) turns.push_back({band, a, true});
    };
    addPages(0);
    addPages(1);
    constexpr std::size_t kPiecesPerBand = kRowsPerBand / kRowsPerPiece;
    for (std::size_t band = 0; band < bands; ++band) {
        for (std::size_t piece = band * kPiecesPerBand; piece < std::min(pieces, (band + 1) * kPiecesPerBand); ++piece)
            turns.push_back({band, piece, false});
        addPages(band + 2);
    }
    std::vector<std::atomic<std::size_t>> pagesLeft(bands);  // of each band, not yet faulted
    for (std::atomic<std::size_t>& left : pagesLeft) left.store(arrays.size());
    std::vector<std::uint64_t> labelBytes(pieces);  // of each piece
    std::atomic<std::size_t> badRow = kNoRow;  // (the pie) the first row of a cell that is no number
    FillStop stop(run);
    RunFill(run, stop, [&] {
        platform::ShareOut(turns.size(), kMostHelpers, [&](std::size_t k) {
            const Turn& turn = turns[k];
            std::atomic<std::size_t>& left = pagesLeft[turn.band];
            const std::size_t first = turn.page ? turn.band * kRowsPerBand : turn.item * kRowsPerPiece;
            // A stopped fill takes no more turns; a page's turn still counts,
            // so that no piece waits for it.
            const bool stopped = stop.Stopped();
            if (turn.page) {
                if (!stopped)
                    platform::FaultInNow(arrays[turn.item] + first * sizeof(double),
                                         std::min(rows - first, kRowsPerBand) * sizeof(double));
                if (left.fetch_sub(1, std::memory_order_acq_rel) == 1) left.notify_all();
                return;
            }
            if (stopped) return;
            for (std::size_t now = left.load(std::memory_order_acquire); now != 0;
                 now = left.load(std::memory_order_acquire))
                left.wait(now, std::memory_order_acquire);
            const PieceEnd piece = FillPiece(plan, kind, first, std::min(rows, first + kRowsPerPiece));
            labelBytes[turn.item] = piece.labelBytes;
            std::size_t bad = badRow.load();
            while (piece.badRow < bad && !badRow.compare_exchange_weak(bad, piece.badRow)) {
            }
        });
        // The pieces after the one that stopped the pie went on: their rows
        // are emptied, a piece a turn.
        const std::size_t bad = badRow.load();
        if (bad == kNoRow || stop.Stopped()) return;
        const std::size_t from = bad / kRowsPerPiece + 1;
        platform::ShareOut(pieces - std::min(pieces, from), kMostHelpers, [&](std::size_t k) {
            if (stop.Stopped()) return;
            const std::size_t first = (from + k) * kRowsPerPiece;
            ClearRows(plan, first, std::min(rows, first + kRowsPerPiece));
        });
    });
    if (stop.Cancelled()) {
        // Nothing of a stopped fill stays: its columns' memory goes at once.
        grid.Empty();
        return FillEnd::Cancelled;
    }
    const std::size_t bad = badRow.load();
    // The labels of the pieces up to the one that stopped a pie.
    const std::size_t labelled = bad == kNoRow ? pieces : bad / kRowsPerPiece + 1;
    if (labels)
        grid.ShareRowLabelText(text, static_cast<qsizetype>(std::accumulate(
                                         labelBytes.begin(), labelBytes.begin() + labelled, std::uint64_t{0})));
    // The current row ends on the last row labelled, as labelling through
    // it would leave it.
    if (labels && rows > 0) grid.SetRow(static_cast<int>(std::min(bad, rows - 1)) + 1);
    chart.Plot().SetDataSeriesInRow(kind == Kind::Pie);
    return bad == kNoRow ? FillEnd::Filled : FillEnd::BadValue;
}

FillEnd Fill(ChartModel& chart, const state::RecordTable& table, const ColumnChoice& columns, Kind kind,
             FillRun run) {
    const qsizetype records = table.RowCount();
    const qsizetype valueCount = columns.values.size();
    try {
        if (records > std::numeric_limits<int>::max() || valueCount > std::numeric_limits<int>::max())
            platform::chart::ThrowInvalidValue();
        if (kind == Kind::Pie) {
            chart.Plot().SetDataSeriesInRow(true);
            chart.SetChartType(platform::chart::kPie2D);
        }
        // With value columns every cell and row label is written (a pie's
        // after a bad cell too): nothing is cleared ahead.
        if (valueCount > 0)
            chart.Grid().SetSizeForFill(static_cast<int>(records), static_cast<int>(valueCount));
        else
            chart.Grid().SetSize(static_cast<int>(records), 0);
    } catch (const platform::VbError&) {
        return FillEnd::Refused;
    }

    DataGrid& grid = chart.Grid();
    const std::vector<int> fields = ValueFields(table, columns.values);
    // The item column's values label the rows; without a header of that
    // name the records' item texts do.
    const int labelField = std::max(ColumnPosition(table, columns.item), 1) - 1;
    bool anyFound = false;
    for (int j = 0; j < static_cast<int>(valueCount); ++j) {
        grid.SetColumn(j + 1);
        grid.SetColumnLabel(columns.values[j]);
        anyFound = anyFound || fields[static_cast<size_t>(j)] != kNoField;
    }
    if (valueCount == 0) {
        // No cell and no label: only the series' orientation.
        chart.Plot().SetDataSeriesInRow(kind == Kind::Pie);
        return FillEnd::Filled;
    }
    // A pie labels its rows only through a column it found (or a later item
    // column); the other types label every row.
    const bool labels = kind == Kind::Others || anyFound || labelField > 0;
    return FillEveryCell(chart, table, fields, labelField, kind, labels, run);
}

}  // namespace

FillEnd FillChart(ChartModel& chart, const state::RecordTable& table, const ColumnChoice& columns, FillRun run) {
    return Fill(chart, table, columns, Kind::Others, run);
}

FillEnd FillPieChart(ChartModel& chart, const state::RecordTable& table, const ColumnChoice& columns, FillRun run) {
    return Fill(chart, table, columns, Kind::Pie, run);
}

void SetChartFillLookStep(void (*step)()) { lookStep = step; }

}  // namespace graph
