/*
 * Walks through the import windows by clicking their buttons and typing into their boxes, and
 * saves a picture of the main window at each stage. The CSV part runs from the delimiter prompt
 * over the data view to the column chooser; the manual part then fills two columns of the grid and
 * goes on to its data view. Each step works on the windows the one before left open, so the order
 * cannot be changed.
 */
#include "graph/frmAcceptData.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/frmOptionsNew.h"
#include "state/ImportedTable.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

// Pictures of the CSV road and the manual grid as the user sees them
// inside the main window: each must show the windows, and a person can
// look at them in the folder ZV_SCREENSHOTS names.
class ScreenshotTest : public testing_support::ProgramSandbox {
protected:
    static void enter(QWidget* box) { testing_support::TypeKey(*box, Qt::Key_Return); }
    static void save(const char* name) {
        // Pending paint events run first, so the picture shows the state after the last click.
        QApplication::processEvents();
        auto& main = platform::Load<shell::MDImain>(false);
        testing_support::ExpectShowsAWindow(testing_support::Screenshot(main, QString::fromLatin1(name)), main);
    }
};

TEST_F(ScreenshotTest, ImportWindows) {
    CopySkins();
    shell::StartProgram(QString());
    // Queued before the click, because the file question comes up while the click is being
    // handled.
    dialogs.fileAnswers.push_back(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    platform::Load<shell::frmOptionsNew>(false).cmdCsv->click();
    auto& prompt = platform::Load<import::frmDelimeter>();
    save("delimiter_prompt");

    enter(prompt.txtDelimeter);
    auto& view = platform::Load<import::frmImportShow>();
    state::ImportedTable().SetChecked(2, false);
    save("data_view");

    view.cmdNext->click();
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    chooser.cmdAddItem->click();
    chooser.cmdAddValue->click();
    chooser.Opt3dBar->click();
    save("column_chooser");

    chooser.cmdClose->click();
    platform::Load<shell::frmOptionsNew>(false).cmdManual->click();
    auto& manual = platform::Load<import::frmManual>(false);
    manual.txtVals_Click();
    for (const char* v : {"Country", "India", "Australia"}) {
        manual.txtVals->setText(QString::fromLatin1(v));
        enter(manual.txtVals);
    }
    // The one place where the test itself changes the cell: within each loop it relies on Return
    // to move on to the next row.
    manual.grid->setCurrentIndex(manual.grid->model()->index(0, 1));
    manual.grid_Click();
    for (const char* v : {"Year", "5", "7"}) {
        manual.txtVals->setText(QString::fromLatin1(v));
        enter(manual.txtVals);
    }
    save("manual_grid");
    manual.cmdNext->click();
    save("manual_data_view");
}
