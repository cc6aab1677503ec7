#pragma once
#include "platform/data/FieldValue.h"

#include <QStringList>
#include <vector>

namespace platform::data {

// A query's whole result: the field names and every record, read in one go
// when the query runs (the static cursor the program asks for), so the
// record count is exact and a failure mid-way leaves no partial result.
struct RowSet {
    QStringList names;
    std::vector<std::vector<FieldValue>> rows;  // each as long as names
};

}  // namespace platform::data
