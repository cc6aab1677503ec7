#include "support/UserInput.h"

#include "support/DesktopDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;


namespace testing_support {

namespace {

// xdotool's names of the keys the tests press.
QString keyName(Qt::Key key) {
    switch (key) {
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Return: return QStringLiteral("Return");
    case Qt::Key_Enter: return QStringLiteral("KP_Enter");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Backspace: return QStringLiteral("BackSpace");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    default:
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(u'a' + (key - Qt::Key_A)));
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(u'0' + (key - Qt::Key_0)));
        return {};
    }
}

QString withModifiers(const QString& name, Qt::KeyboardModifiers modifiers) {
    QString chord;
    if (modifiers & Qt::ControlModifier) chord += QStringLiteral("ctrl+");
    if (modifiers & Qt::ShiftModifier) chord += QStringLiteral("shift+");
    if (modifiers & Qt::AltModifier) chord += QStringLiteral("alt+");
    return chord + name;
}

}  // namespace

bool InputThroughX() {
    QString why;
    return OnServicesDisplay(&why);
}

namespace {

// Runs xdotool to its end, answering the window system meanwhile or not.
// Spawned, not forked: the program's threads go on meanwhile.
bool runXdotool(const QStringList& arguments, QString* why, bool answering) {
    std::vector<QByteArray> texts{QByteArrayLiteral("xdotool")};
    for (const QString& a : arguments) texts.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        if (why) *why = QStringLiteral("xdotool (scripts/deps.sh installs it): ") + QString::fromLocal8Bit(std::strerror(failed));
        return false;
    }
    const QDeadlineTimer deadline(30000);
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, answering ? WNOHANG : 0);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) {
            if (why) *why = QStringLiteral("xdotool: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (ended != 0) continue;
        if (deadline.hasExpired()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            if (why) *why = QStringLiteral("xdotool did not end: ") + arguments.join(u' ');
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (why) *why = QStringLiteral("xdotool %1 failed").arg(arguments.join(u' '));
    return false;
}

}  // namespace

bool RunXdotool(const QStringList& arguments, QString* why) { return runXdotool(arguments, why, false); }

void Xdotool(const QStringList& arguments) {
    QString why;
    EXPECT_TRUE(runXdotool(arguments, &why, true)) << why.toStdString();
    Settle();
}

QStringList At(const QPoint& global) {
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

namespace {

// The window the pointer is in, as the window system last told the
// program (off the X server, these helpers tell it).
QPointer<QWindow>& pointerWindow() {
    static QPointer<QWindow> window;
    return window;
}

// The window that takes the pointer's events at `at` of the widget, and
// where in it; null (the test failed) when it is not shown. The pointer
// is moved there first: into the window, as the window system tells it
// (the widget under it then has an Enter, the one it left a Leave), and
// to the place, as a move.
QWindow* windowAt(QWidget& widget, QPoint at, QPoint& inWindow) {
    QWidget* top = widget.window();
    inWindow = widget.mapTo(top, at);
    QWindow* window = top->windowHandle();
    EXPECT_TRUE(window && window->isVisible()) << "the widget's window is not shown";
    if (!window || !window->isVisible()) return nullptr;
    if (pointerWindow() != window) {
        QWindowSystemInterface::handleEnterLeaveEvent(window, pointerWindow(), QPointF(inWindow),
                                                      QPointF(window->mapToGlobal(inWindow)));
        pointerWindow() = window;
        QCoreApplication::processEvents();
    }
    QTest::mouseMove(window, inWindow);
    return window;
}

void xdotoolAt(QWidget& widget, QPoint at, const QStringList& then) { Xdotool(At(widget.mapToGlobal(at)) + then); }

// The widget given the keyboard focus in its window; on the X server the
// window is made the active one too (the X server gives the keys to it),
// as a click on it would.
void giveFocus(QWidget& widget) {
    widget.setFocus(Qt::OtherFocusReason);
    if (!InputThroughX()) return;
    QWidget* top = widget.window();
    top->activateWindow();
    SettleUntil([top] {
        return top->windowHandle() && QGuiApplication::focusWindow() == top->windowHandle();
    }, 3000);
}

QString xButton(Qt::MouseButton button) {
    return button == Qt::RightButton ? QStringLiteral("3") : button == Qt::MiddleButton ? QStringLiteral("2")
                                                                                         : QStringLiteral("1");
}

}  // namespace

void MousePress(QWidget& widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (InputThroughX()) return xdotoolAt(widget, at, {QStringLiteral("mousedown"), xButton(button)});
    QPoint inWindow;
    if (QWindow* window = windowAt(widget, at, inWindow)) QTest::mousePress(window, button, modifiers, inWindow);
}

void MouseMove(QWidget& widget, QPoint at) {
    if (InputThroughX()) return xdotoolAt(widget, at, {});
    QPoint inWindow;
    windowAt(widget, at, inWindow);
}

void MouseRelease(QWidget& widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (InputThroughX()) return xdotoolAt(widget, at, {QStringLiteral("mouseup"), xButton(button)});
    QPoint inWindow;
    if (QWindow* window = windowAt(widget, at, inWindow)) QTest::mouseRelease(window, button, modifiers, inWindow);
}

void DoubleClickWithMouse(QWidget& widget, QPoint at) {
    if (InputThroughX())
        return xdotoolAt(widget, at, {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                      QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
    QPoint inWindow;
    if (QWindow* window = windowAt(widget, at, inWindow))
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void TurnWheel(QWidget& widget, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    if (InputThroughX()) {
        // X reports a wheel notch as a click of button 4 (up) or 5 (down).
        const QString held = withModifiers(QString(), modifiers);  // "ctrl+shift+", or empty
        QStringList steps;
        if (!held.isEmpty()) steps << QStringLiteral("keydown") << held.chopped(1);
        steps << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(qAbs(notches))
              << QStringLiteral("--delay") << QStringLiteral("30") << QString(notches > 0 ? u'4' : u'5');
        if (!held.isEmpty()) steps << QStringLiteral("keyup") << held.chopped(1);
        return xdotoolAt(widget, at, steps);
    }
    QPoint inWindow;
    QWindow* window = windowAt(widget, at, inWindow);
    if (!window) return;
    // QTest turns no wheel on a window: the event enters where a platform
    // plugin's does, and Qt then finds the widget under the pointer.
    const QPoint global = window->mapToGlobal(inWindow);
    for (int i = 0; i < qAbs(notches); ++i) {
        QWindowSystemInterface::handleWheelEvent(window, QPointF(inWindow), QPointF(global), QPoint(),
                                                 QPoint(0, notches > 0 ? 120 : -120), modifiers);
        QCoreApplication::processEvents();
    }
}

void TypeKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    giveFocus(widget);
    PressKey(widget, key, modifiers);
}

void ClickWithMouse(QWidget& widget) { ClickWithMouse(widget, widget.rect().center()); }

void ClickWithMouse(QWidget& widget, QPoint at) {
    if (InputThroughX()) return xdotoolAt(widget, at, {QStringLiteral("click"), QStringLiteral("1")});
    QPoint inWindow;
    if (QWindow* window = windowAt(widget, at, inWindow))
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (InputThroughX()) {
        const QString name = keyName(key);
        ASSERT_FALSE(name.isEmpty()) << "no xdotool name for key " << key;
        return Xdotool({QStringLiteral("key"), withModifiers(name, modifiers)});
    }
    QWindow* handle = window.window()->windowHandle();
    ASSERT_TRUE(handle && handle->isVisible()) << "the window is not shown";
    QTest::keyClick(handle, key, modifiers);
}

void TypeText(QWidget& widget, const QString& text) {
    giveFocus(widget);
    if (InputThroughX()) return Xdotool({QStringLiteral("type"), text});
    QWindow* handle = widget.window()->windowHandle();
    ASSERT_TRUE(handle && handle->isVisible()) << "the window is not shown";
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, handle, Qt::Key(0), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, handle, Qt::Key(0), QString(c), Qt::NoModifier);
    }
}

}  // namespace testing_support
