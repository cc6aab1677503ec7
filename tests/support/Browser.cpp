#include "support/Browser.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace testing_support {

namespace {
QString chromium() {
    for (const char* name : {"chromium", "chromium-browser"})
        if (const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name)); !path.isEmpty())
            return QString::fromLatin1(name);
    return {};
}
}  // namespace

bool HasChromium() { return !chromium().isEmpty(); }

std::optional<ToolResult> RunHeadlessChromium(const QStringList& arguments, const QString& page) {
    const QString program = chromium();
    if (program.isEmpty()) return std::nullopt;
    const QTemporaryDir profile;
    // As root and without a desktop session: no sandbox, no GPU, nothing
    // fetched or synchronised in the background.
    QStringList all{QStringLiteral("--headless"),
                    QStringLiteral("--no-sandbox"),
                    QStringLiteral("--disable-gpu"),
                    QStringLiteral("--no-first-run"),
                    QStringLiteral("--disable-background-networking"),
                    QStringLiteral("--disable-component-update"),
                    QStringLiteral("--disable-sync"),
                    QStringLiteral("--user-data-dir=") + profile.path()};
    all << arguments << QUrl::fromLocalFile(page).toString();
    // Chromium's own complaints (no desktop bus here) go to its error output.
    return RunTool(program, all, false);
}

}  // namespace testing_support
