#pragma once
// Helpers for the data-access tests (the layer's own and its backends').
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace data_test {

// A query result as texts; Null shows as "<null>".
struct Table {
    QStringList names;
    std::vector<QStringList> rows;
};

inline Table ReadAll(platform::data::Recordset& records) {
    Table table;
    const platform::data::FieldList fields = records.Fields();
    for (long i = 0; i < fields.Count(); ++i) table.names << fields[i].Name();
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
        QStringList row;
        for (long i = 0; i < fields.Count(); ++i) {
            const platform::data::FieldValue value = fields[i].Value();
            row << (value.IsNull() ? QStringLiteral("<null>") : value.ToText());
        }
        table.rows.push_back(row);
    }
    return table;
}

// Opens the connection, runs the query as the program does (static,
// optimistic) and reads every record.
inline Table Query(const QString& connectionText, const QString& query) {
    platform::data::Connection connection;
    connection.Open(connectionText);
    platform::data::Recordset records;
    records.Open(query, connection, platform::data::adOpenStatic, platform::data::adLockOptimistic);
    return ReadAll(records);
}

// The failure number an action throws, 0 when it succeeds.
inline long FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::VbError& failure) {
        return failure.Number();
    }
    return 0;
}

// The failure an action throws; fails the test when there is none.
inline platform::VbError FailureFrom(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::VbError& failure) {
        return failure;
    }
    ADD_FAILURE() << "expected a failure";
    return platform::VbError(0, QString());
}

}  // namespace data_test
