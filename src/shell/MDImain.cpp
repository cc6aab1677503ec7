#include "shell/MDImain.h"

#include "platform/forms/FormRegistry.h"

#include <QVBoxLayout>

namespace shell {

MDImain::MDImain() {
    SetCaption(QStringLiteral("Zentrova"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client, 1);

    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFileSave = mnuFile->addAction(QStringLiteral("&Save Template"));
    mnuFileSaveAs = mnuFile->addAction(QStringLiteral("Save Template &As..."));
    mnuFileRecent = mnuFile->addMenu(QStringLiteral("Open &Recent"));
    mnuOpenRecentVal.push_back(mnuFileRecent->addAction(QString()));
}

void MDImain::Form_Load() { platform::FormRegistry::Instance().SetMdiClient(client); }

}  // namespace shell
