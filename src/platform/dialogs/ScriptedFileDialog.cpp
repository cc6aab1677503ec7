/*
 * Plays a file dialog as plain state: a name box, a folder, a current item and a chosen type. Each
 * user step changes that state first and then calls the hook, which therefore reads the new values
 * through the controls. Run opens the dialog, carries out the steps in order and ends with an
 * accepted path or a cancel. Both ends go through close(), which tells the hook once.
 */
#include "platform/dialogs/ScriptedFileDialog.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The extension of the first pattern of a type ("jpg" of "*.jpg;*.jpeg");
// empty for "*" or "*.*".
QString PatternSuffix(const QString& patterns) {
    const QString first = patterns.section(QLatin1Char(';'), 0, 0).trimmed();
    const QString suffix = QFileInfo(first).suffix();
    return suffix == QLatin1String("*") ? QString() : suffix;
}

}  // namespace

ScriptedFileDialog::ScriptedFileDialog(const FileRequest& request) : request_(request) {
    const QStringList parts = request.filter.split(QLatin1Char('|'));
    // The filter alternates descriptions and patterns, so the odd parts are the patterns:
    // "Images|*.jpg;*.jpeg|All|*.*" gives "*.jpg;*.jpeg" and "*.*". A last description without a
    // pattern is dropped.
    for (qsizetype i = 1; i < parts.size(); i += 2) patterns_ << parts[i];
    // The request counts types from 1 and type_ from 0; an index outside the list chooses the
    // first type.
    type_ = request.filterIndex >= 1 && request.filterIndex <= patterns_.size() ? request.filterIndex - 1 : 0;
    const QFileInfo proposed(request.fileName);
    // A folder in the proposed name wins over the request's initial folder, and only the bare name
    // goes into the box.
    const bool hasFolder = request.fileName.contains(QLatin1Char('/'));
    folder = hasFolder ? proposed.absolutePath() : (request.initDir.isEmpty() ? QDir::currentPath() : request.initDir);
    box_ = hasFolder ? proposed.fileName() : request.fileName;
}

void ScriptedFileDialog::Open() {
    if (request_.hook) request_.hook->InitDone(*this);
}

void ScriptedFileDialog::ChooseType(int type) {
    // A number outside the list changes nothing, and the hook hears nothing.
    if (type < 1 || type > patterns_.size()) return;
    type_ = type - 1;
    const QString suffix = PatternSuffix(patterns_[type_]);
    const QString current = QFileInfo(box_).suffix();
    if (request_.kind == FileRequest::Save && !suffix.isEmpty() && !current.isEmpty())
        box_ = box_.left(box_.size() - current.size()) + suffix;
    if (request_.hook) request_.hook->TypeChanged(*this);
}

void ScriptedFileDialog::TypeName(const QString& name) {
    box_ = name;
    // A typed name stands for no item in the list, so the current item is dropped. The hook is not
    // told of typing.
    current_.clear();
}

void ScriptedFileDialog::Select(const QString& path) {
    // The folder shown does not change with the selection. Accept joins the box to that folder, so
    // a script enters the item's folder before accepting it.
    current_ = QFileInfo(path).absoluteFilePath();
    box_ = QFileInfo(path).fileName();
    if (request_.hook) request_.hook->SelectionChanged(*this);
}

void ScriptedFileDialog::EnterFolder(const QString& path) {
    folder = QFileInfo(path).absoluteFilePath();
    current_.clear();
    if (request_.hook) request_.hook->FolderChanged(*this);
}

QString ScriptedFileDialog::CurrentFilePath() const {
    // The current item counts only while the box still holds its name. Once the hook has put
    // another name there, the path is made from the folder and the box.
    if (!current_.isEmpty() && QFileInfo(current_).fileName() == box_) return current_;
    return box_.isEmpty() ? folder : QDir(folder).absoluteFilePath(box_);
}

QString ScriptedFileDialog::SelectedItemText() const {
    return current_.isEmpty() ? QString() : QFileInfo(current_).fileName();
}

void ScriptedFileDialog::PlaceDialog(const QRect& geometry, QWidget* sidePanel) {
    placed = geometry;
    hostedPanel = sidePanel;
}

void ScriptedFileDialog::ReleasePanel(QWidget* sidePanel) {
    // Only the panel that was hosted counts as given back. hostedPanel keeps its value, so a test
    // can still read it afterwards.
    if (sidePanel && sidePanel == hostedPanel) panelReleased = true;
}

std::optional<QString> ScriptedFileDialog::Accept() {
    if (box_.isEmpty()) return std::nullopt;
    QString path = QDir(folder).absoluteFilePath(box_);
    // Any dot in the name keeps the extension off: with "png" as the default, "plan" becomes
    // "plan.png" but "plan.v2" stays as it is.
    if (!defaultExtension_.isEmpty() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + defaultExtension_;
    // The path is already fixed here, so a name the hook sets while the dialog closes does not
    // alter the result.
    close();
    return path;
}

void ScriptedFileDialog::Cancel() { close(); }

void ScriptedFileDialog::close() {
    if (closed_) return;
    // Set before the hook is called, so a further close, even one from inside the hook, does not
    // notify it again.
    closed_ = true;
    if (request_.hook) request_.hook->Closing(*this);
}

std::optional<QString> ScriptedFileDialog::Run(const FileDialogScript& script) {
    Open();
    for (const FileDialogStep& step : script) {
        switch (step.kind) {
        case FileDialogStep::ChooseType: ChooseType(step.type); break;
        case FileDialogStep::TypeName: TypeName(step.text); break;
        case FileDialogStep::Select: Select(step.text); break;
        case FileDialogStep::EnterFolder: EnterFolder(step.text); break;
        case FileDialogStep::Accept:
            // An accept with an empty box leaves the dialog open, and the script goes on with its
            // next step. After a successful accept the remaining steps are not run.
            if (auto path = Accept()) return path;
            break;
        case FileDialogStep::Cancel: Cancel(); return std::nullopt;
        }
    }
    Cancel();
    return std::nullopt;
}

}  // namespace platform
