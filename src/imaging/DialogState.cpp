/*
 * Runs the logic behind a file dialog that may host a side panel with a preview and JPEG options.
 * The constructor turns the filter into a NUL-separated list, Start picks the first pattern from
 * it, and InitDone places the dialog and its panel. The selection, folder and type events then
 * keep the name box and the panel in step, until Closing releases the panel. selectedPattern_, set
 * by Start and TypeChanged, supplies the extension that Result and LoadPreview add to a bare name.
 */
#include "imaging/DialogState.h"

#include "imaging/Globals.h"
#include "platform/forms/BusyCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace imaging {

namespace {

const QChar kNul(u'\0');

bool IsJpegPattern(const QString& pattern) { return pattern.compare(QLatin1String("*.jpg"), Qt::CaseInsensitive) == 0; }

// The name box's text as the system dialog hands it over.
QString BoxText(const platform::FileDialogControls& dialog) {
    return TrimNul(dialog.FileNameText().left(DialogState::kMaxPath));
}

QString CurrentPath(const platform::FileDialogControls& dialog) {
    return TrimNul(dialog.CurrentFilePath().left(DialogState::kMaxPath));
}

}  // namespace

QString TrimNul(const QString& text) {
    const qsizetype at = text.indexOf(kNul);
    return at < 0 ? text : text.left(at);
}

