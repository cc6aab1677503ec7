/*
 * Walks the program from a CSV file to a plotted chart by filling in the real windows and clicking
 * their buttons. Each step fetches its window from the form registry and leaves the next one for
 * the following step, so the calls must come in the road's order: import first, then the chart.
 */
#include "support/RoadSteps.h"

#include "graph/frmAcceptData.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/forms/FormRegistry.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Takes the first entry that matches exactly. FAIL leaves only this function, so the caller still
// goes on to its next click after a missing name.
void select(platform::VbListBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) return list->SetListIndex(i);
    FAIL() << "no entry " << text.toStdString();
}

}  // namespace

void PressEnter(QWidget* widget) { TypeKey(*widget, Qt::Key_Return); }

void ImportCsv(platform::ScriptedDialogService& dialogs, const QString& path, const QString& delimiter) {
    platform::CommonDialog startDialog;
    // The answer is queued before the command runs, since the file dialog is answered from the
    // script.
    dialogs.fileAnswers.push_back(path);
    import::CsvCommand(startDialog);
    auto& prompt = platform::Load<import::frmDelimeter>(false);
    prompt.txtDelimeter->setText(delimiter);
    PressEnter(prompt.txtDelimeter);
    platform::Load<import::frmImportShow>(false).cmdNext->click();
}

void ClickGridCell(int row, int column) {
    auto& window = platform::Load<import::frmManual>(false);
    // The model counts from 0: row 1, column 3 is index (0, 2). Setting the current index is no
    // click, so the handler is called after it.
    window.grid->setCurrentIndex(window.grid->model()->index(row - 1, column - 1));
    window.grid_Click();
}

void TypeIntoGrid(const QString& text) {
    auto& window = platform::Load<import::frmManual>(false);
    window.txtVals->setText(text);
    PressEnter(window.txtVals);
}

void PlotChartOf(const QString& item, const QStringList& values, GraphTypeOption type) {
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    select(chooser.listCol, item);
    chooser.cmdAddItem->click();
    for (const QString& value : values) {
        select(chooser.listCol, value);
        chooser.cmdAddValue->click();
    }
    (chooser.*type)->SetValue(true);
    chooser.cmdPlot->click();
}

void PlotBarOf(const QString& item, const QString& value) {
    PlotChartOf(item, {value}, &graph::frmAcceptData::opt2dBar);
}

}  // namespace testing_support
