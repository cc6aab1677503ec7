#pragma once
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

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

// An Access file read through libmdb. libmdb trusts what it reads, and a
// damaged file can make it run past its buffers or round in circles: it
// reads in a child process of its own (ChildProcess.h), and such a file
// fails as one that cannot be read. The file is opened read-only and never
// written.
class MdbDatabase {
public:
    // Reads the catalog and the user tables' columns; fails with
    // kErrGeneralFailure when the file cannot be read.
    explicit MdbDatabase(const QString& path);

    // Every table (user and system tables, no linked tables or queries), in catalog order.
    const std::vector<MdbTableInfo>& Tables() const { return tables_; }
    // A user table's columns; kErrGeneralFailure when they cannot be read.
    std::vector<MdbColumnInfo> Columns(int catalogIndex) const;
    // Every row of the table, in file order; read on first use, then kept.
    // kErrGeneralFailure when the table cannot be read.
    const std::vector<MdbRow>& Rows(int catalogIndex);

private:
    const MdbTableInfo& Table(int catalogIndex) const;

    QString path_;
    std::vector<MdbTableInfo> tables_;
    std::map<int, std::vector<MdbColumnInfo>> columns_;
    std::map<int, std::vector<MdbRow>> rows_;
};

}  // namespace platform::data
