/*
 * Walks one token reader per known dialect through the same query in step, reducing each reader's
 * output to the places where quotes, comments and statements end. The first round in which those
 * places differ yields a position, and a clean run through to the end yields none. A caller then
 * passes that position back with the same query, and the character found there, sometimes with the
 * letters before it, selects the refusal text. Nothing is kept between calls, so the position
 * means something only for the query it came from.
 */
#include "import/QuotingDisagreement.h"

#include "import/SqlTokens.h"

#include <algorithm>
#include <vector>

namespace import {

namespace {

// Where a reading takes code to end: a quoted text or name, a comment or a
// statement's end, with its place in the text.
struct Bound {
    // 0 for a quoted text or name, 1 for a comment, 2 for a semicolon. Bounds are compared only
    // for equality, so the numbers need only differ from one another.
    int kind;
    qsizetype start;
    qsizetype end;
    bool operator==(const Bound&) const = default;
};

// Skips tokens that bound nothing and stops at the next one that does; false means the reader ran
// out, with `bound` left untouched. Texts and names share a kind on purpose: if one dialect reads
// "ab" at 0 as a text and another as a name, both give {0, 0, 4} and count as agreeing. Line and
// block comments are merged the same way.
bool nextBound(sql::TokenReader& reader, Bound& bound) {
    for (sql::Token token; reader.Next(token);) {
        switch (token.kind) {
        case sql::TokenKind::Text:
        case sql::TokenKind::Name: bound = {0, token.start, token.start + token.length}; return true;
        case sql::TokenKind::LineComment:
        case sql::TokenKind::BlockComment: bound = {1, token.start, token.start + token.length}; return true;
        case sql::TokenKind::Semicolon: bound = {2, token.start, token.start + token.length}; return true;
        default: break;
        }
    }
    return false;
}

// The letters right before `at` when they stand alone (no letter, digit,
// "_" or "$" before them), lower-cased: the prefix of a quoted text such as
// E'...' or q'[...]'.
QString prefixBefore(const QString& query, qsizetype at) {
    qsizetype from = at;
    while (from > 0 && query[from - 1].isLetter()) --from;
    // The loop has already taken every letter, so this catches digits, "_" and "$". In x1e'a' it
    // stops before the e, finds the 1 and returns nothing, because that e belongs to a longer
    // name.
    if (from > 0) {
        const QChar before = query[from - 1];
        if (before.isLetterOrNumber() || before == u'_' || before == u'$') return QString();
    }
    return query.mid(from, at - from).toLower();
}

bool startsWith(const QString& query, qsizetype at, const char* mark) {
    return QStringView(query).mid(at).startsWith(QLatin1String(mark));
}

}  // namespace

// Each round takes one bound from every reader and compares them all with the first reader's, so
// there must be at least one known dialect. Earlier rounds having matched, the readers enter each
// round from the same last bound.
std::optional<qsizetype> FirstDisagreement(const QString& query) {
    std::vector<sql::TokenReader> readers;
    readers.reserve(sql::KnownDialects().size());
    for (const sql::Dialect& dialect : sql::KnownDialects()) readers.emplace_back(query, dialect);
    for (;;) {
        Bound first{};
        const bool more = nextBound(readers.front(), first);
        bool agree = true;
        // Starting from the query's size lets any bound another reader finds replace it when the
        // first reader has run out.
        qsizetype earliest = more ? first.start : query.size();
        for (size_t k = 1; k < readers.size(); ++k) {
            Bound other{};
            const bool otherMore = nextBound(readers[k], other);
            if (otherMore != more || (more && !(other == first))) agree = false;
            // The minimum is taken over all readers, even after a mismatch is seen. For a # 'b', a
            // reader that starts a comment at 2 and one that starts a text at 4 give 2, the mark
            // that caused the split.
            if (otherMore) earliest = std::min(earliest, other.start);
        }
        if (!agree) return earliest;
        if (!more) return std::nullopt;
    }
}

QString DisagreementRefusal(const QString& query, qsizetype at) {
    // A position at the query's end becomes a null character, which matches no case below and
    // leads to the general message.
    const QChar c = at < query.size() ? query[at] : QChar();
    if (c == u'$')
        return QStringLiteral(
            "The query holds a text in dollar quotes ($$...$$), which only PostgreSQL reads as quoted: other servers "
            "would read what it holds as code. Write the text in single quotes, each quote in it doubled: 'it''s'.");
    if (c == u'\'') {
        const QString prefix = prefixBefore(query, at);
        if (prefix == QLatin1String("e"))
            return QStringLiteral(
                "The query holds an escape string (E'...') with a backslash before a quote, which PostgreSQL reads "
                "as a quote in the text and other servers as the text's end. Write the text in single quotes "
                "without the E, each quote in it doubled: 'quote''s'.");
        if (prefix == QLatin1String("q") || prefix == QLatin1String("nq"))
            return QStringLiteral(
                "The query holds a q-quoted text (q'[...]'), which only Oracle reads as quoted: other servers would "
                "read what it holds as code. Write the text in single quotes, each quote in it doubled: 'it''s'.");
        // Reached with any other prefix or with none.
        return QStringLiteral(
            "The query holds a backslash before a quote in a quoted text, which some servers read as a quote in the "
            "text and others as the text's end. Double a quote in a text ('it''s'), and write a backslash at a "
            "text's end with chr(92): 'C:' || chr(92).");
    }
    if (c == u'"')
        return QStringLiteral(
            "The query holds a backslash before a double quote in a quoted name, which some servers read as a quote "
            "in the name and others as the name's end. Leave the backslash out of the name.");
    if (c == u'[')
        return QStringLiteral(
            "The query holds square brackets around quotes or other marks ([...]), which SQL Server and Access read "
            "as a quoted name and other servers as code. Write names in double quotes (\"Units Sold\"), and a list "
            "of values with in: region in ('North', 'South').");
    if (c == u'`')
        return QStringLiteral(
            "The query holds back quotes around quotes or other marks (`...`), which MySQL and Access read as a "
            "quoted name and other servers as code. Write names in double quotes: \"Units Sold\".");
    if (c == u'#')
        return QStringLiteral(
            "The query holds \"#\" outside quotes, which MySQL reads as the start of a comment and other servers as "
            "part of a name. Write such a name in double quotes (\"a#b\"), and a comment after \"-- \".");
    if (startsWith(query, at, "--"))
        return QStringLiteral(
            "The query holds \"--\" without a blank after it, which MySQL does not read as a comment and other "
            "servers do. Put a blank after \"--\" in a comment, and between two minus signs: 1 - -1.");
    if (startsWith(query, at, "/*!"))
        return QStringLiteral(
            "The query holds a comment beginning \"/*!\", whose text MySQL runs as code. Leave out the \"!\", or "
            "the comment.");
    if (startsWith(query, at, "/*"))
        return QStringLiteral(
            "The query holds \"/*\" inside a comment, which SQL Server and PostgreSQL read as a comment in the "
            "comment and other servers do not, so they part on where it ends. Leave \"/*\" out of comments, or "
            "write comments after \"-- \".");
    // The fallback for a position where none of the marks above stands, such as a semicolon that
    // only some readers reach in that round.
    return QStringLiteral(
        "The servers the program may reach read the quotes or comments of this query differently, so it cannot "
        "tell where they end. Write texts in single quotes, each quote in them doubled ('it''s'), names in double "
        "quotes, and comments after \"-- \".");
}

QString EscapedNameRefusal() {
    return QStringLiteral(
        "The query holds a name spelt in escapes (U&\"...\"), which cannot be checked before it runs. Write the "
        "name in its own letters, in double quotes or without them.");
}

}  // namespace import
