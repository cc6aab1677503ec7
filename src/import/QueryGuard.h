#pragma once
#include <QString>

namespace import {

// The data view and a reopened project run one reading statement only: the
// refusal message ("DELETE statement is not allowed in SQL") for a query
// that does not begin with select, with, values or "(", holds a second
// statement, or holds a word that writes or ends the transaction (insert,
// update, delete, commit, ...) outside its quoted texts, quoted names and
// comments; an empty text when it may run. The query is read as each
// known server would read it (SqlTokens.h), and refused when any reading
// refuses it; the message names the first word that is refused.
QString QueryRefusal(const QString& query);

}  // namespace import
