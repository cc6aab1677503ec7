#pragma once
#include "platform/dialogs/FileDialogHook.h"

#include <QRect>
#include <QString>
#include <cstdint>

class QWidget;

namespace imaging {

// The side panel of the extended file dialog, as the dialog's hook uses it
// (fDialogEx).
class DialogSidePanel {
public:
    virtual ~DialogSidePanel() = default;
    virtual QWidget* PanelWindow() = 0;
    // The panel's width in pixels.
    virtual int ScaleWidth() const = 0;
    virtual void SetPreviewTop(int top) = 0;
    virtual void ShowJpegOptions(bool shown) = 0;
    virtual bool PreviewTicked() const = 0;
    // No preview: the picture dropped, "Size:".
    virtual void ClearPreview() = 0;
    // The picture file shown in the preview with its size.
    virtual void LoadPreviewPicture(const QString& path) = 0;
    // The panel closes with its dialog.
    virtual void Unload() = 0;
    // Tells the window that asked for the dialog which file type (its
    // pattern, "*.png") was chosen.
    virtual void SetFileExt(const QString& pattern) = 0;
};

// The text up to its first NUL character (all of it when it has none).
QString TrimNul(const QString& text);
// Whether the path names a file or a folder; wildcards in its last part
// match as in a folder search ("*.png").
bool FileExists(const QString& path);
// Where the dialog goes once it hosts a panel panelWidth pixels wide: that
// much wider, kExtraHeight taller, centred on the screen.
QRect LayoutDialogRect(const QRect& dialog, int panelWidth, const QRect& screen);

// What the extended file dialog does as it runs, without the dialog: it
// keeps the name box in step with the file type (a type change strips an
// extension of up to four letters and makes the type's the default),
// follows selection and folder changes for the panel's preview, lays the
// dialog out with the panel at its right, and at the close hands the
// chosen type's pattern to the panel's owner. The dialog itself (Qt's, or
// the scripted one of the tests) reaches it through FileDialogHook.
//
// The filter is kept as the system dialog takes it: "|" replaced by NUL
// characters and padded with NULs to 260 characters.
class DialogState : public platform::FileDialogHook {
public:
    static constexpr int kExtraHeight = 150;
    static constexpr int kMaxPath = 260;

    // The panel (not owned) may be none.
    DialogState(const QString& filter, bool openMode, DialogSidePanel* panel);

    const QString& FilterText() const { return filterText_; }
    // The type (counted from 1) whose pattern is the name's extension (its
    // last three or four letters), case ignored; an index past the last
    // type when none is.
    int32_t FilterIndexFromExtension(const QString& fileName) const;
    // The pattern of the type at `selected` (counted from 0); empty for
    // none, or for a type of several patterns.
    QString GetFilterPattern(int selected) const;

    // The dialog opens on the type at filterIndex (counted from 1; the
    // first when it names none): its pattern is the one a bare name gets
    // until the type changes.
    void Start(int32_t filterIndex);
    const QString& SelectedPattern() const { return selectedPattern_; }
    // The dialog's answer as the caller gets it: a name without an
    // extension gets that of the type last chosen.
    QString Result(const QString& chosen) const;
    // Whether the panel sits in the dialog.
    bool PanelHosted() const { return panelHosted_; }

    void InitDone(platform::FileDialogControls& dialog) override;
    void SelectionChanged(platform::FileDialogControls& dialog) override;
    void FolderChanged(platform::FileDialogControls& dialog) override;
    void TypeChanged(platform::FileDialogControls& dialog) override;
    void Closing(platform::FileDialogControls& dialog) override;

    void LayoutDialog(platform::FileDialogControls& dialog, bool withPanel);
    // The name to put in the box after a selection change: empty the
    // first time a new path is seen, then the selected item's text.
    QString GetSelectedItemText(platform::FileDialogControls& dialog);
    void LoadPreview(platform::FileDialogControls& dialog);

private:
    QString filterText_;
    int types_;
    bool openMode_;
    DialogSidePanel* panel_;
    bool panelHosted_ = false;
    QString selectedPattern_;
};

}  // namespace imaging
