/*
 * Runs a query through a connection's backend and lets callers walk the finished rows with one
 * cursor. Open fills the row set, MoveFirst and MoveNext shift position_, and FieldList and Field
 * are light handles that point back to the recordset and read its present state. Reading calls
 * need an open recordset, which RequireOpen enforces with kErrObjectClosed.
 */
#include "platform/data/Recordset.h"

#include "platform/data/Backend.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/runtime/WaitingWork.h"

namespace platform::data {
namespace {

[[noreturn]] void NoCurrentRecord() {
    Fail(kErrNoCurrentRecord,
         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                        "Requested operation requires a current record."));
}

}  // namespace

void Recordset::Open(const QString& query, Connection& connection, long, long) {
    // Closing first means that a failed connection or query leaves the recordset closed and empty,
    // not showing the earlier result.
    Close();
    const std::shared_ptr<Backend> backend = connection.OpenBackendOrFail();
    auto rows = std::make_shared<RowSet>();
    // The work owns shares of the backend and the row set and a copy of the query, so it touches
    // neither this recordset nor the caller's variables. The rows are moved in after Wait has
    // returned.
    connection.Wait([backend, rows, query] { *rows = backend->Query(query); });
    Assign(std::move(*rows));
}

void Recordset::Assign(RowSet rows) {
    rows_ = std::move(rows);
    position_ = 0;
    open_ = true;
}

void Recordset::Close() {
    open_ = false;
    rows_ = RowSet();
    position_ = 0;
}

long Recordset::State() const { return open_ ? 1 : 0; }

void Recordset::RequireOpen() const {
    if (!open_) Fail(kErrObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

long Recordset::RecordCount() const {
    RequireOpen();
    return long(rows_.RowCount());
}

void Recordset::MoveFirst() {
    RequireOpen();
    position_ = 0;
}

void Recordset::MoveNext() {
    RequireOpen();
    // The position may reach the row count, which is Eof, but not pass it: with 2 rows two moves
    // succeed and the third fails.
    if (position_ >= size_t(rows_.RowCount())) NoCurrentRecord();
    ++position_;
}

bool Recordset::Eof() const {
    RequireOpen();
    return position_ >= size_t(rows_.RowCount());
}

FieldList Recordset::Fields() const {
    RequireOpen();
    return FieldList(*this);
}

const RowSet& Recordset::Rows() const {
    RequireOpen();
    return rows_;
}

long FieldList::Count() const {
    owner_->RequireOpen();
    return long(owner_->rows_.names.size());
}

Field FieldList::Item(long index) const {
    if (index < 0 || index >= Count())
        Fail(kErrItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                              "requested name or ordinal."));
    return Field(*owner_, int(index));
}

// An exact match wins over an earlier one that differs in case: with fields "id" and "ID", asking
// for "ID" gives the second. The final Item(-1) is there to raise kErrItemNotFound.
Field FieldList::Item(const QString& name) const {
    const long index = owner_->rows_.names.indexOf(name);
    if (index >= 0) return Item(index);
    for (long i = 0; i < Count(); ++i)
        if (owner_->rows_.names[i].compare(name, Qt::CaseInsensitive) == 0) return Item(i);
    return Item(-1);
}

QString Field::Name() const {
    owner_->RequireOpen();
    return owner_->rows_.names.value(index_);
}

// The position is read at the time of the call, so a Field that is kept follows MoveNext. Eof also
// checks that the recordset is open.
FieldValue Field::Value() const {
    if (owner_->Eof()) NoCurrentRecord();
    return owner_->rows_.Value(qsizetype(owner_->position_), index_);
}

}  // namespace platform::data
