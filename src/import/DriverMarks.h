#pragma once
#include <QString>
#include <QStringView>

namespace import {

// What a database driver acts on in a query's text before the server reads
// it. A driver rewrites ODBC escapes in braces ({fn ...}, {d ...},
// {ts ...}, {escape ...}, {call ...}, {oj ...}), @@identity and parameter
// markers (?), and it cuts the text into statements at a semicolon. It reads
// quotes and comments its own way, and a rewrite can drop a quote or a
// comment's start, so no reading of the text on our side tells what the
// server will get: a mark counts wherever it stands, in quoted texts and
// comments too. Only a semicolon that ends the text (blanks after it at
// most) is none.
//
// The first mark in the text ("{", "}", "?", "@@" or ";"), or an empty text
// when it holds none. One pass over the text.
QString FirstDriverMark(QStringView query);

}  // namespace import
