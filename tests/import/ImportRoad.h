#pragma once
// A running program at its start screen, for the tests that import from
// databases and workbooks, with readers for the data view and the column
// chooser. Header-only: the access, odbc and excel test programs share it.
#include "graph/frmAcceptData.h"
#include "import/ImportGlobals.h"
#include "import/TableTree.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/frmOptionsNew.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "support/ProgramSandbox.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace import_test {

// A record list row as texts: key, tick ("x" or ""), item text, sub-items.
inline QStringList RowTexts(const state::RecordListModel& list, qsizetype row) {
    QStringList texts{list.Table().Key(row), list.Checked(row) ? QStringLiteral("x") : QString()};
    for (int c = 0; c < std::max(list.ColumnCount(), 1); ++c) texts << list.Table().Field(row, c);
    return texts;
}

class ImportRoad : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        shell::StartProgram(QString());
    }

    static shell::frmOptionsNew& StartScreen() { return platform::Load<shell::frmOptionsNew>(false); }
    static import::frmImportShow& DataView() { return platform::Load<import::frmImportShow>(false); }
    static state::RecordListModel& Records() { return state::ImportedTable(); }
    static bool DataViewShown() {
        return platform::IsLoaded<import::frmImportShow>() && DataView().isVisible();
    }
    // Lets windows unloaded by the code under test go.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The tree's tables as "key=text"; the root first as it is.
    static QStringList TreeNodes() {
        QStringList nodes;
        QTreeWidget& tree = *DataView().TView;
        if (tree.topLevelItemCount() == 0) return nodes;
        QTreeWidgetItem* root = tree.topLevelItem(0);
        nodes << import::NodeKey(*root) + u'=' + root->text(0);
        for (int i = 0; i < root->childCount(); ++i)
            nodes << import::NodeKey(*root->child(i)) + u'=' + root->child(i)->text(0);
        return nodes;
    }
    // Clicks the table node with that text, as the user would.
    static void ClickTable(const QString& text) {
        QTreeWidget& tree = *DataView().TView;
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        tree.setCurrentItem(found.front());
        emit tree.itemClicked(found.front(), 0);
    }
    // Types a query and runs it with the data view's button.
    static void RunQuery(const QString& query) {
        DataView().txtSql->setPlainText(query);
        DataView().cmdSQL->click();
    }
    static QStringList Headers() {
        QStringList headers;
        for (int c = 0; c < Records().ColumnCount(); ++c) headers << Records().ColumnText(c);
        return headers;
    }
    static QStringList ChooserColumns() {
        auto& chooser = platform::Load<graph::frmAcceptData>(false);
        QStringList names;
        for (int i = 0; i < chooser.listCol->ListCount(); ++i) names << chooser.listCol->List(i);
        return names;
    }
    // The store as "key=value" lines, in store order.
    static QStringList StoreLines() {
        QStringList lines;
        for (int i = 0; i < state::Store().lstRef.size(); ++i)
            lines << state::Store().lstRef[i] + u'=' + state::Store().lstVars[i];
        return lines;
    }
};

}  // namespace import_test
