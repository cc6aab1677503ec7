/*
 * Tests the rules behind the extended save dialog without a real file dialog: file type and
 * extension, the panel's place, the preview and what the owner is told. ScriptedFileDialog plays
 * the user and passes events to the DialogState hooked into its FileRequest, which in turn steers
 * the fDialogEx panel, and the panel reports to its Owner. Some tests drive these parts directly,
 * while others queue a script and go through ShowFileDialog. The hook and the panel are passed as
 * pointers, so both are declared before the dialog that uses them.
 */
#include "imaging/DialogState.h"
#include "imaging/Globals.h"
#include "imaging/ShowFileDialog.h"
#include "imaging/fDialogEx.h"
#include "imaging/ucCanvas.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/forms/Controls.h"
#include "support/PictureFiles.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using imaging::DialogState;
using imaging::fDialogEx;
using platform::FileDialogStep;
using platform::FileRequest;
using platform::ScriptedFileDialog;

namespace {

// The order fixes the type numbers used below, from 1 for bitmaps to 5 for TIFF. The length of the
// text matters as well, since the index 88 expected for unknown extensions follows from it.
const QString kFilter = QStringLiteral(
    "Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|TIFF (*.tif)|*.tif");

// The window that asks for the dialog, as the canvas window plays it.
struct Owner : imaging::DialogExOwner {
    bool preview = false;
    // A value no filter yields, so a pattern that was never reported differs from an empty one.
    QString fileExt = QStringLiteral("(unset)");
    bool DialogPreview() const override { return preview; }
    void SetDialogPreview(bool on) override { preview = on; }
    void SetFileExt(const QString& pattern) override { fileExt = pattern; }
    QWidget* DialogOwnerWindow() const override { return nullptr; }
};

// The request only points to state, which must outlive both the request and the dialog made from
// it. type counts from 1.
FileRequest SaveRequest(DialogState& state, const QString& name, int type) {
    FileRequest request;
    request.kind = FileRequest::Save;
    request.filter = kFilter;
    request.filterIndex = type;
    request.fileName = name;
    request.hook = &state;
    return request;
}

// Asks whether the frame would show if its parent did, which gives an answer even though the tests
// put no window on the screen.
bool JpegOptionsShown(const fDialogEx& panel) { return panel.fraJPEGOptions->isVisibleTo(panel.fraPreview); }

// A plain blue PNG picture of the size in the folder, as photo.png; its
// path, or nothing when it could not be written.
QString SavedPhoto(const QTemporaryDir& dir, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 200));
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    return picture.save(png) ? png : QString();
}

}  // namespace

TEST(ExtendedDialog, FilterIndexFromTheNamesExtension) {
    const DialogState state(kFilter, false, nullptr);
    // The filter has 94 characters with 9 bars, and padding to 260 adds 166 NULs. With the bars
    // turned into NULs that makes 175, and 175 / 2 + 1 = 88. The same sum gives 1 for the first
    // pattern, after one NUL, and 5 for the last, after nine.
    EXPECT_EQ(state.FilterText().size(), 260);
    struct Case {
        const char* name;
        int index;
    };
    // A .jpeg is no type of the filter: every NUL of the padded text is
    // passed, which gives an index past the last type.
    for (const Case c : {Case{"page.bmp", 1}, Case{"page.tif", 5}, Case{"x.BMP", 1}, Case{"page.jpeg", 88},
                         Case{"/a/b/page.Gif", 2}, Case{"page.png", 4}, Case{"page", 88}})
        EXPECT_EQ(state.FilterIndexFromExtension(QString::fromLatin1(c.name)), c.index) << c.name;
    // Patterns are counted from 0 here, while the index found from an extension counts from 1. A
    // number outside the list gives an empty text.
    EXPECT_EQ(state.GetFilterPattern(0), QStringLiteral("*.bmp"));
    EXPECT_EQ(state.GetFilterPattern(4), QStringLiteral("*.tif"));
    EXPECT_EQ(state.GetFilterPattern(5), QString());
    EXPECT_EQ(state.GetFilterPattern(-1), QString());
    // A type of several patterns has none to offer.
    const DialogState pictures(QStringLiteral("Pictures|*.png;*.jpg|All|*.*"), false, nullptr);
    EXPECT_EQ(pictures.GetFilterPattern(0), QString());
    EXPECT_EQ(pictures.GetFilterPattern(1), QStringLiteral("*.*"));
    // A filter of 260 characters or more gets two NULs.
    const QString longFilter = QStringLiteral("Long|*.") + QString(300, QLatin1Char('x'));
    // The filter has 307 characters, so nothing is cut and the result is 309 long.
    EXPECT_EQ(DialogState(longFilter, false, nullptr).FilterText().size(), longFilter.size() + 2);
}

