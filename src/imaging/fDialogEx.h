#pragma once
#include "imaging/DialogState.h"

#include <QWidget>

class QLabel;

namespace platform {
class VbCheckBox;
}

namespace imaging {

class ucCanvas;

// What the extended file dialog reads and sets of the window that asks for
// it: whether the side panel previews the selected picture, the file type
// chosen (set as the dialog closes, also after a cancel), and the window
// the dialog is modal over.
class DialogExOwner {
public:
    virtual ~DialogExOwner() = default;
    virtual bool DialogPreview() const = 0;
    virtual void SetDialogPreview(bool preview) = 0;
    virtual void SetFileExt(const QString& pattern) = 0;
    virtual QWidget* DialogOwnerWindow() const = 0;
};

// The save dialog's side panel: a dark bar with a decoration, the preview
// of the selected picture with its size (hidden, with its check box), and
// the room for JPEG options, shown while JPEG is the chosen type. Made anew
// for each dialog; the dialog takes it in along its right edge and gives
// it back as it closes.
class fDialogEx : public QWidget, public DialogSidePanel {
    Q_OBJECT
public:
    explicit fDialogEx(DialogExOwner& owner);
    ~fDialogEx() override;

    DialogExOwner& Owner() const { return owner_; }

    QWidget* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QWidget* fraPreview = nullptr;
    ucCanvas* Preview = nullptr;
    QWidget* fraJPEGOptions = nullptr;
    QLabel* lblSize = nullptr;
    platform::VbCheckBox* chkPreview = nullptr;

    void Form_Load();
    void chkPreview_Click();
    void Form_Unload();

    // The panel as the dialog uses it.
    QWidget* PanelWindow() override { return this; }
    int ScaleWidth() const override { return width(); }
    void SetPreviewTop(int top) override;
    void ShowJpegOptions(bool shown) override;
    bool PreviewTicked() const override;
    void ClearPreview() override;
    void LoadPreviewPicture(const QString& path) override;
    void Unload() override { Form_Unload(); }
    void SetFileExt(const QString& pattern) override { owner_.SetFileExt(pattern); }

private:
    DialogExOwner& owner_;
};

}  // namespace imaging
