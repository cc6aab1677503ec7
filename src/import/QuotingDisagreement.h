#pragma once
#include <QString>
#include <optional>

// Where the servers' readings of a query part ways, and what to tell the
// user about it. Each server the program may reach knows quotes and
// comments of its own (SqlTokens.h): PostgreSQL's dollar quotes and escape
// strings, SQL Server's and Access's bracketed names, MySQL's backslashes,
// hash comments and executable comments, Oracle's q-quotes. Where one
// reading takes for code what another takes for a quoted text or a
// comment, the query check cannot know which one the server will use, so
// the query is refused, and the message names the quoting that parted the
// readings and a spelling that every server reads alike.
namespace import {

// The place in the query where the readings of every known server first
// disagree about where a quoted text, quoted name, comment or statement
// ends: the start of the earliest such stretch any of them finds there.
// None when they agree throughout. One pass of each reading.
std::optional<qsizetype> FirstDisagreement(const QString& query);

// The refusal of a query whose readings part at `at`: the quoting found
// there, why the servers read it differently, and how to write it instead.
QString DisagreementRefusal(const QString& query, qsizetype at);

// The refusal of a query holding a name spelt in escapes (U&"..."), whose
// letters the check cannot read.
QString EscapedNameRefusal();

}  // namespace import
