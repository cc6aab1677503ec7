#include "support/DesktopDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace testing_support {

namespace {

QString servicesFolder() {
    const QString dir = qEnvironmentVariable("ZV_TEST_SERVICES_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/zentrova-test-services") : dir;
}

bool pointed = false;

}  // namespace

QString ServicesDisplay() {
    QFile file(QDir(servicesFolder()).filePath(QStringLiteral("display")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString display = QString::fromLocal8Bit(file.readLine()).trimmed();
    if (!display.startsWith(QLatin1Char(':'))) return {};
    // The server's own socket: a display file left behind by a stopped
    // server points at nothing.
    const QFileInfo socket(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1));
    return socket.exists() ? display : QString();
}

void PointAtServicesDisplayWhenAsked() {
    if (qgetenv("ZV_TEST_DESKTOP") != "1") return;
    const QString display = ServicesDisplay();
    if (display.isEmpty()) return;
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    pointed = true;
}

bool OnServicesDisplay(QString* why) {
    if (pointed && QGuiApplication::platformName() == QLatin1String("xcb")) return true;
    *why = QStringLiteral("no X server with a window manager was started in %1 (scripts/test-services.sh start)")
               .arg(servicesFolder());
    return false;
}

}  // namespace testing_support
