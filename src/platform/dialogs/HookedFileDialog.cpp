/*
 * Runs a Qt file dialog while a hook listens and may rearrange it. RunHookedFileDialog builds the
 * dialog, lets PrepareFileDialog put in the proposals, wraps it in QtFileDialogControls and turns
 * the dialog's signals into hook calls. The controls live on the stack for that one run, so a hook
 * must not keep them after Closing. The signal handlers keep the controls' current path up to
 * date, and CurrentFilePath answers from it.
 */
#include "platform/dialogs/HookedFileDialog.h"

#include "platform/dialogs/FileDialogHook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QEvent>
#include <QLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScreen>

namespace platform {

namespace {

// The hook's view of a running Qt file dialog. The name box and the file
// list are found by the object names Qt's own dialog gives them.
class QtFileDialogControls : public FileDialogControls {
public:
    // The lookup needs Qt's own widgets, so DontUseNativeDialog must be set before this is made.
    // Either pointer may be null, and the methods check before using it.
    explicit QtFileDialogControls(QFileDialog& dialog)
        : dialog_(dialog),
          edit_(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))),
          list_(dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"))) {}

    // The path of the item made current in the file list, kept while the
    // name box shows its name.
    QString current;

    QString FileNameText() const override { return edit_ ? edit_->text() : QString(); }
    void SetFileNameText(const QString& text) override {
        if (edit_) edit_->setText(text);
    }
    void SetDefaultExtension(const QString& extension) override { dialog_.setDefaultSuffix(extension); }
    int SelectedType() const override {
        return static_cast<int>(dialog_.nameFilters().indexOf(dialog_.selectedNameFilter()));
    }
    QString CurrentFilePath() const override {
        const QString text = FileNameText();
        // The kept path counts only while the box still shows its name. With /a/b.bmp current and
        // "c.bmp" typed, the answer is c.bmp in the folder shown; with an empty box it is the
        // folder itself.
        if (!current.isEmpty() && QFileInfo(current).fileName() == text) return current;
        return text.isEmpty() ? dialog_.directory().absolutePath() : dialog_.directory().absoluteFilePath(text);
    }
    QString SelectedItemText() const override {
        if (!list_ || !list_->selectionModel()) return QString();
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.front().data(Qt::DisplayRole).toString();
    }

    QRect DialogRect() const override { return dialog_.geometry(); }
    QRect ScreenRect() const override {
        // The parent's screen is asked first, because InitDone reads this before the dialog has
        // been shown.
        const QScreen* screen = dialog_.parentWidget() ? dialog_.parentWidget()->screen() : dialog_.screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }
    int FileListTop() const override { return list_ ? list_->mapTo(&dialog_, QPoint(0, 0)).y() : 0; }
    void PlaceDialog(const QRect& geometry, QWidget* sidePanel) override {
        if (sidePanel) {
            // The dialog's own controls keep to the left; the panel runs
            // down the whole right edge, whatever size the dialog takes.
            QMargins margins = dialog_.layout()->contentsMargins();
            // A right margin of 9 and a panel 200 wide give 209. The panel must have its width
            // before this call, and each call with a panel adds that width again.
            margins.setRight(margins.right() + sidePanel->width());
            dialog_.layout()->setContentsMargins(margins);
            sidePanel->setParent(&dialog_);
            panel_ = sidePanel;
            dialog_.installEventFilter(&edge_);
            // setParent hides a widget, so the panel has to be shown again.
            sidePanel->show();
        }
        dialog_.setGeometry(geometry);
        // Called directly, since a geometry of unchanged size brings no resize event and the panel
        // would stay unplaced.
        edge_.follow();
    }
    void ReleasePanel(QWidget* sidePanel) override {
        if (!sidePanel) return;
        dialog_.removeEventFilter(&edge_);
        panel_ = nullptr;
        sidePanel->hide();
        // Without this the dialog, as parent, would delete the panel when it is destroyed.
        sidePanel->setParent(nullptr);
    }

private:
    // Keeps the panel along the dialog's right edge as the dialog resizes.
    struct RightEdge : QObject {
        explicit RightEdge(QtFileDialogControls& owner) : owner_(owner) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize) follow();
            // The event is only watched; returning true would keep it from the dialog.
            return false;
        }
        void follow() const {
            // In a dialog 800 wide and 500 high, a panel 200 wide goes to x 600 and takes the full
            // 500 in height.
            if (QWidget* panel = owner_.panel_)
                panel->setGeometry(owner_.dialog_.width() - panel->width(), 0, panel->width(), owner_.dialog_.height());
        }
        QtFileDialogControls& owner_;
    };

    QFileDialog& dialog_;
    QLineEdit* edit_;
    QAbstractItemView* list_;
    QWidget* panel_ = nullptr;
    RightEdge edge_{*this};
};

}  // namespace

void PrepareFileDialog(QFileDialog& dialog, const FileRequest& request) {
    dialog.setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only an Open request can insist on an existing file; Save accepts a new name whatever
    // fileMustExist says.
    dialog.setFileMode(request.kind == FileRequest::Open && request.fileMustExist ? QFileDialog::ExistingFile
                                                                                  : QFileDialog::AnyFile);
    // The option has the opposite sense of the request's flag, hence the negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    const QStringList filters = dialog.nameFilters();
    // The index counts from 1, so 2 picks filters[1]. One outside the list leaves the dialog's own
    // choice standing.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

std::optional<QString> RunHookedFileDialog(const FileRequest& request) {
    QFileDialog dialog(request.owner ? request.owner : QApplication::activeWindow(), request.title, request.initDir,
                       ToQtFilter(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PrepareFileDialog(dialog, request);
    // The request must carry a hook; it is used here without a check.
    FileDialogHook& hook = *request.hook;
    QtFileDialogControls controls(dialog);
    // Connected once the proposed type and name are in, so that only what
    // the user does reaches the hook.
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&] { hook.TypeChanged(controls); });
    QObject::connect(&dialog, &QFileDialog::currentChanged, [&](const QString& path) {
        // Stored before the hook is told, so that CurrentFilePath already answers with the new
        // item.
        controls.current = path;
        hook.SelectionChanged(controls);
    });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, [&] {
        // The kept path belongs to the folder just left, where a file of the same name could
        // otherwise be taken for one here.
        controls.current.clear();
        hook.FolderChanged(controls);
    });
    // Emitted inside exec, while the dialog and its controls still exist, so the hook can give
    // back its panel there.
    QObject::connect(&dialog, &QFileDialog::finished, [&] { hook.Closing(controls); });
    // Gives the dialog a real size before InitDone, where the hook may measure it to work out a
    // new geometry.
    dialog.resize(dialog.sizeHint());
    hook.InitDone(controls);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Reached only on acceptance, so a cancelled dialog leaves the caller's value alone. The first
    // filter, index 0, is reported as 1.
    if (request.chosenFilter)
        *request.chosenFilter = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().front();
}

}  // namespace platform