// A name with * or ? counts as existing when at least one entry of its folder matches, hidden and
// system ones included. Folders count too, which is why LoadPreview tests for them itself.
bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) return info.exists();
    return !QDir(info.path())
                .entryList({name}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

// Centres the widened dialog on the screen: a dialog 600 wide with a panel of 200 on a screen of
// 1920 becomes 800 wide and starts 560 from the left edge.
QRect LayoutDialogRect(const QRect& dialog, int panelWidth, const QRect& screen) {
    const int width = dialog.width() + panelWidth;
    const int height = dialog.height() + DialogState::kExtraHeight;
    return QRect(screen.left() + (screen.width() - width) / 2, screen.top() + (screen.height() - height) / 2, width,
                 height);
}

// The filter alternates description and pattern, so "JPEG|*.jpg|Bitmap|*.bmp" splits into four
// parts and gives two types.
DialogState::DialogState(const QString& filter, bool openMode, DialogSidePanel* panel)
    : types_(static_cast<int>(filter.split(QLatin1Char('|')).size() / 2)), openMode_(openMode), panel_(panel) {
    filterText_ = filter;
    filterText_.replace(QLatin1Char('|'), kNul);
    // Either way at least one NUL follows the last pattern, which the search in
    // FilterIndexFromExtension needs to match it.
    if (filterText_.size() < kMaxPath)
        filterText_ += QString(kMaxPath - filterText_.size(), kNul);
    else
        filterText_ += QString(2, kNul);
}

// Gives a 1-based type. With "JPEG|*.jpg|Bitmap|*.bmp" and "a.bmp", two NULs are passed before the
// one in front of "*.bmp", so the result is 2 / 2 + 1 = 2. Without a match the padding is counted
// as well and the result lies beyond the last type, which Start treats as the first.
int32_t DialogState::FilterIndexFromExtension(const QString& fileName) const {
    QString extension = fileName.right(4);
    if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
    const QString wanted = QStringLiteral("*.") + extension + kNul;
    int32_t passed = 0;
    for (qsizetype i = 0; i < filterText_.size(); ++i) {
        if (filterText_[i] != kNul) continue;
        if (QStringView(filterText_).mid(i + 1, wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0) break;
        ++passed;
    }
    return passed / 2 + 1;
}

QString DialogState::GetFilterPattern(int selected) const {
    if (selected < 0) return QString();
    // Past the description of the selected type: 2 x selected + 1 NULs.
    const qsizetype wanted = 2 * qsizetype{selected} + 1;
    qsizetype seen = 0;
    qsizetype at = 0;
    while (at < filterText_.size() && seen < wanted)
        if (filterText_[at++] == kNul) ++seen;
    const QString pattern = TrimNul(filterText_.mid(at));
    // A pattern naming several extensions gives none to append, so it comes back empty.
    return pattern.contains(QLatin1Char(';')) ? QString() : pattern;
}

void DialogState::Start(int32_t filterIndex) {
    selectedPattern_ = GetFilterPattern(filterIndex >= 1 && filterIndex <= types_ ? filterIndex - 1 : 0);
}

// "report" with the pattern "*.bmp" becomes "report.bmp"; a name that already has a dot is kept.
QString DialogState::Result(const QString& chosen) const {
    QString path = TrimNul(chosen);
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')) && selectedPattern_.size() > 2)
        path += selectedPattern_.mid(1);
    return path;
}

void DialogState::InitDone(platform::FileDialogControls& dialog) { LayoutDialog(dialog, true); }

void DialogState::LayoutDialog(platform::FileDialogControls& dialog, bool withPanel) {
    const bool panel = withPanel && panel_;
    const QRect geometry = LayoutDialogRect(dialog.DialogRect(), panel ? panel_->ScaleWidth() : 0, dialog.ScreenRect());
    if (panel) {
        panelHosted_ = true;
        panel_->ShowJpegOptions(!openMode_ && IsJpegPattern(GetFilterPattern(dialog.SelectedType())));
    }
    dialog.PlaceDialog(geometry, panel ? panel_->PanelWindow() : nullptr);
    // Read after PlaceDialog, so the preview lines up with the list in the resized dialog.
    if (panel) panel_->SetPreviewTop(dialog.FileListTop());
}

void DialogState::SelectionChanged(platform::FileDialogControls& dialog) {
    const QString text = GetSelectedItemText(dialog);
    if (!text.isEmpty()) dialog.SetFileNameText(text);
    if (panel_ && panel_->PreviewTicked()) LoadPreview(dialog);
}

void DialogState::FolderChanged(platform::FileDialogControls& dialog) {
    dialog.SetFileNameText(QString());
    if (panel_) panel_->ClearPreview();
}

void DialogState::TypeChanged(platform::FileDialogControls& dialog) {
    if (openMode_) return;
    QString name = BoxText(dialog);
    // An extension of up to four letters goes.
    if (name.size() > 4) {
        // "photo.jpg" ends in "o.jpg" with the dot at 1, so it is cut to 9 - 5 + 1 = 5 letters,
        // "photo".
        const qsizetype dot = name.right(5).indexOf(QLatin1Char('.'));
        if (dot >= 0) name.truncate(name.size() - 5 + dot);
    }
    selectedPattern_ = GetFilterPattern(dialog.SelectedType());
    if (selectedPattern_.size() > 2) dialog.SetDefaultExtension(selectedPattern_.mid(2));
    dialog.SetFileNameText(name);
    if (panel_) panel_->ShowJpegOptions(IsJpegPattern(selectedPattern_));
}

void DialogState::Closing(platform::FileDialogControls& dialog) {
    if (!panel_) return;
    panel_->Unload();
    // Only a panel that LayoutDialog hosted is released, and clearing the flag keeps a second call
    // from releasing it again.
    if (!panelHosted_) return;
    dialog.ReleasePanel(panel_->PanelWindow());
    panelHosted_ = false;
    panel_->SetFileExt(GetFilterPattern(dialog.SelectedType()));
}

// A path differing from gLastSelection is only remembered and gives an empty text; when the same
// path comes again, the item's text is returned and remembered in its place. SelectionChanged
// leaves the name box alone on an empty result.
QString DialogState::GetSelectedItemText(platform::FileDialogControls& dialog) {
    const QString path = CurrentPath(dialog);
    if (path.compare(gLastSelection, Qt::CaseInsensitive) != 0) {
        gLastSelection = path;
        return QString();
    }
    const QString text = dialog.SelectedItemText().left(kMaxPath);
    gLastSelection = text.size() >= 2 ? text : QString();
    return gLastSelection;
}

void DialogState::LoadPreview(platform::FileDialogControls& dialog) {
    QString path = CurrentPath(dialog);
    if (path.isEmpty() || !FileExists(path) || QFileInfo(path).isDir()) return;
    if (!path.right(5).contains(QLatin1Char('.')) && selectedPattern_.size() > 2) path += selectedPattern_.mid(1);
    // A large picture takes seconds to read: the pointer says so, shown
    // before the pending messages are let through.
    const platform::BusyCursor busy;
    QCoreApplication::processEvents();
    if (panel_) panel_->LoadPreviewPicture(path);
}

}  // namespace imaging
