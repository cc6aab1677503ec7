#pragma once
// Project templates written for tests, as the program writes them: one
// "key:value" line per pair, CR LF after each.
#include <QByteArray>
#include <QStringList>

namespace testing_support {

inline QByteArray TemplateText(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + "\r\n";
    return text;
}

// What Plot and OK leave in every project beside its data source: the
// item column, the value columns, the graph type and the chart size.
inline QStringList PlottedLines(const QString& item, const QStringList& values, int graphType,
                                const QString& width = QStringLiteral("6.5"),
                                const QString& height = QStringLiteral("4.25")) {
    QStringList lines{QStringLiteral("Item:") + item, QStringLiteral("ColCount:%1").arg(values.size())};
    for (int i = 0; i < values.size(); ++i) lines << QStringLiteral("Value%1:").arg(i) + values[i];
    lines << QStringLiteral("GraphType:%1").arg(graphType) << QStringLiteral("PageWidth:") + width
          << QStringLiteral("PageHeight:") + height;
    return lines;
}

}  // namespace testing_support
