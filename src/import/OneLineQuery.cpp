#include "import/OneLineQuery.h"

#include "import/SqlTokens.h"

#include <QRegularExpression>

namespace import {

namespace {

// The comment's words between block comment marks; marks inside it are
// broken up so that they neither end it early nor open another.
QString asBlockComment(QString words) {
    words.replace(QStringLiteral("*/"), QStringLiteral("* /"));
    words.replace(QStringLiteral("/*"), QStringLiteral("/ *"));
    return QStringLiteral("/*") + words + QStringLiteral(" */");
}

}  // namespace

QString OneLineQuery(const QString& query) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString folded;
    qsizetype copied = 0;
    for (const sql::Token& token : sql::Tokenize(query)) {
        if (token.kind != sql::TokenKind::LineComment) continue;
        folded += QStringView(query).mid(copied, token.start - copied);
        folded += asBlockComment(query.mid(token.start + 2, token.length - 2));
        copied = token.start + token.length;
    }
    folded += QStringView(query).mid(copied);
    return folded.replace(lineBreak, QStringLiteral(" "));
}

}  // namespace import
