#pragma once
#include "platform/forms/Form.h"

#include <QLabel>
#include <vector>

namespace shell {

// The start screen: a borderless top-level window where a project begins.
class frmOptionsNew : public platform::Form {
    Q_OBJECT
public:
    frmOptionsNew();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override;

    // The top strip of buttons, the logo and the picture.
    std::vector<QWidget*> StartButtonWidgets() const { return {picBtnControls, picLogo, Image1}; }
    // The highlighted pictures of the seven top buttons.
    std::vector<QWidget*> SelectedButtonImages() const;
    // The data-source panel, the recent-projects bar and the picture shown,
    // the two connection panes hidden.
    void ShowSourcePanel();

    QWidget* picBtnControls = nullptr;
    QWidget* picLogo = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* imgExitSelected = nullptr;
    QLabel* imgOnLineTutSelected = nullptr;
    QLabel* imgOpenSelected = nullptr;
    QLabel* imgAboutSelected = nullptr;
    QLabel* imgHelpSelected = nullptr;
    QLabel* imgWebSelected = nullptr;
    QLabel* imgUserManualSelected = nullptr;
    QWidget* frmOpt = nullptr;
    QWidget* vbeExist = nullptr;
    QWidget* picOra = nullptr;
    QWidget* picSql = nullptr;
};

}  // namespace shell
