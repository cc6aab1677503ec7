#pragma once
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <mdbtools.h>

namespace platform::data {

// One value as the query engine takes it: Null, an integer, a real number
// or UTF-8 text (dates already as the user reads them).
using MdbCell = std::variant<std::monostate, int64_t, double, std::string>;
using MdbRow = std::vector<MdbCell>;

struct MdbColumnInfo {
    QString name;
    // The type the query engine declares: INTEGER, REAL, CURRENCY, BOOLEAN,
    // DATETIME, NUMERIC or TEXT (compared without regard to case).
    QString declaredType;
};

struct MdbTableInfo {
    QString name;
    bool system = false;
    int catalogIndex = 0;
};

// An Access file open read-only through libmdb. Tables are read whole on
// first use and kept for the life of the object.
class MdbDatabase {
public:
    // Fails with kErrGeneralFailure when libmdb cannot open the file.
    explicit MdbDatabase(const QString& path);
    ~MdbDatabase();
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    // Every table (user and system tables, no linked tables or queries), in catalog order.
    const std::vector<MdbTableInfo>& Tables() const { return tables_; }
    std::vector<MdbColumnInfo> Columns(int catalogIndex) const;
    // Every row of the table, in file order; read once, then kept.
    const std::vector<MdbRow>& Rows(int catalogIndex);

private:
    std::vector<MdbRow> ReadRows(int catalogIndex) const;

    MdbHandle* handle_ = nullptr;
    std::vector<MdbTableInfo> tables_;
    std::map<int, std::vector<MdbRow>> rows_;
};

}  // namespace platform::data
