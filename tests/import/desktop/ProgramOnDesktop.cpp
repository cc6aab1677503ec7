/*
 * Starts the built program as a separate process and answers questions about its windows by asking
 * the X server, not the program. The constructor sets up environment, channels and death signal
 * before starting, since they take effect only at the start. Both window queries read a window
 * list that the window manager keeps on the root window, then match entries to the process through
 * _NET_WM_PID. Each query asks the server afresh, so callers can poll until the screen has
 * settled.
 */
#include "ProgramOnDesktop.h"

#include "platform/forms/XConnection.h"

#include <QProcessEnvironment>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

namespace testing_support {

namespace {

// A window property as the X server holds it; empty when it has none.
QByteArray property(xcb_connection_t* connection, xcb_window_t window, const char* name, xcb_atom_t type,
                    uint32_t longest = 1024) {
    const xcb_atom_t atom = platform::XAtom(connection, name);
    if (atom == XCB_ATOM_NONE) return {};
    // The length limit counts 32-bit units, so 1024 allows 4096 bytes of title and 4096 allows
    // 4096 window ids. A property of another type than the one asked for comes back with no value.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, type, 0, longest), nullptr);
    if (!reply) return {};
    // The bytes are copied here because the value lies inside the reply, which is freed next.
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));  // in bytes
    std::free(reply);
    return value;
}

// Splits the bytes into 32-bit items in the machine's byte order: 12 bytes give 3 values, and a
// remainder under 4 bytes is dropped.
std::vector<uint32_t> cardinals(const QByteArray& value) {
    std::vector<uint32_t> values(value.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), value.constData(), values.size() * 4);
    return values;
}

// Viewable means that the window and all its ancestors are mapped. A window destroyed in the
// meantime gives no reply and counts as not viewable.
bool viewable(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return mapped;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A window without the property belongs to nobody here.
bool ownedBy(xcb_connection_t* connection, xcb_window_t window, qint64 pid) {
    const std::vector<uint32_t> owner = cardinals(property(connection, window, "_NET_WM_PID", XCB_ATOM_CARDINAL));
    return !owner.empty() && owner.front() == static_cast<uint32_t>(pid);
}

}  // namespace

ProgramOnDesktop::ProgramOnDesktop(const QStringList& arguments) {
    // The display and the platform plugin the tests run on (the services'
    // X server), as the user's desktop would give them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZV_TEST_DESKTOP"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that dies leaves no program of its own on the screen.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(QStringLiteral(ZV_PROGRAM_PATH), arguments);
    // If the start fails, the state is NotRunning: Running() is false and the window queries find
    // nothing.
    process_.waitForStarted(10000);
}

ProgramOnDesktop::~ProgramOnDesktop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    // SIGTERM gets ten seconds before SIGKILL; the last wait reaps the process before its QProcess
    // is destroyed.
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool ProgramOnDesktop::Running() const { return process_.state() == QProcess::Running; }

QString ProgramOnDesktop::Output() {
    // readAll() empties the buffer, so the text is gathered in output_ and each call returns
    // everything since the start.
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

bool ProgramOnDesktop::OnTop() const {
    xcb_connection_t* connection = platform::XConnection();
    if (!connection || process_.state() != QProcess::Running) return false;
    // The manager's windows from the bottom up: the last one on the screen is on top.
    const std::vector<uint32_t> stacking =
        cardinals(property(connection, rootWindow(connection), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, 4096));
    // Windows that are not viewable are passed over: with A, B, C from the bottom up and C
    // minimised, B decides.
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window)
        if (viewable(connection, *window)) return ownedBy(connection, *window, process_.processId());
    return false;
}

std::vector<ProgramOnDesktop::ShownWindow> ProgramOnDesktop::ShownWindows() const {
    std::vector<ShownWindow> shown;
    xcb_connection_t* connection = platform::XConnection();
    if (!connection || process_.state() != QProcess::Running) return shown;
    const xcb_window_t root = rootWindow(connection);
    // The windows the manager manages, and of them the program's own
    // (_NET_WM_PID) that are mapped.
    for (const uint32_t window : cardinals(property(connection, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 4096))) {
        if (!ownedBy(connection, window, process_.processId()) || !viewable(connection, window)) continue;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        // The geometry's own position is relative to the parent, often the manager's frame, so the
        // client area's corner is translated to root coordinates.
        xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
        // A window may close between the list and these requests; it is then left out, and
        // whichever reply did arrive is still freed below.
        if (geometry && onRoot) {
            const QByteArray title =
                property(connection, window, "_NET_WM_NAME", platform::XAtom(connection, "UTF8_STRING"));
            shown.push_back({QString::fromUtf8(title), QRect(onRoot->dst_x, onRoot->dst_y, geometry->width,
                                                             geometry->height)});
        }
        std::free(geometry);
        std::free(onRoot);
    }
    return shown;
}

}  // namespace testing_support
