#pragma once
#include "platform/data/FieldValue.h"
#include "platform/data/RowSet.h"

#include <QString>

namespace platform::data {

class Connection;
class Recordset;

enum CursorTypeEnum : long { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum : long { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };

// One field of a recordset's current record.
class Field {
public:
    QString Name() const;
    // The current record's value; fails with kErrNoCurrentRecord at the end.
    FieldValue Value() const;

private:
    friend class FieldList;
    Field(const Recordset& owner, int index) : owner_(&owner), index_(index) {}
    const Recordset* owner_;
    int index_;
};

// A recordset's fields, in result order; valid while the recordset lives.
class FieldList {
public:
    long Count() const;
    // By position from 0, or by name without regard to case; an unknown
    // item fails with kErrItemNotFound.
    Field Item(long index) const;
    Field Item(const QString& name) const;
    Field operator[](long index) const { return Item(index); }
    Field operator[](const QString& name) const { return Item(name); }

private:
    friend class Recordset;
    explicit FieldList(const Recordset& owner) : owner_(&owner) {}
    const Recordset* owner_;
};

// The result of a query, read whole when it opens: a static, read-only
// snapshot that outlives its connection. Cursor and lock types are
// accepted as the callers give them.
class Recordset {
public:
    Recordset() = default;

    // Runs the query on an open connection. An open recordset is closed first.
    void Open(const QString& query, Connection& connection, long cursorType = adOpenForwardOnly,
              long lockType = adLockReadOnly);
    // Closing a closed recordset does nothing.
    void Close();
    long State() const;

    long RecordCount() const;
    void MoveFirst();
    // Fails with kErrNoCurrentRecord when already at the end.
    void MoveNext();
    // True past the last record (and for an empty result).
    bool Eof() const;
    FieldList Fields() const;
    // Every record at once, for a reader of the whole result (the record
    // list's table): the values as the source gave them.
    const RowSet& Rows() const;

private:
    friend class Connection;
    friend class Field;
    friend class FieldList;
    void Assign(RowSet rows);
    void RequireOpen() const;

    bool open_ = false;
    RowSet rows_;
    size_t position_ = 0;
};

}  // namespace platform::data
