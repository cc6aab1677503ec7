/*
 * Shows message, file and input requests as modal Qt dialogs and translates the results into the
 * answers the callers expect. A message style is split into an icon and a button list, and that
 * list is used again after the box closes to find the answer. File requests with a hook are passed
 * on to RunHookedFileDialog; the others run here. Cancelled file and input dialogs give an empty
 * optional.
 */
#include "platform/dialogs/QtDialogService.h"

#include "platform/dialogs/HookedFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace platform {

namespace {

QMessageBox::Icon iconOf(int style) {
    // The style packs icon and buttons into separate bits. A style of 36 gives 0x20 here, the
    // question icon, and 4 under the mask 0x7 in buttonsOf, Yes and No.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// The order of each list matters: Message makes the first button the default and falls back on the
// last one's answer when no listed button was clicked. The list is never empty, so front() and
// back() can be used on it.
std::vector<ButtonAnswer> buttonsOf(int style) {
    switch (style & 0x7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

// Room the window frame takes beside the title: its buttons and margins.
constexpr int kFrameButtonsRoom = 140;

}  // namespace

void WidenForTitle(QMessageBox& box) {
    // QMessageBox works out its own size from its layout, so the width has to come from an item
    // inside that layout.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // The title bar's font is the window manager's: the application's bold
    // font is as wide as the ones it commonly takes.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kFrameButtonsRoom;
    // The spacer gets a new row below the existing ones and spans all columns, so it sets a least
    // width for the whole grid without adding height of its own or widening a single column.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int QtDialogService::Message(const MessageRequest& request) {
    QMessageBox box(iconOf(request.style), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto buttons = buttonsOf(request.style);
    for (const auto& b : buttons) box.addButton(b.button);
    box.setDefaultButton(buttons.front().button);
    WidenForTitle(box);
    // Only standard buttons were added, so the result of exec can be read as a StandardButton.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& b : buttons)
        if (b.button == clicked) return b.answer;
    // Closed with the window's close box: the cancel answer where there is one.
    return buttons.size() > 1 ? buttons.back().answer : vbOK;
}

std::optional<QString> QtDialogService::File(const FileRequest& request) {
    if (request.hook) return RunHookedFileDialog(request);
    QFileDialog dialog(request.owner ? request.owner : QApplication::activeWindow(), request.title, request.initDir,
                       ToQtFilter(request.filter));
    PrepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Written only after an accepted dialog, counted from 1: the second name filter has index 1
    // and is reported as 2. A filter that is not in the list would give 0.
    if (request.chosenFilter)
        *request.chosenFilter = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogService::Input(const InputRequest& request) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &ok);
    // The flag, not the text, tells a cancel from an accepted empty entry, which is returned as an
    // empty string.
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace platform
