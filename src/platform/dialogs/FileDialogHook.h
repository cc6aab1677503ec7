#pragma once
#include <QRect>
#include <QString>

class QWidget;

namespace platform {

// What the hook of a file dialog may read and change of the running dialog
// (the real Qt dialog, or the scripted one of the tests).
class FileDialogControls {
public:
    virtual ~FileDialogControls() = default;

    // The file name box.
    virtual QString FileNameText() const = 0;
    virtual void SetFileNameText(const QString& text) = 0;
    // The extension (without its dot) the dialog adds to a name typed
    // without one; empty: none.
    virtual void SetDefaultExtension(const QString& extension) = 0;
    // The file type chosen in the type list, counted from 0; -1 for none.
    virtual int SelectedType() const = 0;
    // The folder shown joined with the name in the box, or the path of the
    // item last made current in the file list.
    virtual QString CurrentFilePath() const = 0;
    // The text of the item selected in the file list; empty for none.
    virtual QString SelectedItemText() const = 0;

    // The dialog's own rectangle (its client area, in screen pixels), the
    // rectangle of the screen it is on, and the top of its file list in
    // its client coordinates.
    virtual QRect DialogRect() const = 0;
    virtual QRect ScreenRect() const = 0;
    virtual int FileListTop() const = 0;
    // Places the dialog at `geometry`: the side panel, when given, becomes
    // a child of the dialog along its right edge and is shown, and the file
    // list takes what the dialog gained in height.
    virtual void PlaceDialog(const QRect& geometry, QWidget* sidePanel) = 0;
    // Gives the side panel back (hidden, without a parent) before the
    // dialog goes.
    virtual void ReleasePanel(QWidget* sidePanel) = 0;
};

// Hears a file dialog as it runs: once set up (before it shows), when the
// selection in its file list changes, when it enters another folder, when
// the file type changes, and as it closes (accepted or not).
class FileDialogHook {
public:
    virtual ~FileDialogHook() = default;
    virtual void InitDone(FileDialogControls& dialog) = 0;
    virtual void SelectionChanged(FileDialogControls& dialog) = 0;
    virtual void FolderChanged(FileDialogControls& dialog) = 0;
    virtual void TypeChanged(FileDialogControls& dialog) = 0;
    virtual void Closing(FileDialogControls& dialog) = 0;
};

}  // namespace platform
