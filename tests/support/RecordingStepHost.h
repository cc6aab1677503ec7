#pragma once
#include "state/StepHost.h"

#include <QImage>
#include <QStringList>

namespace testing_support {

// A step host that opens no window: it notes every request, one line each
// ("Close ColumnChooser", "ShowPleaseWait Loading..."), so a test sees
// what a step asked of the program around it. Install it with
// state::SetStepHost. MainWindow() is a bare form of its own; MenuItem and
// Menu give null.
class RecordingStepHost : public state::StepHost {
public:
    RecordingStepHost();
    ~RecordingStepHost() override;

    QStringList calls;

    void Hide(state::StepWindow window) override;
    void Close(state::StepWindow window) override;

    platform::Form& MainWindow() override;
    void ShowCentered(platform::Form& window) override;
    void CenterPicture(QWidget& panel, QWidget& window) override;
    void MaximiseMainWindow() override { note("MaximiseMainWindow"); }
    void RestoreMainWindow() override { note("RestoreMainWindow"); }
    void HideMainWindow() override { note("HideMainWindow"); }
    void ApplyMenuList(const state::MenuList& list) override;
    QAction* MenuItem(const QString& name) override;
    QMenu* Menu(const QString& name) override;

    void ShowStartScreen() override { note("ShowStartScreen"); }
    void ShowLoginPane(state::LoginPane pane) override;
    void ShowStartButtons() override { note("ShowStartButtons"); }
    void ReturnToStartScreen() override { note("ReturnToStartScreen"); }

    void ShowPleaseWait(const QString& text) override { note("ShowPleaseWait", text); }
    void ShowPleaseWaitCentred(const QString& text) override { note("ShowPleaseWaitCentred", text); }
    void ShowLoginPleaseWait() override { note("ShowLoginPleaseWait"); }

    void ShowDataView() override { note("ShowDataView"); }
    // Noted, and the table made the imported table as the program would.
    void ShowImportedTable(state::RecordTable table) override;
    void ShowColumnChooser() override { note("ShowColumnChooser"); }
    void ShowDesigner() override { note("ShowDesigner"); }
    void HandChartToCanvas(const std::function<QImage()>& drawChart) override;
    void ShowCanvas() override { note("ShowCanvas"); }
    void ResetCanvasView() override { note("ResetCanvasView"); }
    QImage PagePicture() override;
    void ShowPrintPreview(const QImage& page) override;

    bool SaveProject() override;
    void OpenProject(platform::CommonDialog& dialog) override;

    // What SaveProject answers, and the picture PagePicture gives.
    bool saveAnswer = false;
    QImage page;
    // The chart the last HandChartToCanvas could draw again.
    QImage handedChart;

private:
    void note(const char* request, const QString& detail = QString());

    platform::Form* main_ = nullptr;
};

// The name of a step window as the recording host writes it.
QString StepWindowName(state::StepWindow window);

}  // namespace testing_support
