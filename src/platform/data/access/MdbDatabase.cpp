#include "platform/data/access/MdbDatabase.h"

#include "platform/data/ChildProcess.h"
#include "platform/data/DataErrors.h"
#include "platform/data/NumberText.h"
#include "platform/data/access/JetDate.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#include <mdbtools.h>

namespace platform::data {
namespace {

// Texts are converted into a buffer of the handle's bind size: make room
// for the longest UTF-8 form a stored text can take (3 bytes per byte).
constexpr size_t kMinBindSize = 4096;
constexpr size_t kMaxBindSize = size_t(64) << 20;

struct TableDefFree {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefFree>;

struct GFree {
    void operator()(char* text) const { g_free(text); }
};
std::string TakeText(char* text) {
    std::unique_ptr<char, GFree> owned(text);
    return text ? std::string(text) : std::string();
}

template <typename T>
T ReadLittleEndian(const unsigned char* at) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= Bits(at[i]) << (8 * i);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString DeclaredType(int type) {
    switch (type) {
    case MDB_BOOL: return QStringLiteral("BOOLEAN");
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return QStringLiteral("INTEGER");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT:
    case MDB_DOUBLE: return QStringLiteral("REAL");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_NUMERIC: return QStringLiteral("NUMERIC");
    // Jet compares texts without regard to case; so do these columns.
    default: return QStringLiteral("TEXT COLLATE NOCASE");
    }
}

// The size a fixed-size type takes in the row, 0 for variable ones.
size_t FixedSize(int type) {
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

MdbCell NumericCell(MdbHandle* mdb, const MdbColumn& column, int start) {
    const std::string text = TakeText(mdb_numeric_to_string(mdb, start, column.col_scale, column.col_prec));
    if (column.col_scale == 0) {
        try {
            size_t used = 0;
            const long long whole = std::stoll(text, &used);
            if (used == text.size()) return int64_t(whole);
        } catch (const std::exception&) {
        }
    }
    return text;  // too long for an integer: keep every digit
}

MdbCell TextCell(MdbHandle* mdb, int type, int start, int size) {
    size_t needed = size_t(size) * 3 + 16;
    if (type == MDB_MEMO && start + 4 <= MDB_PGSIZE)
        needed = size_t(ReadLittleEndian<uint32_t>(mdb->pg_buf + start) & 0x3FFFFFFF) * 3 + 16;
    mdb_set_bind_size(mdb, std::clamp(needed, kMinBindSize, kMaxBindSize));
    return TakeText(mdb_col_to_string(mdb, mdb->pg_buf, start, type, size));
}

// One field of the row that libmdb has just cracked, read from the page.
MdbCell ReadCell(MdbHandle* mdb, const MdbColumn& column, const MdbField& field) {
    // A yes/no value lives in the row's null mask: "null" there means No.
    if (column.col_type == MDB_BOOL) return int64_t(field.is_null ? 0 : 1);
    if (field.is_null) return std::monostate();
    const int start = field.start;
    const size_t fixed = FixedSize(column.col_type);
    if (start < 0 || size_t(start) + std::max<size_t>(fixed, size_t(std::max(field.siz, 0))) > MDB_PGSIZE)
        return std::monostate();  // a damaged row: better no value than a wrong one
    const unsigned char* at = mdb->pg_buf + start;
    switch (column.col_type) {
    case MDB_BYTE: return int64_t(at[0]);
    case MDB_INT: return int64_t(ReadLittleEndian<int16_t>(at));
    case MDB_LONGINT: return int64_t(ReadLittleEndian<int32_t>(at));
    case MDB_MONEY: return double(ReadLittleEndian<int64_t>(at)) / 10000.0;
    case MDB_FLOAT: return CleanSingle(ReadLittleEndian<float>(at));
    case MDB_DOUBLE: return ReadLittleEndian<double>(at);
    case MDB_DATETIME: return JetDateText(ReadLittleEndian<double>(at)).toStdString();
    case MDB_NUMERIC: return NumericCell(mdb, column, start);
    case MDB_REPID: return TakeText(mdb_uuid_to_string(mdb->pg_buf, start));
    case MDB_TEXT:
    case MDB_MEMO: return TextCell(mdb, column.col_type, start, field.siz);
    case MDB_BINARY:
        return QByteArray(reinterpret_cast<const char*>(at), field.siz).toHex().toUpper().toStdString();
    default: return std::string();  // OLE objects and the like have no text
    }
}

// ---- What the child process does: libmdb's reading, handed back as bytes.

struct HandleClose {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using HandlePtr = std::unique_ptr<MdbHandle, HandleClose>;

HandlePtr OpenWithCatalog(const QByteArray& path) {
    HandlePtr mdb(mdb_open(path.constData(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) return nullptr;
    return mdb;
}

MdbCatalogEntry* CatalogEntry(MdbHandle* handle, int catalogIndex) {
    if (catalogIndex < 0 || unsigned(catalogIndex) >= handle->num_catalog) return nullptr;
    return static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle->catalog, catalogIndex));
}

// The table's definition with its columns read; null when it cannot be read.
TableDefPtr ReadTableDef(MdbHandle* handle, int catalogIndex) {
    MdbCatalogEntry* entry = CatalogEntry(handle, catalogIndex);
    if (!entry || entry->object_type != MDB_TABLE) return nullptr;
    TableDefPtr table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get())) return nullptr;
    return table;
}

QByteArray ReadCatalogHere(const QByteArray& path) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const HandlePtr mdb = OpenWithCatalog(path);
    out << bool(mdb);
    if (!mdb) return bytes;
    std::vector<int> indexes;
    for (unsigned i = 0; i < mdb->num_catalog; ++i)
        if (CatalogEntry(mdb.get(), int(i))->object_type == MDB_TABLE) indexes.push_back(int(i));
    out << quint32(indexes.size());
    for (const int index : indexes) {
        MdbCatalogEntry* entry = CatalogEntry(mdb.get(), index);
        const bool system = mdb_is_system_table(entry) != 0;
        out << QString::fromUtf8(entry->object_name) << system << qint32(index);
        // The query engine needs the columns of the user tables only.
        const TableDefPtr table = system ? nullptr : ReadTableDef(mdb.get(), index);
        out << bool(table);
        if (!table) continue;
        out << quint32(table->num_cols);
        for (unsigned c = 0; c < table->num_cols; ++c) {
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            out << QString::fromUtf8(column->name) << DeclaredType(column->col_type);
        }
    }
    return bytes;
}

void WriteCell(QDataStream& out, const MdbCell& cell) {
    if (const auto* whole = std::get_if<int64_t>(&cell))
        out << quint8(1) << qint64(*whole);
    else if (const auto* real = std::get_if<double>(&cell))
        out << quint8(2) << *real;
    else if (const auto* text = std::get_if<std::string>(&cell))
        out << quint8(3) << QByteArray::fromStdString(*text);
    else
        out << quint8(0);
}

QByteArray ReadRowsHere(const QByteArray& path, int catalogIndex, const QString& name) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const HandlePtr mdb = OpenWithCatalog(path);
    MdbCatalogEntry* entry = mdb ? CatalogEntry(mdb.get(), catalogIndex) : nullptr;
    // The file may have changed since its catalog was read.
    const TableDefPtr table =
        entry && QString::fromUtf8(entry->object_name) == name ? ReadTableDef(mdb.get(), catalogIndex) : nullptr;
    out << bool(table);
    if (!table) return bytes;
    mdb_rewind_table(table.get());
    std::vector<MdbField> fields(MDB_MAX_COLS);
    MdbHandle* handle = mdb.get();
    while (mdb_fetch_row(table.get())) {
        // libmdb has the row's page in pg_buf; crack the row again to see
        // its nulls and raw values, which the bound texts hide.
        int start = 0;
        size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(handle, int(table->cur_row) - 1, &start, &size) != 0) continue;
        const int count = mdb_crack_row(table.get(), start, size, fields.data());
        MdbRow row(table->num_cols);
        for (int i = 0; i < count && i < MDB_MAX_COLS; ++i) {
            const int index = fields[i].colnum;
            if (index < 0 || unsigned(index) >= table->num_cols) continue;
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, index));
            row[index] = ReadCell(handle, *column, fields[i]);
        }
        out << true << quint32(row.size());
        for (const MdbCell& cell : row) WriteCell(out, cell);
    }
    out << false;
    return bytes;
}

