/*
 * Builds the tree of table names and settles how a name is keyed, filtered and quoted.
 * PrepareTableTree must run before AddTableNode, whose nodes hang from the root it creates.
 * Callers tell the root from a table by the stored key, not by the text shown.
 */
#include "import/TableTree.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace import {

namespace {
QTreeWidgetItem* makeNode(const QString& key, const QString& text) {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, Qt::UserRole, key);
    return node;
}
}  // namespace

void PrepareTableTree(QTreeWidget& tree) {
    // A long table name scrolls into view instead of being cut short.
    tree.header()->setStretchLastSection(false);
    tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree.setEnabled(true);
    tree.clear();
    tree.addTopLevelItem(makeNode(QString::fromLatin1(kRootKey), QStringLiteral("Table Names")));
}

void AddTableNode(QTreeWidget& tree, const QString& name, int number) {
    // The number also keeps a table called ROOT apart from the root: as number 3 its key is
    // "ROOT3".
    tree.topLevelItem(0)->addChild(makeNode(name + QString::number(number), name));
}

void ExpandRoot(QTreeWidget& tree) {
    if (QTreeWidgetItem* root = tree.topLevelItem(0)) root->setExpanded(true);
}

void EmptyTableTree(QTreeWidget& tree) {
    tree.clear();
    tree.setEnabled(false);
}

QString NodeKey(const QTreeWidgetItem& node) { return node.data(0, Qt::UserRole).toString(); }

QString QuotedTableName(const QString& name, NameQuotes quotes) {
    // The empty test comes first because name[0] needs a character. "Order Details" fails on its
    // blank and "2020Sales" on its leading digit, so both get quoted.
    const bool plain = !name.isEmpty() && !name[0].isDigit() &&
                       std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
    if (plain) return name;
    // A quote inside the name is doubled so that it does not end the quoted name early.
    if (quotes == NameQuotes::DoubleQuotes) return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return u'[' + name + u']';
}

bool IsAccessSystemTable(const QString& name) {
    static const QStringList names = {"MSysAccessObjects", "MSysACEs", "MSysObjects",  "MSysQueries",
                                      "MSysRelationships", "MSysModules", "MSysModule", "MSysModules2"};
    return names.contains(name, Qt::CaseSensitive);
}

QString FilterSysName(const QString& name) {
    return name.contains(QLatin1String("Sys"), Qt::CaseSensitive) ? QString() : name;
}

}  // namespace import
