#pragma once
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace shell {

// The main window: menus on top, the step windows in its client area.
class MDImain : public platform::Form {
    Q_OBJECT
public:
    MDImain();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override;

    QWidget* client = nullptr;  // where the child windows live
    QMenuBar* menuBar = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QMenu* mnuFileRecent = nullptr;
    std::vector<QAction*> mnuOpenRecentVal;

    platform::CommonDialog CDSave;
    platform::CommonDialog CDOpen;
};

}  // namespace shell
