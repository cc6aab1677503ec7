/*
 * Builds the two login panes as hidden widgets, laid out in twips that are turned into pixels as
 * each widget is placed. Each constructor makes the pane first, since the helpers parent what they
 * create to it, then a box and its row of labels for each field, and last the buttons and the
 * hidden options. Focus behaviour is attached to each box as it is made; the buttons come out
 * without pictures or click handlers.
 */
#include "shell/ConnectionPanes.h"

#include "platform/drawing/Colors.h"
#include "platform/geometry/Units.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace shell {

using platform::units::TwipsToPixels;

namespace {

// All three channels are equal, so this is the same grey whichever way red and blue are ordered.
constexpr int32_t kPaneColour = 0x333333;

// The hiding is done on the pane alone: its labels, boxes and buttons have no hidden setting of
// their own and come up with it when it is shown.
QWidget* makePane(QWidget* parent, int left, int top, int width, int height) {
    auto* pane = new QWidget(parent);
    pane->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    platform::SetBackColor(pane, kPaneColour);
    platform::SetForeColor(pane, 0xFFFFFF);
    pane->hide();
    return pane;
}

QLabel* label(QWidget* pane, const QString& text, int pointSize, bool bold, QRect twips,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false) {
    auto* l = new QLabel(text, pane);
    QFont f(QStringLiteral("Verdana"));
    // Sizes come in hundredths of a point: 825 is 8.25 and 975 is 9.75.
    f.setPointSizeF(pointSize / 100.0);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align);
    l->setWordWrap(wrap);
    platform::SetForeColor(l, 0xFFFFFF);
    l->setGeometry(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
                   TwipsToPixels(twips.height()));
    return l;
}

// Entering a box selects its whole text, so typing replaces the prompt;
// leaving it puts the caret at the start with nothing selected.
class WholeTextOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false on every path, so the box still handles its own focus event afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        // A box being destroyed loses its focus when it is a box no more.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit) return false;
        if (event->type() == QEvent::FocusIn) {
            edit->selectAll();
            // A click that gave the focus places the caret after this: select again once it has.
            QTimer::singleShot(0, edit, [edit] {
                // The box is the timer's context, so the call is dropped if the box is destroyed
                // first. The focus may also have moved on by now, and selecting then would mark
                // the text of a box the user has left.
                if (edit->hasFocus()) edit->selectAll();
            });
        } else {
            // Moving the caret this way also drops the selection.
            edit->setCursorPosition(0);
        }
        return false;
    }
};

// The prompt is real text in the box, not a placeholder, so text() returns it until the user
// changes it; in a masked box the prompt too shows as asterisks.
QLineEdit* box(QWidget* pane, const QString& text, int left, int top, int width, int height, bool masked = false) {
    auto* e = new QLineEdit(text, pane);
    // The box is the filter's parent, so the filter goes with it.
    e->installEventFilter(new WholeTextOnEntry(e));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    e->setFont(f);
    // Every box of a pane looks alike; a password shows "*" for each letter.
    e->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #8c8c8c; "
                                    "border-radius: 2px; padding: 1px 4px; lineedit-password-character: 42; }"));
    if (masked) e->setEchoMode(QLineEdit::Password);
    e->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return e;
}

platform::PictureButton* button(QWidget* pane, int left, int top) {
    auto* b = new platform::PictureButton(pane);
    b->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(495), TwipsToPixels(495));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// One row: the field name right-aligned before the box, the hint after it.
void row(QWidget* pane, const QString& name, const QString& hint, int boxLeft, int boxTop, int boxWidth,
         int paneWidth) {
    // A long name wraps beside its box instead of running off the pane.
    label(pane, name, 825, true, QRect(120, boxTop - 120, boxLeft - 240, 615), Qt::AlignRight | Qt::AlignVCenter,
          true);
    // With a box at 2760, 2535 wide, in a pane of 8415, the hint starts at 5415 and is 2880 wide,
    // ending 120 short of the pane's edge. Starting 120 above a box 375 high, the height of 615
    // reaches 120 below it, which centres the text on the box.
    label(pane, hint, 825, false, QRect(boxLeft + boxWidth + 120, boxTop - 120, paneWidth - boxLeft - boxWidth - 240, 615),
          Qt::AlignLeft | Qt::AlignVCenter, true);
}

