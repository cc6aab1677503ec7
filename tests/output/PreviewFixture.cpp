/*
 * Readies the canvas tests for the print preview: it sets the page to orientation "1", links the
 * control library into the program folder on request, and finds windows by registered name, giving
 * null for one absent or of another type. InstallControlLibrary must run before OpenPreview.
 */
#include "PreviewFixture.h"

#include "platform/component/LumivexTypeLibrary.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/PageSetup.h"

#include <QDir>
#include <QFile>

void PreviewFixture::SetUp() {
    CanvasFixture::SetUp();
    state::Page().SetPaperOrientation(QStringLiteral("1"));  // as the designer's load sets it
}

void PreviewFixture::InstallControlLibrary() {
    const QString name = QString::fromLatin1(component::lumivex::kFileName);
    // QFile::link overwrites nothing, so a second call in one test fails here.
    ASSERT_TRUE(QFile::link(QDir(QStringLiteral(ZV_LUMIVEX_DIR)).filePath(name), ProgramFile(name)));
}

output::frmGraphPrint* PreviewFixture::OpenPreview() {
    canvas::frmCanvas* canvas = Canvas();
    if (!canvas) return nullptr;
    canvas->picPre_Click();
    return Preview();
}

output::frmGraphPrint* PreviewFixture::Preview() {
    return dynamic_cast<output::frmGraphPrint*>(
        platform::FormRegistry::Instance().Find(QStringLiteral("frmGraphPrint")));
}

canvas::frmCanvas* PreviewFixture::Canvas() {
    return dynamic_cast<canvas::frmCanvas*>(platform::FormRegistry::Instance().Find(QStringLiteral("frmCanvas")));
}
