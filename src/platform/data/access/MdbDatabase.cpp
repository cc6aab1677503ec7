#include "platform/data/access/MdbDatabase.h"

#include "platform/data/DataErrors.h"
#include "platform/data/NumberText.h"
#include "platform/data/access/JetDate.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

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

}  // namespace

MdbDatabase::MdbDatabase(const QString& path) {
    handle_ = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle_ || !mdb_read_catalog(handle_, MDB_TABLE)) {
        if (handle_) mdb_close(handle_);
        handle_ = nullptr;
        Fail(kErrGeneralFailure, QStringLiteral("The database file '%1' cannot be read.").arg(path));
    }
    for (unsigned i = 0; i < handle_->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle_->catalog, i));
        if (entry->object_type != MDB_TABLE) continue;
        tables_.push_back({QString::fromUtf8(entry->object_name), mdb_is_system_table(entry) != 0, int(i)});
    }
}

MdbDatabase::~MdbDatabase() {
    if (handle_) mdb_close(handle_);
}

namespace {

// The table's definition with its columns read.
TableDefPtr ReadTableDef(MdbHandle* handle, int catalogIndex) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle->catalog, catalogIndex));
    TableDefPtr table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        Fail(kErrGeneralFailure, QStringLiteral("The table '%1' cannot be read.").arg(QString::fromUtf8(entry->object_name)));
    return table;
}

}  // namespace

std::vector<MdbColumnInfo> MdbDatabase::Columns(int catalogIndex) const {
    const TableDefPtr table = ReadTableDef(handle_, catalogIndex);
    std::vector<MdbColumnInfo> columns;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        columns.push_back({QString::fromUtf8(column->name), DeclaredType(column->col_type)});
    }
    return columns;
}

const std::vector<MdbRow>& MdbDatabase::Rows(int catalogIndex) {
    auto found = rows_.find(catalogIndex);
    if (found == rows_.end()) found = rows_.emplace(catalogIndex, ReadRows(catalogIndex)).first;
    return found->second;
}

std::vector<MdbRow> MdbDatabase::ReadRows(int catalogIndex) const {
    const TableDefPtr table = ReadTableDef(handle_, catalogIndex);
    mdb_rewind_table(table.get());
    std::vector<MdbField> fields(MDB_MAX_COLS);
    std::vector<MdbRow> rows;
    rows.reserve(table->num_rows);
    while (mdb_fetch_row(table.get())) {
        // libmdb has the row's page in pg_buf; crack the row again to see
        // its nulls and raw values, which the bound texts hide.
        int start = 0;
        size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(handle_, int(table->cur_row) - 1, &start, &size) != 0) continue;
        const int count = mdb_crack_row(table.get(), start, size, fields.data());
        MdbRow row(table->num_cols);
        for (int i = 0; i < count && i < MDB_MAX_COLS; ++i) {
            const int index = fields[i].colnum;
            if (index < 0 || unsigned(index) >= table->num_cols) continue;
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, index));
            row[index] = ReadCell(handle_, *column, fields[i]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace platform::data
