#include "platform/data/access/MdbVirtualTables.h"

#include "platform/data/DataErrors.h"
#include "platform/data/access/MdbDatabase.h"

#include <QString>
#include <QStringList>

namespace platform::data {
namespace {

struct MdbVTab : sqlite3_vtab {
    MdbDatabase* database = nullptr;
    int catalogIndex = 0;
};

struct MdbCursor : sqlite3_vtab_cursor {
    const std::vector<MdbRow>* rows = nullptr;
    size_t position = 0;
};

QString QuotedName(const QString& name) {
    QString quoted = name;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void SetError(char** target, const QString& message) {
    sqlite3_free(*target);
    *target = sqlite3_mprintf("%s", message.toUtf8().constData());
}

// argv[3] is the table's catalog index, given when the table was created.
int Connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
    if (argc < 4) return SQLITE_ERROR;
    auto* database = static_cast<MdbDatabase*>(aux);
    const int catalogIndex = QString::fromUtf8(argv[3]).toInt();
    try {
        QStringList columns;
        for (const MdbColumnInfo& column : database->Columns(catalogIndex))
            columns << QuotedName(column.name) + u' ' + column.declaredType;
        const QByteArray schema = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(u',')).toUtf8();
        if (const int rc = sqlite3_declare_vtab(db, schema.constData()); rc != SQLITE_OK) return rc;
    } catch (const VbError& failure) {
        *error = sqlite3_mprintf("%s", failure.Description().toUtf8().constData());
        return SQLITE_ERROR;
    }
    auto* table = new MdbVTab();
    table->database = database;
    table->catalogIndex = catalogIndex;
    *out = table;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table) {
    delete static_cast<MdbVTab*>(table);
    return SQLITE_OK;
}

// Every scan reads the whole table; SQLite filters and sorts.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = 1e6;
    return SQLITE_OK;
}

int OpenCursor(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = new MdbCursor();
    return SQLITE_OK;
}

int CloseCursor(sqlite3_vtab_cursor* cursor) {
    delete static_cast<MdbCursor*>(cursor);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**) {
    auto* cursor = static_cast<MdbCursor*>(base);
    auto* table = static_cast<MdbVTab*>(base->pVtab);
    try {
        cursor->rows = &table->database->Rows(table->catalogIndex);
    } catch (const VbError& failure) {
        SetError(&table->zErrMsg, failure.Description());
        // A table past the memory budget fails the query as the engine's own shortage does.
        return failure.Number() == kErrOutOfMemory ? SQLITE_NOMEM : SQLITE_ERROR;
    }
    cursor->position = 0;
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* base) {
    ++static_cast<MdbCursor*>(base)->position;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base) {
    const auto* cursor = static_cast<MdbCursor*>(base);
    return !cursor->rows || cursor->position >= cursor->rows->size();
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int index) {
    const auto* cursor = static_cast<MdbCursor*>(base);
    const MdbRow& row = (*cursor->rows)[cursor->position];
    if (index < 0 || size_t(index) >= row.size()) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const MdbCell& cell = row[size_t(index)];
    if (const auto* whole = std::get_if<int64_t>(&cell)) {
        sqlite3_result_int64(context, *whole);
    } else if (const auto* real = std::get_if<double>(&cell)) {
        sqlite3_result_double(context, *real);
    } else if (const auto* text = std::get_if<std::string>(&cell)) {
        sqlite3_result_text(context, text->data(), int(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(context);
    }
    return SQLITE_OK;
}

int RowId(sqlite3_vtab_cursor* base, sqlite3_int64* id) {
    *id = sqlite3_int64(static_cast<MdbCursor*>(base)->position);
    return SQLITE_OK;
}

sqlite3_module MakeModule() {
    sqlite3_module module{};
    module.iVersion = 1;
    module.xCreate = Connect;
    module.xConnect = Connect;
    module.xBestIndex = BestIndex;
    module.xDisconnect = Disconnect;
    module.xDestroy = Disconnect;
    module.xOpen = OpenCursor;
    module.xClose = CloseCursor;
    module.xFilter = Filter;
    module.xNext = Next;
    module.xEof = Eof;
    module.xColumn = Column;
    module.xRowid = RowId;
    return module;
}

const sqlite3_module kMdbModule = MakeModule();

}  // namespace

void AttachMdbTables(sqlite3* db, MdbDatabase& database) {
    if (sqlite3_create_module_v2(db, "mdb", &kMdbModule, &database, nullptr) != SQLITE_OK)
        Fail(kErrGeneralFailure, QString::fromUtf8(sqlite3_errmsg(db)));
    for (const MdbTableInfo& table : database.Tables()) {
        if (table.system) continue;
        const QByteArray create =
            QStringLiteral("CREATE VIRTUAL TABLE %1 USING mdb(%2)").arg(QuotedName(table.name)).arg(table.catalogIndex)
                .toUtf8();
        // A name SQLite keeps for itself (sqlite_...) cannot be queried; the
        // table stays in the list, and a query on it says it does not exist.
        sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    }
}

}  // namespace platform::data
