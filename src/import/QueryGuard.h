#pragma once
#include <QString>

namespace import {

// The data view and a reopened project run one reading statement only: the
// refusal message ("DELETE statement is not allowed in SQL") for a query
// that does not begin with select, with, values or "(", holds a second
// statement, holds a word that writes or ends the transaction (insert,
// update, delete, commit, ...) or names a function that acts on the server
// (pg_terminate_backend, advisory locks, ...) outside its quoted texts,
// quoted names and comments; an empty text when it may run.
//
// The query is read as each known server would read it (SqlTokens.h) and
// refused when any reading refuses it; the message names the first word
// that is refused. The guard does not trust any one reading to be right:
// a query on which the readings disagree about where a quoted text, name,
// comment or statement ends is refused as well, naming its first word.
// A query that holds, anywhere, a mark that a database driver rewrites or
// cuts at before the server reads the text ("{", "}", "?", "@@", or a ";"
// before its end; DriverMarks.h) is refused too, with a message that names
// the mark and why: the word check's message comes first where both apply.
// The time taken grows in proportion to the query's length.
QString QueryRefusal(const QString& query);

}  // namespace import