TEST(ExtendedDialog, TypeChangeStripsTheExtensionAndShowsJpegOptionsForJpegOnly) {
    Owner owner;
    fDialogEx panel(owner);
    DialogState state(kFilter, false, &panel);
    state.Start(1);
    ScriptedFileDialog dialog(SaveRequest(state, QStringLiteral("page.bmp"), 1));
    dialog.Open();
    EXPECT_FALSE(JpegOptionsShown(panel));
    // Choosing a type does three things at once: the old extension leaves the name, the default
    // extension changes, and the JPEG options appear or go.
    dialog.ChooseType(3);
    EXPECT_EQ(dialog.FileNameText(), QStringLiteral("page"));
    EXPECT_EQ(dialog.DefaultExtension(), QStringLiteral("jpg"));
    EXPECT_TRUE(JpegOptionsShown(panel));
    dialog.ChooseType(4);
    EXPECT_FALSE(JpegOptionsShown(panel));
    EXPECT_EQ(dialog.DefaultExtension(), QStringLiteral("png"));

    // The hook's own rule (Qt's dialog has put the type's extension on the
    // name first): up to four letters after the dot go; short names stay.
    struct Case {
        const char* typed;
        const char* left;
    };
    for (const Case c : {Case{"page.jpeg", "page"}, Case{"my.page.tif", "my.page"}, Case{"a.b", "a.b"},
                         Case{"chart.backup", "chart.backup"}, Case{"x.ab", "x.ab"}, Case{"xy.ab", "xy"}}) {
        // The limit on short names lies between x.ab, four characters, which stays, and xy.ab,
        // five, which loses its ending. In my.page.tif only the part after the last dot goes.
        dialog.TypeName(QString::fromLatin1(c.typed));
        // Called directly, so that the name reaches the rule exactly as typed, without the
        // dialog's own change of extension.
        state.TypeChanged(dialog);
        EXPECT_EQ(dialog.FileNameText(), QString::fromLatin1(c.left)) << c.typed;
    }
    dialog.ChooseType(2);
    // A bare name gets the type's extension from the dialog and keeps it.
    dialog.TypeName(QStringLiteral("chart"));
    // The name was typed after the type was chosen, so the extension is added at the accept and
    // not by a type change. The folder is left open, hence the check of the ending alone.
    const auto chosen = dialog.Accept();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->endsWith(QStringLiteral("/chart.gif")));
    EXPECT_EQ(state.Result(*chosen), *chosen);
    EXPECT_EQ(owner.fileExt, QStringLiteral("*.gif"));
}

TEST(ExtendedDialog, OpenDialogsLeaveTheNameAlone) {
    // The second argument marks an open dialog, and the request's kind has to be changed to match.
    // Stripping the extension here would point the user's choice at another file.
    DialogState state(kFilter, true, nullptr);
    FileRequest request = SaveRequest(state, QStringLiteral("page.bmp"), 1);
    request.kind = FileRequest::Open;
    ScriptedFileDialog dialog(request);
    dialog.Open();
    dialog.ChooseType(3);
    EXPECT_EQ(dialog.FileNameText(), QStringLiteral("page.bmp"));
    EXPECT_EQ(dialog.DefaultExtension(), QString());
}