// ---- What the program reads of the child's answer.

// The child's answer comes whole (ChildProcess.h); what is left to check
// is that it read as it was written, to its last byte.
bool ReadToTheEnd(const QDataStream& in) { return in.status() == QDataStream::Ok && in.atEnd(); }

[[noreturn]] void FailFile(const QString& path) {
    Fail(kErrGeneralFailure, QStringLiteral("The database file '%1' cannot be read.").arg(path));
}

[[noreturn]] void FailTable(const QString& name) {
    Fail(kErrGeneralFailure, QStringLiteral("The table '%1' cannot be read.").arg(name));
}

std::optional<MdbCell> ReadCellFrom(QDataStream& in) {
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case 0: return MdbCell();
    case 1: {
        qint64 whole = 0;
        in >> whole;
        return MdbCell(int64_t(whole));
    }
    case 2: {
        double real = 0;
        in >> real;
        return MdbCell(real);
    }
    case 3: {
        QByteArray text;
        in >> text;
        return MdbCell(text.toStdString());
    }
    default: return std::nullopt;
    }
}

}  // namespace

MdbDatabase::MdbDatabase(const QString& path) : path_(path) {
    const QByteArray encoded = QFile::encodeName(path);
    const auto answer = RunInChildProcess([&] { return ReadCatalogHere(encoded); }, QFileInfo(path).size());
    if (!answer) FailFile(path);
    QDataStream in(*answer);
    bool opened = false;
    quint32 count = 0;
    in >> opened;
    if (!opened) FailFile(path);
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        MdbTableInfo table;
        qint32 index = 0;
        bool hasColumns = false;
        in >> table.name >> table.system >> index >> hasColumns;
        table.catalogIndex = index;
        if (hasColumns) {
            quint32 columnCount = 0;
            in >> columnCount;
            std::vector<MdbColumnInfo> columns;
            for (quint32 c = 0; c < columnCount && in.status() == QDataStream::Ok; ++c) {
                MdbColumnInfo column;
                in >> column.name >> column.declaredType;
                columns.push_back(std::move(column));
            }
            columns_[index] = std::move(columns);
        }
        tables_.push_back(std::move(table));
    }
    if (!ReadToTheEnd(in)) FailFile(path);
}

