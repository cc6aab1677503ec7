/*
 * Checks the helpers that list the tables of a database: which names are left out, how the tree of
 * names is built and emptied, and how a name is written into a query. The tree goes through
 * prepare, add and expand in that order, and preparing it again drops the earlier nodes.
 */
#include "import/TableTree.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace import;

TEST(TableNames, AccessSystemTablesAndSysNamesAreNotListed) {
    for (const char* name : {"MSysAccessObjects", "MSysACEs", "MSysObjects", "MSysQueries", "MSysRelationships",
                             "MSysModules", "MSysModule", "MSysModules2"})
        EXPECT_TRUE(IsAccessSystemTable(QString::fromLatin1(name))) << name;
    // Exactly those names, case included.
    for (const char* name : {"msysobjects", "MSysObjects ", "MSysIMEXSpecs", "Orders"})
        EXPECT_FALSE(IsAccessSystemTable(QString::fromLatin1(name))) << name;

    // A name containing "Sys" in exactly that case, at the start or further in, comes back empty;
    // "sysLog" and "SYSTEM" lack it and come back unchanged.
    EXPECT_EQ(FilterSysName(QStringLiteral("SysLog")), QString());
    EXPECT_EQ(FilterSysName(QStringLiteral("MySystem")), QString());
    EXPECT_EQ(FilterSysName(QStringLiteral("sysLog")), QStringLiteral("sysLog"));
    EXPECT_EQ(FilterSysName(QStringLiteral("SYSTEM")), QStringLiteral("SYSTEM"));
}

TEST(TableTree, KeysAreNameAndRunningNumberUnderTheRoot) {
    QTreeWidget tree;
    // Disabled first, so that finding the tree enabled later proves the calls in between did it.
    tree.setEnabled(false);
    PrepareTableTree(tree);
    AddTableNode(tree, QStringLiteral("Orders"), 1);
    AddTableNode(tree, QStringLiteral("Orders"), 2);  // equal names, keys of their own
    ExpandRoot(tree);
    EXPECT_TRUE(tree.isEnabled());
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(NodeKey(*root), QStringLiteral("ROOT"));
    EXPECT_EQ(root->text(0), QStringLiteral("Table Names"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 2);
    // The key joins name and number, "Orders" and 1 giving "Orders1", while the text shown stays
    // the plain name.
    EXPECT_EQ(NodeKey(*root->child(0)), QStringLiteral("Orders1"));
    EXPECT_EQ(NodeKey(*root->child(1)), QStringLiteral("Orders2"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Orders"));

    PrepareTableTree(tree);  // a new listing starts from the root alone
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EmptyTableTree(tree);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(tree.isEnabled());
}

TEST(TableTree, NamesThatAreNotOneWordAreQuotedForTheQuery) {
    const struct {
        const char* name;
        const char* brackets;
        const char* quotes;
    } cases[] = {
        {"Orders", "Orders", "Orders"},
        {"order_2024", "order_2024", "order_2024"},
        {"Order Details", "[Order Details]", "\"Order Details\""},
        {"2024", "[2024]", "\"2024\""},
        {"a-b", "[a-b]", "\"a-b\""},
        {"say \"hi\"", "[say \"hi\"]", "\"say \"\"hi\"\"\""},
    };
    // Each name is tried in both styles. Brackets leave inner double quotes alone, whereas the
    // double quote style doubles them. A leading digit, a blank or a hyphen is enough to need
    // quoting; an underscore is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedTableName(QString::fromUtf8(c.name), NameQuotes::Brackets), QString::fromUtf8(c.brackets));
        EXPECT_EQ(QuotedTableName(QString::fromUtf8(c.name), NameQuotes::DoubleQuotes), QString::fromUtf8(c.quotes));
    }
    // A letter outside ASCII still counts as part of a word, so no brackets are added.
    EXPECT_EQ(QuotedTableName(QStringLiteral("Ums\u00e4tze"), NameQuotes::Brackets), QStringLiteral("Ums\u00e4tze"));
}
