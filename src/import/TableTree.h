#pragma once
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The data view's table tree: a root "Table Names" (key "ROOT") with one
// child per table, keyed by the table's name and its running number, so
// equal names still get keys of their own. A node's key is its
// Qt::UserRole data.
namespace import {

inline constexpr char kRootKey[] = "ROOT";

// Enabled, every node removed, the root added.
void PrepareTableTree(QTreeWidget& tree);
// A child of the root: key name + number, text name.
void AddTableNode(QTreeWidget& tree, const QString& name, int number);
void ExpandRoot(QTreeWidget& tree);
// Every node removed and the tree disabled (a source without tables).
void EmptyTableTree(QTreeWidget& tree);

QString NodeKey(const QTreeWidgetItem& node);

// A table's name as a query names it: unchanged when it is one word of
// letters, digits and underscores; otherwise quoted, in brackets for Access
// and SQL Server (as [Order Details]) or in double quotes for Oracle, so a
// name with a blank does not read as a name and an alias.
enum class NameQuotes { Brackets, DoubleQuotes };
QString QuotedTableName(const QString& name, NameQuotes quotes);

// Access's own tables, which are never listed: exactly (case included)
// one of its eight system table names.
bool IsAccessSystemTable(const QString& name);
// The name, or the empty text when it holds "Sys" anywhere (case
// included): such names are not listed either.
QString FilterSysName(const QString& name);

}  // namespace import
