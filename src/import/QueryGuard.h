#pragma once
#include <QString>

namespace import {

// The data view runs reading queries only. The refusal message for a query
// whose first word is create, insert, delete or update (in any case), or an
// empty text when it may run. The first word starts after any leading
// blanks, tabs and line breaks and ends at white space or "(".
QString QueryRefusal(const QString& query);

}  // namespace import
