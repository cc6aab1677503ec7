#pragma once
#include "platform/component/HostedControl.h"
#include "platform/component/LumivexTypeLibrary.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

// Test helpers for the picture control as a host meets it: created from the
// built library through the loader, placed in a small window, its events
// and property notifications recorded.
namespace control_testing {

namespace member = component::lumivex::member;
namespace event = component::lumivex::event;

// The folder the build puts the library in.
inline QString LibraryFolder() { return QStringLiteral(ZV_LUMIVEX_DIR); }

// A picture with something to see in every corner: a colour ramp, a grid
// every 20 pixels and a dark frame.
inline QImage TestPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(255 * x / size.width(), 255 * y / size.height(), 160));
    QPainter painter(&picture);
    painter.setPen(QColor(255, 255, 255, 120));
    for (int x = 0; x < size.width(); x += 20) painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 20) painter.drawLine(0, y, size.width(), y);
    painter.setPen(QPen(QColor(40, 40, 40), 3));
    painter.drawRect(QRect(QPoint(1, 1), size - QSize(3, 3)));
    return picture;
}

// Lets the event loop run for a while (the hover bar's timer ticks).
inline void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the event loop run until the condition holds (true) or the time is up (false).
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        Wait(10);
    }
    return true;
}

struct RecordedEvent {
    component::DispId id;
    QVariantList arguments;
};

// A host window with one control.
class Host {
public:
    explicit Host(QSize size = QSize(400, 300), bool userMode = true) {
        QString error;
        control = component::HostedControl::Create(LibraryFolder(), component::lumivex::kFileName,
                                                   component::lumivex::kClassId, &error);
        if (!control) {
            ADD_FAILURE() << error.toStdString();
            return;
        }
        control->userMode = userMode;
        control->onEvent = [this](component::DispId id, QVariantList& arguments) {
            events.push_back({id, arguments});
            if (handler) handler(id, arguments);
        };
        control->onPropertyChanged = [this](const QString& name) { changed << name; };
        widget()->setParent(&window);
        widget()->setGeometry(QRect(QPoint(0, 0), size));
        window.resize(size);
    }

    QWidget* widget() const { return control->Widget(); }
    void Show() {
        window.show();
        widget()->show();
    }

    // The view's widget, through the control's own hwnd property.
    QWidget* View() const { return qobject_cast<QWidget*>(control->Get(member::hwnd).value<QObject*>()); }
    QScrollBar* Bar(Qt::Orientation orientation) const {
        for (QScrollBar* bar : widget()->findChildren<QScrollBar*>())
            if (bar->orientation() == orientation) return bar;
        return nullptr;
    }

    int Count(component::DispId id) const {
        int n = 0;
        for (const RecordedEvent& e : events) n += e.id == id;
        return n;
    }
    const RecordedEvent* Last(component::DispId id) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }

    QWidget window;
    std::unique_ptr<component::HostedControl> control;
    std::vector<RecordedEvent> events;
    QStringList changed;
    // Runs inside each event, after it was recorded; may change the arguments.
    std::function<void(component::DispId, QVariantList&)> handler;
};

}  // namespace control_testing