// Hidden by its own setting, so showing the pane does not bring it up.
platform::VbOptionButton* hiddenOption(QWidget* pane, const QString& caption) {
    auto* o = new platform::VbOptionButton(caption, pane);
    o->hide();
    return o;
}

}  // namespace

// The members are plain pointers: the widgets belong to the pane and the pane to the parent given,
// so none may be used once Qt has deleted them. The boxes and buttons are made in the order Tab
// visits them, so moving these lines changes that order.
OraclePane::OraclePane(QWidget* parent) {
    picOra = makePane(parent, 480, 2160, 8415, 4335);
    label(picOra, QStringLiteral("Connect to ORACLE"), 975, true, QRect(360, 240, 6000, 400));
    txtService = box(picOra, QStringLiteral("Service Name"), 2760, 1080, 2535, 375);
    // Box and row are given the same left, top and width; change them together, or the name and
    // hint no longer line up with the box.
    row(picOra, QStringLiteral("Service Name"),
        QStringLiteral("Pass the Oracle Service Name currently running on your system For eg:- XE for Oracle 10g XE"),
        2760, 1080, 2535, 8415);
    txtUser = box(picOra, QStringLiteral("Username"), 2760, 1800, 2535, 375);
    row(picOra, QStringLiteral("User Name"),
        QStringLiteral("Enter the Username you have changed or the default eg:- system"), 2760, 1800, 2535, 8415);
    txtPass = box(picOra, QStringLiteral("Password"), 2760, 2520, 2535, 375, true);
    row(picOra, QStringLiteral("Password"), QStringLiteral("Enter the password for the username"), 2760, 2520, 2535,
        8415);
    cmdOraOk = button(picOra, 3840, 3600);
    // The buttons are 495 wide and start 600 apart, which leaves 105 twips between them.
    cmdOraCancel = button(picOra, 4440, 3600);
    optOraLocal = hiddenOption(picOra, QStringLiteral("Local"));
    optOraRemote = hiddenOption(picOra, QStringLiteral("Remote"));
}

// Four fields, 600 twips apart where the Oracle pane's are 720. The 8295 passed to each row must
// stay equal to the pane's width, because the room for the hint is worked out from it.
SqlServerPane::SqlServerPane(QWidget* parent) {
    picSql = makePane(parent, 600, 1800, 8295, 4695);
    label(picSql, QStringLiteral("Connect to MS-SQL Server"), 975, true, QRect(360, 240, 6000, 400));
    txtServer = box(picSql, QStringLiteral("Server Name"), 2640, 960, 2655, 375);
    row(picSql, QStringLiteral("Server Name"), QStringLiteral("Enter the Server name you want to connect with"), 2640,
        960, 2655, 8295);
    txtCatalog = box(picSql, QStringLiteral("Initial Catalog"), 2640, 1560, 2655, 375);
    row(picSql, QStringLiteral("Database Name/Initial Catalog"),
        QStringLiteral("Enter the Database name os the server you want to connect with"), 2640, 1560, 2655, 8295);
    txtSqlUser = box(picSql, QStringLiteral("Username"), 2640, 2160, 2655, 375);
    row(picSql, QStringLiteral("Username/ID"), QStringLiteral("Enter the username to connect with the Database"), 2640,
        2160, 2655, 8295);
    txtSqlPass = box(picSql, QStringLiteral("Password"), 2640, 2760, 2655, 375, true);
    row(picSql, QStringLiteral("Password"), QStringLiteral("Enter the Password"), 2640, 2760, 2655, 8295);
    cmdSqlOk = button(picSql, 4200, 3720);
    cmdSqlCancel = button(picSql, 4800, 3720);
    optSqlLocal = hiddenOption(picSql, QStringLiteral("Local"));
    optSqlRemote = hiddenOption(picSql, QStringLiteral("Remote"));
}

}  // namespace shell
