#pragma once
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/FileDialogHook.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

// One thing a user does in a file dialog.
struct FileDialogStep {
    enum Kind { ChooseType, TypeName, Select, EnterFolder, Accept, Cancel };
    Kind kind = Accept;
    int type = 0;  // ChooseType: the file type, counted from 1
    QString text;  // TypeName: what is typed in the name box; Select, EnterFolder: the path

    static FileDialogStep Choose(int type) { return {ChooseType, type, {}}; }
    static FileDialogStep Type(const QString& name) { return {TypeName, 0, name}; }
    static FileDialogStep Enter(const QString& folder) { return {EnterFolder, 0, folder}; }
    static FileDialogStep Ok() { return {Accept, 0, {}}; }
    static FileDialogStep Close() { return {Cancel, 0, {}}; }
};
using FileDialogScript = std::vector<FileDialogStep>;

// A file dialog without a window, for a request that carries a hook: it
// keeps the name box, the folder, the chosen type and the default
// extension as Qt's dialog does, tells the hook each step, and records
// where the hook placed it. Tests drive it step by step, or the scripted
// dialog service runs a whole script on it.
class ScriptedFileDialog : public FileDialogControls {
public:
    // The dialog as the request opens it: the proposed name in the box,
    // its folder (or the request's) shown, the proposed type chosen (the
    // first when it names none).
    explicit ScriptedFileDialog(const FileRequest& request);

    // The hook hears that the dialog is set up.
    void Open();
    // Qt's dialog gives the name in the box the new type's extension, where
    // both have one; then the hook hears the change.
    void ChooseType(int type);
    void TypeName(const QString& name);
    // The path becomes the current item; its name goes into the box.
    void Select(const QString& path);
    void EnterFolder(const QString& folder);
    // The path the box names in the folder, with the default extension
    // added to a name without a dot; nothing (the dialog stays) for an
    // empty box. The hook hears the close when the dialog goes.
    std::optional<QString> Accept();
    void Cancel();
    // Open, the steps, and an accept or cancel (a cancel when the script
    // ends without either).
    std::optional<QString> Run(const FileDialogScript& script);

    QString DefaultExtension() const { return defaultExtension_; }
    int ChosenType() const { return type_ + 1; }
    bool Closed() const { return closed_; }

    QString FileNameText() const override { return box_; }
    void SetFileNameText(const QString& text) override { box_ = text; }
    void SetDefaultExtension(const QString& extension) override { defaultExtension_ = extension; }
    int SelectedType() const override { return type_; }
    QString CurrentFilePath() const override;
    QString SelectedItemText() const override;
    QRect DialogRect() const override { return dialogRect; }
    QRect ScreenRect() const override { return screenRect; }
    int FileListTop() const override { return fileListTop; }
    void PlaceDialog(const QRect& geometry, QWidget* sidePanel) override;
    void ReleasePanel(QWidget* sidePanel) override;

    // The dialog's size before the hook places it, the screen, and the
    // file list's top.
    QRect dialogRect{560, 320, 400, 300};
    QRect screenRect{0, 0, 1600, 1000};
    int fileListTop = 64;
    // What the hook did: where it placed the dialog, the panel it hosted
    // and whether it gave it back.
    std::optional<QRect> placed;
    QWidget* hostedPanel = nullptr;
    bool panelReleased = false;
    // The folder shown.
    QString folder;

private:
    void close();

    FileRequest request_;
    QStringList patterns_;  // the first pattern of each type
    QString box_;
    QString current_;  // the current item's path; empty for none
    QString defaultExtension_;
    int type_ = 0;
    bool closed_ = false;
};

}  // namespace platform
