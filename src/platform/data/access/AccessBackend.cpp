/*
 * Answers SQL queries on an Access file by running them in an in-memory SQLite database to which
 * the file's tables are attached. OpenAccess checks the header and password before it builds the
 * backend. Query then compiles one statement, steps through it and copies the values into a
 * RowSet, while Tables takes its list straight from the MdbDatabase without SQL. Engine errors are
 * turned into the data layer's own numbers in FailQuery.
 */
#include "platform/data/access/AccessBackend.h"

#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/NumberText.h"
#include "platform/data/access/JetHeader.h"
#include "platform/data/access/MdbDatabase.h"
#include "platform/data/access/MdbVirtualTables.h"
#include "platform/runtime/WaitingWork.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace platform::data {
namespace {

constexpr qint64 kHeaderBytes = 4096;

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

JetHeader CheckedHeader(const QString& path) {
    QFile file(path);
    // Tested before opening, so that a missing path or a folder is reported as not found and not
    // as a failure to open.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        Fail(kErrGeneralFailure, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail(kErrGeneralFailure, QStringLiteral("The file '%1' cannot be opened: %2").arg(path, file.errorString()));
    const auto header = ReadJetHeader(file.read(kHeaderBytes));
    if (!header) Fail(kErrGeneralFailure, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    return *header;
}

// A result value as the user reads it, kept in the result.
void KeepResultValue(sqlite3_stmt* statement, int column, RowSet& result) {
    // SQLite types belong to values, not columns, so the choice is made anew for each value, and
    // one column may mix them.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return result.AppendNull();
    case SQLITE_INTEGER: {
        const sqlite3_int64 whole = sqlite3_column_int64(statement, column);
        // The declared type is known for a result column taken directly from a table column. For
        // an expression it is null, so a yes/no field used in a sum shows as a number.
        const char* declared = sqlite3_column_decltype(statement, column);
        if (declared && qstricmp(declared, "BOOLEAN") == 0) return result.Append(whole ? "True" : "False");
        // The temporary byte array lives until the end of the statement, and Append has copied its
        // bytes by then.
        return result.Append(std::string_view(QByteArray::number(whole)));
    }
    // NumberText's 15 digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    case SQLITE_FLOAT: return result.Append(NumberText(sqlite3_column_double(statement, column)));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // Two lowercase hex digits a byte: the bytes 10 and 255 give "0aff". An empty blob becomes
        // an empty text, not Null.
        return result.Append(std::string_view(QByteArray(bytes, sqlite3_column_bytes(statement, column)).toHex()));
    }
    default:
        return result.Append(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                              size_t(sqlite3_column_bytes(statement, column))));
    }
}

// The functions a reading query needs: figures, texts, dates, sums and
// window functions. The engine's other functions can reveal its memory,
// load code or fill memory at a stroke.
bool IsReadingFunction(const char* name) {
    // Names are compared in lower case because SQL function names ignore case, so a new entry must
    // be written in lower case.
    static const QSet<QByteArray> allowed = {
        "abs", "avg", "ceil", "ceiling", "char", "coalesce", "count", "cume_dist", "date", "datetime",
        "dense_rank", "first_value", "floor", "glob", "group_concat", "ifnull", "iif", "instr",
        "julianday", "lag", "last_value", "lead", "length", "like", "likelihood", "likely", "lower", "ltrim",
        "max", "min", "mod", "nth_value", "ntile", "nullif", "percent_rank", "power", "rank",
        "replace", "round", "row_number", "rtrim", "sign", "sqrt", "strftime", "substr", "substring", "sum",
        "time", "total", "trim", "trunc", "typeof", "unicode", "unixepoch", "unlikely", "upper"};
    return name && allowed.contains(QByteArray(name).toLower());
}

// A query may read and compute, nothing else: no attached files, no
// pragmas, no tables of its own, only the reading functions.
int ReadingOnly(void*, int action, const char*, const char* function, const char*, const char*) {
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_FUNCTION: return IsReadingFunction(function) ? SQLITE_OK : SQLITE_DENY;
    default: return SQLITE_DENY;
    }
}

// How many steps of the query engine pass between two looks at Cancel.
constexpr int kStepsBetweenLooks = 10000;

// The longest text or blob a query may make: the longest memo the reader
// takes, with room to spare.
constexpr int kLongestValue = 128 << 20;

