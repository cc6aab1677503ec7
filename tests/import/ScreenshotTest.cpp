#include "graph/frmAcceptData.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "support/ProgramSandbox.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

// Pictures of the import windows for a person to look at: written when
// ZV_SCREENSHOT_DIR names a folder.
class ScreenshotTest : public testing_support::ProgramSandbox {};

TEST_F(ScreenshotTest, ImportWindows) {
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "ZV_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    };

    shell::StartProgram(QString());
    platform::CommonDialog dialog;
    dialogs.fileAnswers.push_back(testing_support::TestData("csv/opencovid19-fr_covid_hospit.csv"));
    import::CsvCommand(dialog);
    auto& prompt = platform::Load<import::frmDelimeter>();
    prompt.txtDelimeter->setText(QStringLiteral(";"));
    save(prompt, "delimiter_prompt.png");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(prompt.txtDelimeter, &enter);
    auto& view = platform::Load<import::frmImportShow>();
    view.Records().SetChecked(2, false);
    save(view, "data_view.png");

    view.cmdNext->click();
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    chooser.cmdAddItem->click();
    chooser.listCol->SetListIndex(2);
    chooser.cmdAddValue->click();
    chooser.cmdAddValue->click();
    chooser.Opt3dBar->click();
    save(chooser, "column_chooser.png");

    QWidget& main = *chooser.window();
    save(main, "main_window_with_chooser.png");

    platform::Unload<graph::frmAcceptData>();
    import::ManualCommand();
    auto& manual = platform::Load<import::frmManual>(false);
    for (const char* v : {"Country", "India", "Australia"}) {
        manual.txtVals->setText(QString::fromLatin1(v));
        QApplication::sendEvent(manual.txtVals, &enter);
    }
    manual.grid->setCurrentIndex(manual.grid->model()->index(0, 1));
    manual.grid_Click();
    for (const char* v : {"Year", "5", "7"}) {
        manual.txtVals->setText(QString::fromLatin1(v));
        QApplication::sendEvent(manual.txtVals, &enter);
    }
    save(manual, "manual_grid.png");
}
