#include "shell/frmAgent.h"

#include "import/frmManual.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/WindowShape.h"

#include <QStandardPaths>

namespace shell {

frmAgent::frmAgent() {
    setObjectName(QStringLiteral("frmAgent"));
    SetWidth(3360);
    SetHeight(2760);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void frmAgent::Form_Load() {
    if (platform::IsLoaded<import::frmManual>()) {
        const import::frmManual& manual = platform::Load<import::frmManual>(false);
        Move(manual.Left() - 1000, manual.Top() + manual.Height() - 1000);
    }
    // A borderless window whose client is cut away leaves nothing to see
    // and nothing to click.
    platform::MakeClientSeeThrough(*this);
}

void frmAgent::LoadAgent() {
    // There is no character component to load: the window stays empty.
    hasCharacter_ = false;
}

void frmAgent::PlayNSpeak(const QString& animatetext, const QString& speaktext) {
    requests << animatetext + QLatin1Char(':') + speaktext;
    if (!hasCharacter_) return;
}

QString frmAgent::GetWindowsDir() {
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return WithTrailingBackslash(dirs.isEmpty() ? QString() : dirs.constLast());
}

QString WithTrailingBackslash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\'))) return folder;
    return folder + QLatin1Char('\\');
}

}  // namespace shell
