#pragma once
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "shell/MDImain.h"
#include "state/RecordTable.h"
#include "support/ProgramSandbox.h"

#include <QStringList>
#include <vector>

// A running program whose column chooser has plotted a table: the designer
// loaded and shown in the main window, as after the user's Plot.
class DesignerFixture : public testing_support::ProgramSandbox {
protected:
    void SetUp() override;

    shell::MDImain& main();
    graph::frmAcceptData& chooser();
    graph::frmGraph& designer();
    platform::chart::ChartModel& chart();

    // The data view's record list holds `table` (every record ticked) and
    // Plot runs with the item column, the value columns and the graph type.
    graph::frmGraph& Plot(const state::RecordTable& table, const QString& item, const QStringList& values,
                          platform::VbOptionButton* type = nullptr);
    // Year, North, South, East: five records of small figures (2D bars
    // unless another type is given).
    graph::frmGraph& PlotSales(platform::VbOptionButton* type = nullptr);

    // The skin pictures in the sandbox's program folder, as installed.
    void InstallSkins();
    // The designer's side-bar bar at `position` open, the others closed, at
    // once (no animation), in a main window of a desktop's size.
    void OpenSideBar(int position);

    // "key:value" of every pair of the settings store, in order.
    QStringList StorePairs() const;
    int PairsWithKey(const char* key) const;
    // The values of every pair with the key, in store order.
    QStringList ValuesOf(const char* key) const;
    // An opened template of these "key:value" lines, its pairs in the
    // store, and the designer's styling replayed from it.
    void ReplayStyling(const QStringList& lines);
    bool MenuEnabled(const char* item);
};

// A record table from rows of texts (field 0 the item text).
state::RecordTable MakeRecords(const QStringList& headers, const std::vector<QStringList>& rows);
// The pointer moved over the first pixel of the designer's palette that has
// exactly this colour; false when the palette has none.
bool HoverPalette(graph::frmGraph& designer, const QColor& colour);