TEST(ExtendedDialog, TheDialogGrowsByThePanelAndIsCentred) {
    // The panel's 163 is added to the width and 150 to the height, giving 563 x 450. Centred on
    // 1600 x 1000 that is (1600 - 563) / 2 = 518 and (1000 - 450) / 2 = 275. The old position 30,
    // 40 plays no part. In the second case the screen's own left edge counts: 100 + (1000 - 401) /
    // 2 = 399.
    EXPECT_EQ(imaging::LayoutDialogRect(QRect(30, 40, 400, 300), 163, QRect(0, 0, 1600, 1000)),
              QRect(518, 275, 563, 450));
    EXPECT_EQ(imaging::LayoutDialogRect(QRect(0, 0, 401, 301), 0, QRect(100, 0, 1000, 800)),
              QRect(399, 174, 401, 451));

    Owner owner;
    fDialogEx panel(owner);
    EXPECT_EQ(panel.ScaleWidth(), 163);
    DialogState state(kFilter, false, &panel);
    ScriptedFileDialog dialog(SaveRequest(state, QString(), 3));
    dialog.dialogRect = QRect(10, 10, 400, 320);
    dialog.Open();
    ASSERT_TRUE(dialog.placed);
    // The same sum with a height of 320: 320 + 150 = 470 and (1000 - 470) / 2 = 265.
    EXPECT_EQ(*dialog.placed, QRect(518, 265, 563, 470));
    EXPECT_EQ(dialog.hostedPanel, &panel);
    EXPECT_TRUE(state.PanelHosted());
    EXPECT_TRUE(JpegOptionsShown(panel));  // opened on JPEG
    // The preview frame starts level with the dialog's file list, so this position is known only
    // once the dialog is open.
    EXPECT_EQ(panel.fraPreview->y(), dialog.fileListTop);
    dialog.Cancel();
    EXPECT_TRUE(dialog.panelReleased);
    // Without a panel it only grows taller.
    DialogState bare(kFilter, false, nullptr);
    ScriptedFileDialog plain(SaveRequest(bare, QString(), 1));
    plain.Open();
    EXPECT_EQ(plain.placed->size(), QSize(400, 450));
    EXPECT_EQ(plain.hostedPanel, nullptr);
}

TEST(ExtendedDialog, TheOwnerLearnsTheTypeAtTheCloseAlsoAfterCancel) {
    platform::ScopedScriptedDialogs scripted;
    Owner owner;
    // Queues one script and runs one dialog with a panel of its own. The owner is shared between
    // runs, so its pattern shows the latest one.
    auto run = [&](const QString& initial, platform::FileDialogScript script) {
        scripted.service.fileDialogScripts.push_back(std::move(script));
        fDialogEx panel(owner);
        int32_t index = 0;
        const QString result = imaging::ShowFileDialog(initial, kFilter, index, QStringLiteral("Save as"), false, &panel);
        EXPECT_FALSE(panel.isVisible());
        return result;
    };
    EXPECT_EQ(run(QStringLiteral("/tmp/page.png"), {FileDialogStep::Choose(5), FileDialogStep::Close()}), QString());
    EXPECT_EQ(owner.fileExt, QStringLiteral("*.tif"));
    const FileRequest& asked = scripted.service.files.back();
    // The caller's index is 0, yet the request asks for type 4, taken from the .png of the
    // proposed name.
    EXPECT_EQ(asked.filterIndex, 4);
    EXPECT_EQ(asked.fileName, QStringLiteral("/tmp/page.png"));
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_EQ(asked.title, QStringLiteral("Save as"));

    EXPECT_EQ(run(QString(), {FileDialogStep::Type(QStringLiteral("/tmp/out")), FileDialogStep::Ok()}),
              QStringLiteral("/tmp/out.bmp"));
    EXPECT_EQ(owner.fileExt, QStringLiteral("*.bmp"));
    // An empty name offers no extension, so the index stays 0, and the dialog still treats the
    // first type as chosen.
    EXPECT_EQ(scripted.service.files.back().filterIndex, 0);
}

// A later dialog proposes its own first type: a bare name gets that type's
// extension, not the one chosen in an earlier dialog (which would give
// "page2.jpg" while the owner is told "*.bmp").
TEST(ExtendedDialog, ABareNameTakesThisDialogsTypeNotAnEarlierOnes) {
    platform::ScopedScriptedDialogs scripted;
    Owner owner;
    // The order of the two cases matters: the second one picks no type, and it proves something
    // only because the first has just picked JPEG.
    for (const auto& [script, answer, fileExt] :
         {std::tuple{platform::FileDialogScript{FileDialogStep::Choose(3), FileDialogStep::Type(QStringLiteral("/tmp/page1")),
                                                FileDialogStep::Ok()},
                     "/tmp/page1.jpg", "*.jpg"},
          std::tuple{platform::FileDialogScript{FileDialogStep::Type(QStringLiteral("/tmp/page2")), FileDialogStep::Ok()},
                     "/tmp/page2.bmp", "*.bmp"}}) {
        scripted.service.fileDialogScripts.push_back(script);
        fDialogEx panel(owner);
        int32_t index = 0;
        EXPECT_EQ(imaging::ShowFileDialog(QString(), kFilter, index, QStringLiteral("Save as"), false, &panel),
                  QString::fromLatin1(answer));
        EXPECT_EQ(owner.fileExt, QString::fromLatin1(fileExt));
    }
}

