#include "state/RecordTable.h"

#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/VbError.h"

#include <algorithm>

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
    setWord(entry, first);
    entry[kFlagsAt] = static_cast<uint8_t>(kWide | (checked ? kChecked : 0) | (key ? kKeyed : 0));
    setCount(entry, width);
}

uint32_t RecordTable::wideWidth(uint32_t count) const {
    const size_t width = std::max<size_t>({count, static_cast<size_t>(ColumnCount()), 1});
    if (width > kMaxSlots) throwTooLarge();
    return static_cast<uint32_t>(width);
}

void RecordTable::addWideRow(const Slot* fields, uint32_t count, bool checked) {
    const uint32_t width = wideWidth(count);
    if (slots_.size() + width > kMaxSlots) throwTooLarge();
    appendWide(newEntry(), fields, count, width, nullptr, checked);
}

void RecordTable::RowWriter::addWide(uint8_t* entry, const Slot* fields, uint32_t count, bool checked) {
    // A reader gives at most a field per column; the fields it lacks are
    // empty without a slot of their own.
    const uint32_t width = std::max(count, 1u);
    const size_t first = slots_.size();
    if (first + width > kMaxSlots) throwTooLarge();
    Slot* out = slots_.Extend(width);
    std::copy(fields, fields + count, out);
    if (count == 0) out[0] = Slot{};
    setWord(entry, static_cast<uint32_t>(first));
    entry[kFlagsAt] = static_cast<uint8_t>(kWide | (checked ? kChecked : 0));
    setCount(entry, width);
    wideRows_.push_back(given_ - 1);
}

void RecordTable::RowWriter::addPlainWide(size_t start, const uint32_t* lengths, uint32_t count) {
    scratch_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        scratch_[i] = Slot{static_cast<uint32_t>(start), lengths[i]};
        start += lengths[i] + table_->gap_;
    }
    AddRowFields(scratch_.data(), count, true);
}

void RecordTable::AddRowsToWrite(size_t rows) {
    fixLayout();
    entries_.Extend(rows * stride_);
    rowCount_ += rows;
}

void RecordTable::KeepRows(size_t rows) {
    if (rows >= rowCount_) return;
    rowCount_ = rows;
    entries_.resize(rows * stride_);
}

std::vector<size_t> RecordTable::WritingTurns(const std::vector<size_t>& firstRows) const {
    std::vector<const void*> starts;
    starts.reserve(firstRows.size());
    for (const size_t row : firstRows) starts.push_back(entries_.data() + row * stride_);
    return platform::HugePageTurns(starts);
}

size_t RecordTable::AddSlotsToJoin(size_t count) {
    const size_t first = slots_.size();
    if (first + count > kMaxSlots) throwTooLarge();
    slots_.Extend(count);
    return first;
}

void RecordTable::JoinWide(RowWriter& writer, size_t firstSlot) {
    if (writer.slots_.size() != 0)
        std::memcpy(slots_.data() + firstSlot, writer.slots_.data(), writer.slots_.size() * sizeof(Slot));
    const auto base = static_cast<uint32_t>(firstSlot);
    for (const size_t row : writer.wideRows_) {
        if (row >= writer.room_) break;
        uint8_t* entry = entryAt(writer.first_ + row);
        setWord(entry, wordOf(entry) + base);
    }
    writer.slots_ = {};
    writer.wideRows_ = {};
}

qsizetype RecordTable::AddRow(const QString& itemText, const QString& key) {
    fixLayout();
    const Slot keySlot = key.isEmpty() ? Slot{} : storeText(key);
    const Slot item = storeText(itemText);
    const uint32_t width = wideWidth(1);
    if (slots_.size() + width + 1 > kMaxSlots) throwTooLarge();
    appendWide(newEntry(), &item, 1, width, key.isEmpty() ? nullptr : &keySlot, false);
    return RowCount() - 1;
}

void RecordTable::widen(uint8_t* entry) {
    const bool checked = entry[kFlagsAt] & kChecked;
    const uint8_t* lengths = entry + kHeadBytes;
    std::vector<Slot> fields(width_);
    size_t at = wordOf(entry);
    for (uint32_t i = 0; i < width_; ++i) {
        if (lengths[i] != 0) fields[i] = Slot{static_cast<uint32_t>(at), lengths[i]};
        at += lengths[i] + gap_;
    }
    if (slots_.size() + width_ > kMaxSlots) throwTooLarge();
    appendWide(entry, fields.data(), width_, width_, nullptr, checked);
}

void RecordTable::SetField(qsizetype row, int field, const QString& text) {
    if (field < 0 || (field > 0 && field >= ColumnCount()))
        throw platform::VbError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    uint8_t* entry = entryAt(static_cast<size_t>(row));
    if (!(entry[kFlagsAt] & kWide)) widen(entry);
    const uint32_t count = countOf(entry);
    if (static_cast<uint32_t>(field) >= count) {
        // Columns were added after the row, or the reader kept only the
        // fields it found: move its fields to the end.
        const uint32_t columns = wideWidth(static_cast<uint32_t>(field) + 1);
        if (slots_.size() + columns + 1 > kMaxSlots) throwTooLarge();
        const uint32_t first = wordOf(entry);
        if (entry[kFlagsAt] & kKeyed) slots_.push_back(slots_[first - 1]);
        const auto moved = static_cast<uint32_t>(slots_.size());
        for (uint32_t i = 0; i < count; ++i) slots_.push_back(slots_[first + i]);
        slots_.resize(moved + static_cast<size_t>(columns));
        setWord(entry, moved);
        setCount(entry, columns);
    }
    const Slot slot = storeText(text);
    slots_[static_cast<size_t>(wordOf(entry)) + static_cast<size_t>(field)] = slot;
}

QString RecordTable::Field(qsizetype row, int field) const {
    const std::string_view bytes = FieldBytes(row, field);
    if (bytes.empty()) return QString();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString RecordTable::Key(qsizetype row) const {
    const uint8_t* entry = entryAt(static_cast<size_t>(row));
    return (entry[kFlagsAt] & kWide) && (entry[kFlagsAt] & kKeyed) ? textOf(slots_[wordOf(entry) - 1]) : QString();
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
        if (!(entry[kFlagsAt] & kChecked)) continue;
        if (kept != row) std::memcpy(entryAt(kept), entry, stride_);
        ++kept;
    }
    rowCount_ = kept;
    entries_.resize(kept * stride_);
}

bool RecordTable::AnyUnchecked() const {
    for (size_t row = 0; row < rowCount_; ++row)
        if (!(entryAt(row)[kFlagsAt] & kChecked)) return true;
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
    entries_ = {};
    slots_ = {};
    rowCount_ = 0;
    columns_ = {};
    text_ = QByteArray();
    width_ = stride_ = gap_ = 0;
}

void RecordTable::AdoptText(QByteArray bytes) { text_ = std::move(bytes); }

platform::PagesFaultedAhead RecordTable::FaultInReserve() {
    return platform::PagesFaultedAhead({{entries_.data() + entries_.size(), entries_.capacity() - entries_.size()}});
}

RecordTable::Slot RecordTable::storeText(const QString& text) {
    if (text.isEmpty()) return {};
    const QByteArray utf8 = text.toUtf8();
    if (static_cast<quint64>(text_.size()) + static_cast<quint64>(utf8.size()) > kMaxText) throwTooLarge();
    const Slot slot{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(utf8.size())};
    text_.append(utf8);
    return slot;
}

QString RecordTable::textOf(Slot slot) const {
    if (slot.length == 0) return QString();
    return QString::fromUtf8(text_.constData() + slot.start, slot.length);
}

}  // namespace state
