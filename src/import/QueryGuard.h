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
// that is refused. Where no word is, the guard may still refuse the query
// for a reason of its own, and then the message names that reason:
// - a mark that a database driver rewrites or cuts at before the server
//   reads the text ("{", "}", "?", "@@", or a ";" before its end;
//   DriverMarks.h), wherever it stands;
// - a name spelt in escapes (U&"..."), whose letters it cannot read;
// - a quoting on which the servers' readings disagree (where a quoted
//   text, quoted name, comment or statement ends): dollar quotes, escape
//   strings, a backslash before a quote, bracketed names around quotes, ...
//   (QuotingDisagreement.h): one reading may see a statement that another
//   takes for quoted text, and the guard trusts none to be right; the
//   message names the quoting and a spelling that every server reads alike.
// The time taken grows in proportion to the query's length.
QString QueryRefusal(const QString& query);

}  // namespace import