class AccessBackend : public Backend {
public:
    explicit AccessBackend(const QString& path) : database_(path) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and that handle still has to
            // be closed.
            sqlite3_close(db);
            Fail(kErrGeneralFailure, QStringLiteral("The query engine cannot start."));
        }
        // Ownership passes to db_ before the tables are attached, so an exception from there on
        // still closes the engine.
        db_.reset(db);
        AttachMdbTables(db, database_);
        // Nothing a query does may change anything, nor reach past the
        // engine's own tables.
        sqlite3_exec(db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLongestValue);
        sqlite3_set_authorizer(db, ReadingOnly, nullptr);
        // A query that runs away (a recursive one without end) stops at the
        // memory budget or at Cancel.
        sqlite3_hard_heap_limit64(MemoryBudget());
        // A result of 1 interrupts the running statement; sqlite3_step then returns an error and
        // FailQuery reports the cancellation.
        sqlite3_progress_handler(db, kStepsBetweenLooks, [](void*) { return platform::WaitCancelled() ? 1 : 0; },
                                 nullptr);
    }

    RowSet Query(const QString& query) override {
        const QByteArray text = query.toUtf8();
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        // Compiles the first statement of the text and sets tail to what follows it.
        if (sqlite3_prepare_v2(db_.get(), text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK)
            FailQuery();
        std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(raw);
        // A text of blanks or comments compiles without error but yields no statement.
        if (!statement) Fail(kErrCommand, QStringLiteral("The query is empty."));
        // Trailing semicolons and blanks are accepted: "SELECT 1; ;" runs, "SELECT 1; SELECT 2" is
        // refused.
        if (!QByteArray(tail).replace(';', ' ').trimmed().isEmpty())
            Fail(kErrCommand, QStringLiteral("Characters found after end of SQL statement."));

        const int columns = sqlite3_column_count(statement.get());
        if (columns == 0) Fail(kErrCommand, QStringLiteral("The statement returns no records."));
        RowSet result;
        // The names come before the first value because the row set derives its rows from their
        // number.
        for (int c = 0; c < columns; ++c) result.names << QString::fromUtf8(sqlite3_column_name(statement.get(), c));
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) KeepResultValue(statement.get(), c, result);
            result.EndRow();
        }
        // Anything but SQLITE_DONE means that the rows are incomplete; the exception discards them
        // with the local result.
        if (rc != SQLITE_DONE) FailQuery();
        return result;
    }

    RowSet Tables() override {
        std::vector<MdbTableInfo> tables = database_.Tables();
        // Ordered as a tables schema list is: by type, then by name.
        std::stable_sort(tables.begin(), tables.end(), [](const MdbTableInfo& a, const MdbTableInfo& b) {
            // System tables sort first. Names that differ only in case count as equal and keep the
            // order in which the database listed them.
            if (a.system != b.system) return a.system;
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        RowSet result;
        result.names = TablesSchemaNames();
        for (const MdbTableInfo& table : tables) {
            // The four values appended for a table must match TablesSchemaNames in number and
            // order, or later rows shift.
            result.AppendNull();
            result.AppendNull();
            result.Append(table.name);
            result.Append(table.system ? "SYSTEM TABLE" : "TABLE");
            result.EndRow();
        }
        return result;
    }

private:
    [[noreturn]] void FailQuery() const {
        // Cancel is checked first because an interrupted statement also leaves an SQLite error,
        // which would otherwise be shown as a query failure. The error code and message describe
        // the connection's latest call, so this has to run directly after the one that failed.
        if (platform::WaitCancelled()) FailCancelled();
        if (sqlite3_errcode(db_.get()) == SQLITE_NOMEM) FailOverBudget();
        Fail(kErrCommand, QString::fromUtf8(sqlite3_errmsg(db_.get())));
    }

    // Declared before db_ and so destroyed after it: the engine closes while the database that its
    // tables were attached to still exists.
    MdbDatabase database_;
    std::unique_ptr<sqlite3, SqliteClose> db_;
};

}  // namespace

std::unique_ptr<Backend> OpenAccess(const QString& path, const std::optional<QString>& password) {
    const JetHeader header = CheckedHeader(path);
    // A file without a password opens whatever password is given. For one that has a password,
    // none given counts as an empty one and fails, and the comparison respects case.
    if (!header.password.isEmpty() && password.value_or(QString()) != header.password)
        Fail(kErrAuthentication, QStringLiteral("Not a valid password."));
    return std::make_unique<AccessBackend>(path);
}

}  // namespace platform::data