TEST(ExtendedDialog, PreviewShowsTheSelectedPicturesSizeAndAFolderChangeClearsIt) {
    QTemporaryDir dir;
    const QString png = SavedPhoto(dir, {640, 480});
    ASSERT_FALSE(png.isEmpty());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));

    Owner owner;
    // Must be set before the panel is built, since the check box takes its first state from the
    // owner.
    owner.preview = true;
    fDialogEx panel(owner);
    EXPECT_EQ(panel.chkPreview->Value(), 1);
    DialogState state(kFilter, false, &panel);
    state.Start(4);
    FileRequest request = SaveRequest(state, dir.filePath(QStringLiteral("page.bmp")), 4);
    ScriptedFileDialog dialog(request);
    dialog.Open();
    dialog.Select(png);
    EXPECT_EQ(panel.lblSize->text(), QStringLiteral("Size: 640x480"));
    EXPECT_EQ(panel.Preview->DIB.Width(), 640);
    EXPECT_EQ(dialog.FileNameText(), QStringLiteral("photo.png"));
    // A missing file or a folder leaves the preview as it was.
    dialog.Select(dir.filePath(QStringLiteral("gone.png")));
    dialog.Select(dir.filePath(QStringLiteral("sub")));
    EXPECT_EQ(panel.lblSize->text(), QStringLiteral("Size: 640x480"));

    // Unlike a selection that cannot be shown, entering a folder clears the name, the size and the
    // picture.
    dialog.EnterFolder(dir.filePath(QStringLiteral("sub")));
    EXPECT_EQ(dialog.FileNameText(), QString());
    EXPECT_EQ(panel.lblSize->text(), QStringLiteral("Size:"));
    EXPECT_FALSE(panel.Preview->DIB.hDIB());

    // Unticking drops the picture and tells the owner; ticking again too.
    dialog.Select(png);
    EXPECT_TRUE(panel.Preview->DIB.hDIB());
    panel.chkPreview->SetValue(0);
    EXPECT_FALSE(owner.preview);
    EXPECT_FALSE(panel.Preview->DIB.hDIB());
    EXPECT_EQ(panel.lblSize->text(), QStringLiteral("Size:"));
    dialog.Select(png);
    EXPECT_FALSE(panel.Preview->DIB.hDIB());  // no preview while unticked
    // Ticking the box only turns the preview on again. The test selects the file once more to
    // bring the picture back.
    panel.chkPreview->SetValue(1);
    EXPECT_TRUE(owner.preview);
    dialog.Select(png);
    EXPECT_TRUE(panel.Preview->DIB.hDIB());
    dialog.Cancel();
    EXPECT_FALSE(panel.Preview->DIB.hDIB());  // the panel's unload drops it
}