const MdbTableInfo& MdbDatabase::Table(int catalogIndex) const {
    for (const MdbTableInfo& table : tables_)
        if (table.catalogIndex == catalogIndex) return table;
    Fail(kErrGeneralFailure, QStringLiteral("The database has no table numbered %1.").arg(catalogIndex));
}

std::vector<MdbColumnInfo> MdbDatabase::Columns(int catalogIndex) const {
    const MdbTableInfo& table = Table(catalogIndex);
    const auto found = columns_.find(catalogIndex);
    if (found == columns_.end()) FailTable(table.name);
    return found->second;
}

const std::vector<MdbRow>& MdbDatabase::Rows(int catalogIndex) {
    if (const auto found = rows_.find(catalogIndex); found != rows_.end()) return found->second;
    const MdbTableInfo& table = Table(catalogIndex);
    const QByteArray encoded = QFile::encodeName(path_);
    const auto answer =
        RunInChildProcess([&] { return ReadRowsHere(encoded, catalogIndex, table.name); }, QFileInfo(path_).size());
    if (!answer) FailTable(table.name);
    QDataStream in(*answer);
    bool readable = false;
    in >> readable;
    if (!readable) FailTable(table.name);
    const size_t width = Columns(catalogIndex).size();
    std::vector<MdbRow> rows;
    for (bool more = false; in >> more, more && in.status() == QDataStream::Ok;) {
        quint32 cells = 0;
        in >> cells;
        if (cells != width) FailTable(table.name);
        MdbRow row;
        row.reserve(cells);
        for (quint32 c = 0; c < cells; ++c) {
            auto cell = ReadCellFrom(in);
            if (!cell) FailTable(table.name);
            row.push_back(std::move(*cell));
        }
        rows.push_back(std::move(row));
    }
    if (!ReadToTheEnd(in)) FailTable(table.name);
    return rows_.emplace(catalogIndex, std::move(rows)).first->second;
}

}  // namespace platform::data
