// The imported table and the page leave the program as a user takes them:
// a CSV file with some rows unticked, Plot, the designer's OK, Done on the
// canvas, then the Report button, File > Print and the print preview.
#include "PreviewFixture.h"

#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "output/frmPrints.h"
#include "platform/forms/FormRegistry.h"
#include "state/ImportedTable.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <gtest/gtest.h>

using platform::Load;

namespace {

void pressEnter(QWidget* widget) { testing_support::TypeKey(*widget, Qt::Key_Return); }

// Picks the entry by its text, so the road does not depend on the order of the list. FAIL returns
// from this helper alone: after a missing entry the caller goes on with whatever was selected
// before, so the first failure in the log is the one to read.
void select(platform::VbListBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) return list->SetListIndex(i);
    FAIL() << "no entry " << text.toStdString();
}

class ReportAndPrintRoadTest : public PreviewFixture {
protected:
    // From a CSV file (the second and fourth row unticked) to Done on the
    // canvas with a bar chart of Sales by Region on A4.
    void RoadToCanvas() {
        // Four data rows under one header line, and their notes serve the report checks. North's
        // note has characters that HTML must escape, East's is empty, and the notes of the two
        // rows to be unticked both hold the word gone.
        const QString csv = WriteFile("sales.csv", "Region,Sales,Note\r\n"
                                                   "North,120,R&D <lab>\r\n"
                                                   "South,80,gone\r\n"
                                                   "East,95,\r\n"
                                                   "West,60,gone too\r\n");
        platform::CommonDialog startDialog;
        // The answer has to be queued before the command runs, since the command asks for its file
        // while it runs.
        dialogs.fileAnswers.push_back(csv);
        import::CsvCommand(startDialog);
        pressEnter(Load<import::frmDelimeter>().txtDelimeter);
        auto& view = Load<import::frmImportShow>();
        // The header line is not counted as a row. A failing ASSERT leaves RoadToCanvas but not
        // the test that called it.
        ASSERT_EQ(state::ImportedTable().RowCount(), 4);
        // Rows count from 0, so 1 is South and 3 is West; North and East stay ticked.
        state::ImportedTable().SetChecked(1, false);
        state::ImportedTable().SetChecked(3, false);
        view.cmdNext->click();

        auto& chooser = Load<graph::frmAcceptData>(false);
        select(chooser.listCol, "Region");
        chooser.cmdAddItem->click();
        select(chooser.listCol, "Sales");
        chooser.cmdAddValue->click();
        chooser.opt2dBar->SetValue(true);
        chooser.cmdPlot->click();
        auto& designer = Load<graph::frmGraph>(false);
        DesignerUi(designer).cmbSizeOpts->SetListIndex(0);
        DesignerUi(designer).cmdOk->click();
        CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    }
};

}  // namespace

TEST_F(ReportAndPrintRoadTest, ReportHasTheTickedRowsAndPrintGetsThePage) {
    RoadToCanvas();
    auto& canvas = Load<canvas::frmCanvas>(false);

    // Report: the rows left after Plot, opened in the desktop's program.
    CanvasUi(canvas).picRepNorm->Click();
    const QString report = ProgramFile("temp/html.html");
    // Comparing the whole list also shows that the report was opened once and nothing else was.
    EXPECT_EQ(processes.opened, QStringList{report});
    const QByteArray page = ReadFile(report);
    // The expected text runs from the header cells to the closing table tag, so a further row
    // before, between or after North and East would break the match. East's empty note must still
    // give a cell, or its row would be one column short.
    EXPECT_TRUE(page.contains("<th>Region</th><th>Sales</th><th>Note</th>\r\n</tr>\r\n"
                              "<tr class=\"valustl\">\r\n\r\n<td>North</td>\r\n<td>120</td>\r\n"
                              "<td>R&amp;D &lt;lab&gt;</td>\r\n\r\n</tr>\r\n"
                              "<tr class=\"valustl\">\r\n\r\n<td>East</td>\r\n<td>95</td>\r\n<td></td>\r\n\r\n</tr>\r\n"
                              "\r\n</table>"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("gone"));
    testing_support::SaveScreenshotFile(report, "html.html");
    testing_support::SaveScreenshotFile(ZV_SOURCE_DIR "/resources/temp/report.css", "report.css");

    // File > Print: the page on the A4 paper the designer chose.
    main().Item(QStringLiteral("mnuFilePrint"))->trigger();
    // Shows that the menu itself opened the form, before Load is called for it.
    ASSERT_TRUE(platform::IsLoaded<output::frmPrints>());
    Load<output::frmPrints>().cmdOkPrint->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.documents[0].job.paperSize, 9);
    EXPECT_EQ(printer.documents[0].job.orientation, 1);
    EXPECT_EQ(printer.documents[0].job.quality, -3);
    EXPECT_EQ(printer.documents[0].job.picture, CanvasUi(canvas).MainPic->Image());
    EXPECT_EQ(printer.documents[0].pages.size(), 1u);
}

TEST_F(ReportAndPrintRoadTest, PreviewZoomsPrintsAndClosesBackToTheCanvas) {
    InstallControlLibrary();
    RoadToCanvas();
    auto& canvas = Load<canvas::frmCanvas>(false);
    const QImage page = CanvasUi(canvas).MainPic->Image();
    // The menu states are recorded rather than written out as constants, so the closing check asks
    // for the states the canvas had, whichever they were.
    const QMap<QString, bool> menus{{"mnuFileSave", enabled("mnuFileSave")}, {"mnuFileSaveAs", enabled("mnuFileSaveAs")},
                                    {"mnuFilePrev", enabled("mnuFilePrev")}, {"mnuEdit", enabled("mnuEdit")},
                                    {"mnuView", enabled("mnuView")},         {"mnuFileNew", enabled("mnuFileNew")}};

    CanvasUi(canvas).picPre->Click();
    output::frmGraphPrint* preview = Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    preview->cmdZoomIn->click();
    preview->cmdZoomIn->click();
    EXPECT_DOUBLE_EQ(preview->Zoom(), 80);

    preview->cmdPrint->click();
    preview->cmbQuality->setEditText(QStringLiteral("High"));
    preview->txtCopies->setText(QStringLiteral("2"));
    preview->cmdOkPrint->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& document = printer.documents[0];
    EXPECT_EQ(document.job.paperSize, 9);
    // -4 comes from the High typed above; the first test leaves the quality alone and gets -3.
    EXPECT_EQ(document.job.quality, -4);
    // Two copies make one document of two sheets, not two documents.
    ASSERT_EQ(document.pages.size(), 2u);
    for (const QImage& sheet : document.pages) {
        // Sheet and page may differ in size, so just the area both cover is compared: a 100 x 80
        // page on a 90 x 120 sheet would be checked over 90 x 80. The page is converted first
        // because QImage's equality is false for images of different formats.
        const QRect shared(QPoint(0, 0), page.size().boundedTo(sheet.size()));
        EXPECT_EQ(sheet.copy(shared), page.copy(shared).convertToFormat(sheet.format()));
    }

    preview->cmdClose->click();
    // Preview() finds no window any more, so the preview pointer must not be used from here on.
    EXPECT_EQ(Preview(), nullptr);
    for (const char* window : {"frmCanvas", "frmToolbox", "frmToolOptions"})
        EXPECT_TRUE(platform::FormRegistry::Instance().Find(QString::fromLatin1(window))->isVisible()) << window;
    for (auto it = menus.begin(); it != menus.end(); ++it)
        EXPECT_EQ(enabled(it.key().toLatin1().constData()), it.value()) << it.key().toStdString();
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), page) << "the page is as it was";
}