// A large picture takes seconds to read for the preview: meanwhile the
// pointer shows the program busy over the dialog, and afterwards it is
// itself again.
TEST(ExtendedDialog, ThePointerShowsTheProgramBusyWhileThePreviewIsRead) {
    class WatchedPanel : public fDialogEx {
    public:
        using fDialogEx::fDialogEx;
        // Looks at the pointer before handing over to the real load, so the record shows the state
        // at the moment reading begins.
        void LoadPreviewPicture(const QString& path) override {
            // This is null while no override is set, so it is tested before its shape is read.
            const QCursor* pointer = QGuiApplication::overrideCursor();
            busyWhileRead.push_back(pointer && pointer->shape() == Qt::WaitCursor);
            fDialogEx::LoadPreviewPicture(path);
        }
        std::vector<bool> busyWhileRead;
    };
    QTemporaryDir dir;
    const QString png = SavedPhoto(dir, {64, 48});
    ASSERT_FALSE(png.isEmpty());

    Owner owner;
    owner.preview = true;
    WatchedPanel panel(owner);
    DialogState state(kFilter, false, &panel);
    state.Start(4);
    ScriptedFileDialog dialog(SaveRequest(state, dir.filePath(QStringLiteral("page.bmp")), 4));
    dialog.Open();
    dialog.Select(png);
    // One entry also shows that a single selection reads the picture only once.
    EXPECT_EQ(panel.busyWhileRead, std::vector<bool>{true});
    EXPECT_EQ(panel.lblSize->text(), QStringLiteral("Size: 64x48"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialog.Cancel();
}

TEST(ExtendedDialog, PreviewOfAFifoOrAScanBombLeavesThePreviewAsItWas) {
    QTemporaryDir dir;
    const QString png = SavedPhoto(dir, {64, 48});
    ASSERT_FALSE(png.isEmpty());
    const QString fifo = dir.filePath(QStringLiteral("fifo.jpg"));
    // Opening a FIFO for reading normally blocks until a writer comes, so a preview that simply
    // opened the path could freeze the dialog.
    const testing_support::PictureFifo waiting(fifo);
    QFile bomb(dir.filePath(QStringLiteral("scans.jpg")));
    ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
    // Repeating the last scan 1000 times keeps the picture at 160 x 90 but makes a decoder go over
    // it again with each scan.
    bomb.write(testing_support::WithLastScanRepeated(testing_support::ProgressiveJpeg({160, 90}), 1000));
    // Closing writes out what is still buffered, so the dialog finds the complete file.
    bomb.close();

    Owner owner;
    owner.preview = true;
    fDialogEx panel(owner);
    DialogState state(kFilter, false, &panel);
    state.Start(4);
    ScriptedFileDialog dialog(SaveRequest(state, dir.filePath(QStringLiteral("page.bmp")), 4));
    dialog.Open();
    // A good picture is shown first, so that an unchanged preview has a size to be recognised by.
    dialog.Select(png);
    for (const QString& path : {fifo, bomb.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        dialog.Select(path);
        EXPECT_EQ(panel.lblSize->text(), QStringLiteral("Size: 64x48"));
    }
    EXPECT_FALSE(waiting.WriterCame());
    dialog.Cancel();
}

TEST(ExtendedDialog, SelectedItemTextOnlyOnceThePathWasSeen) {
    // The last selection is global and outlives a dialog, so a value left by another test could
    // make this path seem already seen.
    imaging::gLastSelection.clear();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ab.png"));
    DialogState state(kFilter, false, nullptr);
    ScriptedFileDialog dialog(SaveRequest(state, QString(), 1));
    dialog.Select(file);  // a new path: the box is left as the dialog set it
    EXPECT_EQ(imaging::gLastSelection, file);
    // The first call returns the file's name because the remembered path matches the selection. It
    // also changes what is remembered, so the same question asked again finds no match.
    EXPECT_EQ(state.GetSelectedItemText(dialog), QStringLiteral("ab.png"));
    EXPECT_EQ(state.GetSelectedItemText(dialog), QString());  // remembered the text, not the path
}

TEST(ExtendedDialog, TrimNulAndFileExists) {
    // The text ends at the first NUL, and what follows it is dropped. A QString can hold NULs
    // inside, so this has to be done explicitly.
    EXPECT_EQ(imaging::TrimNul(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), QStringLiteral("abc"));
    EXPECT_EQ(imaging::TrimNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(imaging::TrimNul(QString(QChar(0))), QString());

    QTemporaryDir dir;
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough for a test of existence.
    QFile(dir.filePath(QStringLiteral("a.PNG"))).open(QIODevice::WriteOnly);
    // Folders count as existing, and * and ? work as wildcards. The pattern *.png finds a.PNG, so
    // patterns ignore case. An empty path does not exist.
    for (const auto& [path, exists] : {std::pair{dir.filePath(QStringLiteral("a.PNG")), true},
                                       std::pair{dir.path(), true},
                                       std::pair{dir.filePath(QStringLiteral("*.png")), true},
                                       std::pair{dir.filePath(QStringLiteral("?.PNG")), true},
                                       std::pair{dir.filePath(QStringLiteral("*.jpg")), false},
                                       std::pair{dir.filePath(QStringLiteral("b.png")), false},
                                       std::pair{QString(), false}})
        EXPECT_EQ(imaging::FileExists(path), exists) << path.toStdString();
}
