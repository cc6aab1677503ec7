#include "state/RecordTable.h"

#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/VbError.h"

#include <algorithm>
#include <limits>

namespace state {

namespace {
constexpr long kErrInvalidPropertyValue = 380;
}

qsizetype RecordTable::AddRow(const QString& itemText, const QString& key) {
    if (!key.isEmpty()) slots_.push_back(storeText(key));
    AddRowField(storeText(itemText));
    EndRow(1, false);
    rows_.back().keyed = key.isEmpty() ? 0 : 1;
    return RowCount() - 1;
}

void RecordTable::throwTooLarge() { throw platform::VbError(7, QStringLiteral("Out of memory")); }

void RecordTable::Reserve(qsizetype rows) {
    rows_.reserve(static_cast<size_t>(rows));
    slots_.reserve(static_cast<size_t>(rows) * static_cast<size_t>(std::max(ColumnCount(), 1)));
    platform::AdviseHugePages(rows_.data() + rows_.size(), (rows_.capacity() - rows_.size()) * sizeof(Row));
    platform::AdviseHugePages(slots_.data() + slots_.size(), (slots_.capacity() - slots_.size()) * sizeof(Slot));
}

platform::PagesFaultedAhead RecordTable::FaultInReserve() {
    return platform::PagesFaultedAhead({{slots_.data() + slots_.size(), (slots_.capacity() - slots_.size()) * sizeof(Slot)},
                                        {rows_.data() + rows_.size(), (rows_.capacity() - rows_.size()) * sizeof(Row)}});
}

void RecordTable::SetField(qsizetype row, int field, const QString& text) {
    if (field < 0 || (field > 0 && field >= ColumnCount()))
        throw platform::VbError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    Row& r = rows_[static_cast<size_t>(row)];
    if (static_cast<uint32_t>(field) >= r.slotCount) {
        // Columns were added after the row: move its fields to the end.
        if (slots_.size() + static_cast<size_t>(ColumnCount()) > kMaxSlots) throwTooLarge();
        if (r.keyed) slots_.push_back(slots_[r.firstSlot - 1]);
        const auto first = static_cast<uint32_t>(slots_.size());
        for (uint32_t i = 0; i < r.slotCount; ++i) slots_.push_back(slots_[r.firstSlot + i]);
        slots_.resize(first + static_cast<size_t>(ColumnCount()));
        r.firstSlot = first;
        r.slotCount = static_cast<uint32_t>(ColumnCount());
    }
    const Slot slot = storeText(text);
    slots_[static_cast<size_t>(r.firstSlot) + static_cast<size_t>(field)] = slot;
}

QString RecordTable::Field(qsizetype row, int field) const {
    const Row& r = rows_[static_cast<size_t>(row)];
    if (field < 0 || static_cast<uint32_t>(field) >= r.slotCount) return QString();
    return textOf(slots_[static_cast<size_t>(r.firstSlot) + static_cast<size_t>(field)]);
}

QString RecordTable::Key(qsizetype row) const {
    const Row& r = rows_[static_cast<size_t>(row)];
    return r.keyed ? textOf(slots_[r.firstSlot - 1]) : QString();
}

void RecordTable::RemoveRow(qsizetype row) { rows_.erase(rows_.begin() + row); }

void RecordTable::RemoveUncheckedRows() {
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const Row& r) { return !r.checked; }), rows_.end());
}

void RecordTable::SortByField(int field) {
    std::vector<QString> keys;
    keys.reserve(rows_.size());
    for (qsizetype i = 0; i < RowCount(); ++i) keys.push_back(Field(i, field));
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (size_t i : order) sorted.push_back(rows_[i]);
    rows_ = std::move(sorted);
}

void RecordTable::Clear() {
    rows_.clear();
    slots_.clear();
    columns_.clear();
    text_.clear();
}

void RecordTable::AdoptText(QByteArray bytes) { text_ = std::move(bytes); }

RecordTable::Slot RecordTable::storeText(const QString& text) {
    if (text.isEmpty()) return {};
    const QByteArray utf8 = text.toUtf8();
    if (static_cast<quint64>(text_.size()) + static_cast<quint64>(utf8.size()) >
        std::numeric_limits<uint32_t>::max())
        throwTooLarge();
    const Slot slot{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(utf8.size())};
    text_.append(utf8);
    return slot;
}

QString RecordTable::textOf(Slot slot) const {
    if (slot.length == 0) return QString();
    return QString::fromUtf8(text_.constData() + slot.start, slot.length);
}

}  // namespace state
