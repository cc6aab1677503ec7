#pragma once
#include "state/StepHost.h"

namespace shell {

// The step host the program runs with: every hand-over between the steps
// done with the program's own windows.
class WindowStepHost : public state::StepHost {
public:
    void Hide(state::StepWindow window) override;
    void Close(state::StepWindow window) override;

    platform::Form& MainWindow() override;
    void ShowCentered(platform::Form& window) override;
    void CenterPicture(QWidget& panel, QWidget& window) override;
    void MaximiseMainWindow() override;
    void RestoreMainWindow() override;
    void HideMainWindow() override;
    void ApplyMenuList(const state::MenuList& list) override;
    QAction* MenuItem(const QString& name) override;
    QMenu* Menu(const QString& name) override;

    void ShowStartScreen() override;
    void ShowLoginPane(state::LoginPane pane) override;
    void ShowStartButtons() override;
    void ReturnToStartScreen() override;

    void ShowPleaseWait(const QString& text) override;
    void ShowPleaseWaitCentred(const QString& text) override;
    void ShowLoginPleaseWait() override;

    void ShowDataView() override;
    void ShowImportedTable(state::RecordTable table) override;
    void ShowColumnChooser() override;
    void ShowDesigner() override;
    void HandChartToCanvas(const std::function<QImage()>& drawChart) override;
    void ShowCanvas() override;
    void ResetCanvasView() override;
    QImage PagePicture() override;
    void ShowPrintPreview(const QImage& page) override;

    bool SaveProject() override;
    void OpenProject(platform::CommonDialog& dialog) override;
};

// Installs the program's step host (once per run; again after a test put
// another in its place).
void InstallWindowStepHost();

}  // namespace shell
