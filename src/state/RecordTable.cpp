#include "state/RecordTable.h"

#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/VbError.h"

#include <algorithm>
#include <limits>

namespace state {

namespace {
constexpr long kErrInvalidPropertyValue = 380;
}

void RecordTable::throwTooLarge() { throw platform::VbError(7, QStringLiteral("Out of memory")); }

void RecordTable::fixLayout() {
    if (stride_ != 0) return;
    width_ = static_cast<uint32_t>(std::max(ColumnCount(), 1));
    stride_ = static_cast<uint32_t>(kHeadBytes + std::max<size_t>(width_, sizeof(uint32_t)));
}

void RecordTable::Reserve(qsizetype rows) {
    fixLayout();
    const size_t used = entries_.size();
    entries_.reserve(std::max(used, static_cast<size_t>(rows) * stride_));
    platform::AdviseHugePages(entries_.data() + used, entries_.capacity() - used);
}

void RecordTable::appendWide(uint8_t* entry, const Slot* fields, uint32_t count, uint32_t width, const Slot* key,
                             bool checked) {
    const uint32_t first = static_cast<uint32_t>(slots_.size() + (key ? 1 : 0));
    if (key) slots_.push_back(*key);
    Slot* out = slots_.Extend(width);
    std::copy(fields, fields + std::min(count, width), out);
    std::fill(out + std::min(count, width), out + width, Slot{});
    setHead(entry, kWide | (checked ? kChecked : 0) | (key ? kKeyed : 0) | width);
    setFirstSlot(entry, first);
}

uint32_t RecordTable::wideWidth(uint32_t count) const {
    const uint32_t width = std::max({count, static_cast<uint32_t>(ColumnCount()), 1u});
    if (width > kCountMask) throwTooLarge();
    return width;
}

void RecordTable::addWideRow(const Slot* fields, uint32_t count, bool checked) {
    const uint32_t width = wideWidth(count);
    if (slots_.size() + width > kMaxSlots) throwTooLarge();
    appendWide(newEntry(), fields, count, width, nullptr, checked);
}

void RecordTable::RowBatch::addWide(uint8_t* entry, const Slot* fields, uint32_t count, bool checked) {
    // A reader gives at most a field per column, so the width is the
    // table's, far below what a head can count.
    const uint32_t width = std::max({count, static_cast<uint32_t>(table_->ColumnCount()), 1u});
    const auto first = static_cast<uint32_t>(slots_.size());
    Slot* out = slots_.Extend(width);
    std::copy(fields, fields + std::min(count, width), out);
    std::fill(out + std::min(count, width), out + width, Slot{});
    setHead(entry, kWide | (checked ? kChecked : 0) | std::min(width, kCountMask));
    setFirstSlot(entry, first);
    wideRows_.push_back(rows_ - 1);
}

void RecordTable::RowBatch::addPlainWide(size_t start, const uint32_t* lengths, uint32_t count) {
    std::vector<Slot> fields(count);
    for (uint32_t i = 0; i < count; ++i) {
        fields[i] = Slot{static_cast<uint32_t>(start), lengths[i]};
        start += lengths[i] + table_->gap_;
    }
    AddRowFields(fields.data(), count, true);
}

void RecordTable::AddRowsToWrite(size_t rows) {
    fixLayout();
    entries_.Extend(rows * stride_);
    rowCount_ += rows;
}

void RecordTable::PlaceRows(const RowBatch& batch, size_t firstRow) {
    if (batch.entries_.size() != 0) std::memcpy(entryAt(firstRow), batch.entries_.data(), batch.entries_.size());
}

void RecordTable::EndPlacing(const RowBatch& batch, size_t firstRow) {
    if (batch.slots_.size() == 0) return;
    if (slots_.size() + batch.slots_.size() > kMaxSlots) throwTooLarge();
    const auto base = static_cast<uint32_t>(slots_.size());
    std::memcpy(slots_.Extend(batch.slots_.size()), batch.slots_.data(), batch.slots_.size() * sizeof(Slot));
    for (const size_t row : batch.wideRows_) {
        uint8_t* entry = entryAt(firstRow + row);
        setFirstSlot(entry, firstSlotOf(entry) + base);
    }
}

qsizetype RecordTable::AddRow(const QString& itemText, const QString& key) {
    fixLayout();
    const Slot keySlot = key.isEmpty() ? Slot{} : storeText(key);
    const Slot item = storeText(itemText);
    const uint32_t width = static_cast<uint32_t>(std::max(ColumnCount(), 1));
    if (slots_.size() + width + 1 > kMaxSlots || width > kCountMask) throwTooLarge();
    appendWide(newEntry(), &item, 1, width, key.isEmpty() ? nullptr : &keySlot, false);
    return RowCount() - 1;
}

void RecordTable::widen(uint8_t* entry) {
    const uint32_t head = headOf(entry);
    const uint8_t* lengths = entry + kHeadBytes;
    std::vector<Slot> fields(width_);
    size_t at = head & kStartMask;
    for (uint32_t i = 0; i < width_; ++i) {
        if (lengths[i] != 0) fields[i] = Slot{static_cast<uint32_t>(at), lengths[i]};
        at += lengths[i] + gap_;
    }
    if (slots_.size() + width_ > kMaxSlots) throwTooLarge();
    appendWide(entry, fields.data(), width_, width_, nullptr, head & kChecked);
}

void RecordTable::SetField(qsizetype row, int field, const QString& text) {
    if (field < 0 || (field > 0 && field >= ColumnCount()))
        throw platform::VbError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    uint8_t* entry = entryAt(static_cast<size_t>(row));
    if (!(headOf(entry) & kWide)) widen(entry);
    const uint32_t head = headOf(entry);
    const uint32_t count = head & kCountMask;
    if (static_cast<uint32_t>(field) >= count) {
        // Columns were added after the row: move its fields to the end.
        const auto columns = static_cast<uint32_t>(ColumnCount());
        if (slots_.size() + columns + 1 > kMaxSlots || columns > kCountMask) throwTooLarge();
        const uint32_t first = firstSlotOf(entry);
        if (head & kKeyed) slots_.push_back(slots_[first - 1]);
        const auto moved = static_cast<uint32_t>(slots_.size());
        for (uint32_t i = 0; i < count; ++i) slots_.push_back(slots_[first + i]);
        slots_.resize(moved + static_cast<size_t>(columns));
        setFirstSlot(entry, moved);
        setHead(entry, (head & ~kCountMask) | columns);
    }
    const Slot slot = storeText(text);
    slots_[static_cast<size_t>(firstSlotOf(entry)) + static_cast<size_t>(field)] = slot;
}

QString RecordTable::Field(qsizetype row, int field) const {
    const std::string_view bytes = FieldBytes(row, field);
    if (bytes.empty()) return QString();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString RecordTable::Key(qsizetype row) const {
    const uint8_t* entry = entryAt(static_cast<size_t>(row));
    const uint32_t head = headOf(entry);
    return (head & kWide) && (head & kKeyed) ? textOf(slots_[firstSlotOf(entry) - 1]) : QString();
}

void RecordTable::RemoveRow(qsizetype row) {
    uint8_t* entry = entryAt(static_cast<size_t>(row));
    const uint8_t* end = entries_.data() + entries_.size();
    std::memmove(entry, entry + stride_, static_cast<size_t>(end - entry) - stride_);
    entries_.resize(entries_.size() - stride_);
    --rowCount_;
}

void RecordTable::RemoveUncheckedRows() {
    size_t kept = 0;
    for (size_t row = 0; row < rowCount_; ++row) {
        const uint8_t* entry = entryAt(row);
        if (!(headOf(entry) & kChecked)) continue;
        if (kept != row) std::memcpy(entryAt(kept), entry, stride_);
        ++kept;
    }
    rowCount_ = kept;
    entries_.resize(kept * stride_);
}

bool RecordTable::AnyUnchecked() const {
    for (size_t row = 0; row < rowCount_; ++row)
        if (!(headOf(entryAt(row)) & kChecked)) return true;
    return false;
}

void RecordTable::SortByField(int field) {
    std::vector<QString> keys;
    keys.reserve(rowCount_);
    for (qsizetype i = 0; i < RowCount(); ++i) keys.push_back(Field(i, field));
    std::vector<size_t> order(rowCount_);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0;
    });
    platform::PlainArray<uint8_t> sorted;
    sorted.reserve(entries_.size());
    for (size_t i : order) std::memcpy(sorted.Extend(stride_), entryAt(i), stride_);
    entries_ = std::move(sorted);
}

void RecordTable::Clear() {
    entries_.clear();
    slots_.clear();
    rowCount_ = 0;
    columns_.clear();
    text_.clear();
    width_ = stride_ = gap_ = 0;
}

void RecordTable::AdoptText(QByteArray bytes) { text_ = std::move(bytes); }

platform::PagesFaultedAhead RecordTable::FaultInReserve() {
    return platform::PagesFaultedAhead({{entries_.data() + entries_.size(), entries_.capacity() - entries_.size()}});
}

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
