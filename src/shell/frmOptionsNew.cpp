#include "shell/frmOptionsNew.h"

#include "shell/Globals.h"
#include "shell/Settings.h"

namespace shell {

frmOptionsNew::frmOptionsNew() {
    setObjectName(QStringLiteral("frmOptionsNew"));
    SetCaption(QStringLiteral("Zentrova"));
    resize(720, 480);
    picBtnControls = new QWidget(this);
    picLogo = new QWidget(this);
    Image1 = new QLabel(this);
    for (QLabel** img : {&imgExitSelected, &imgOnLineTutSelected, &imgOpenSelected, &imgAboutSelected,
                         &imgHelpSelected, &imgWebSelected, &imgUserManualSelected})
        *img = new QLabel(picBtnControls);
    frmOpt = new QWidget(this);
    vbeExist = new QWidget(this);
    picOra = new QWidget(this);
    picSql = new QWidget(this);
    picOra->hide();
    picSql->hide();
}

std::vector<QWidget*> frmOptionsNew::SelectedButtonImages() const {
    return {imgExitSelected, imgOnLineTutSelected, imgOpenSelected, imgAboutSelected,
            imgHelpSelected, imgWebSelected, imgUserManualSelected};
}

void frmOptionsNew::ShowSourcePanel() {
    frmOpt->show();
    vbeExist->show();
    Image1->show();
    picOra->hide();
    picSql->hide();
}

void frmOptionsNew::Form_Load() {
    Store();  // the settings store lives from the start screen on
    ClearSources();
    SetStep(Step::Start);
    gSkipQuitPrompt = false;
}

}  // namespace shell
