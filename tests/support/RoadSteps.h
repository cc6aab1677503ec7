#pragma once
// Steps of the program's main road driven as a user takes them, for the
// tests that walk the whole road.
#include <QString>
#include <QStringList>

class QWidget;

namespace graph {
class frmAcceptData;
class GraphTypeButton;
}  // namespace graph
namespace platform {
class ScriptedDialogService;
}

namespace testing_support {

// Enter pressed in `widget`, as a user ends what they typed.
void PressEnter(QWidget* widget);

// The start screen's CSV command on `path`, `delimiter` typed into the
// delimiter prompt and Enter, then Next in the data view: the column
// chooser is up.
void ImportCsv(platform::ScriptedDialogService& dialogs, const QString& path, const QString& delimiter);

// In the manual grid window (loaded): a click on the cell at the grid's
// row and column (1-based), and a text typed into its edit box with Enter.
void ClickGridCell(int row, int column);
void TypeIntoGrid(const QString& text);

// A graph type option of the column chooser.
using GraphTypeOption = graph::GraphTypeButton* graph::frmAcceptData::*;

// In the column chooser (loaded): `item` as the items, `values` as the
// values, the graph type, then Plot. A name missing from the list fails the
// test.
void PlotChartOf(const QString& item, const QStringList& values, GraphTypeOption type);
// The same with one value column and a 2D bar.
void PlotBarOf(const QString& item, const QString& value);

}  // namespace testing_support
