// The Edit menu's whole-page commands through the desktop clipboard, each
// beside a peer doing the same work with plain Qt: Copy (Select All, Copy)
// beside a QImage copy put on the QClipboard; Cut beside that copy, read
// back, the page filled white and one copy kept for Undo; Paste beside the
// clipboard's picture read and drawn into a picture of its size; and the
// flips of a full-page selection: the first (cut, float, mirror) beside the
// peer's Cut plus QImage::mirrored, a later one (mirror the floating
// picture and its store) beside QImage::mirrored.
//
// On the largest page the first flip's time goes mostly to page faults:
// the allocator hands its fresh full-page buffers back to the system and
// takes new ones each time (with GLIBC_TUNABLES=glibc.malloc.mmap_threshold=
// 200000000:glibc.malloc.trim_threshold=2000000000 the same run is some 25
// times faster).
#include "CanvasPage.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/ClipboardCommands.h"
#include "canvas/SelectionFlip.h"
#include "canvas/ToolSelectionState.h"
#include "platform/clipboard/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include "support/CanvasAccess.h"

namespace {

using namespace canvas_bench;
namespace clip = canvas::clipboardcmd;

// The desktop's clipboard in place of the session's private one while a
// benchmark runs.
struct DesktopClipboard {
    DesktopClipboard() { platform::SetClipboard(nullptr); }
    ~DesktopClipboard() { platform::SetClipboard(&TheSession().clipboard); }
};

QClipboard& Desktop() { return *QGuiApplication::clipboard(); }

// The whole page selected with the Pointer, as a drag over it leaves it,
// with nothing floating.
void SelectWholePage(canvas::frmCanvas& canvas) {
    canvas::ToolState().oClick = canvas::ToolState().flipFloating = false;
    canvas.SetPointer(canvas::kToolPointer);
    canvas::AreaSel::SelectionRect = {0, 0, static_cast<int32_t>(CanvasUi(canvas).MainPic->ScaleWidth()),
                                      static_cast<int32_t>(CanvasUi(canvas).MainPic->ScaleHeight())};
    canvas::ToolState().SetSelectionMade(true);
}

void BM_CopyWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    DesktopClipboard desktop;
    for (auto _ : state) {
        clip::SelectAll(canvas);
        clip::Copy(canvas, clip::EditMenu::Edit);
    }
    CountPage(state, canvas);
}

void BM_PeerCopyWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    const QImage page = CanvasUi(canvas).MainPic->Image();
    for (auto _ : state) Desktop().setImage(page.copy());
    CountPage(state, canvas);
}

void BM_CutWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    DesktopClipboard desktop;
    // As after ten edits: the Cut's snapshot reuses a slot of the ring.
    for (int i = 0; i < canvas::UndoRing::kSlots; ++i) canvas.SetImageBuffer();
    for (auto _ : state) {
        clip::SelectAll(canvas);
        clip::Cut(canvas, clip::EditMenu::Edit);
    }
    CountPage(state, canvas);
}

// Cut's work in plain Qt: onto the clipboard, read back for a Cancel, the
// page white, the page kept for Undo.
QImage PeerCut(QImage& page, QImage& undo) {
    Desktop().setImage(page.copy());
    QImage kept = Desktop().image();
    page.fill(Qt::white);
    undo = page.copy();
    return kept;
}

void BM_PeerCutWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    QImage page = CanvasUi(canvas).MainPic->Image().copy();
    QImage undo;
    for (auto _ : state) benchmark::DoNotOptimize(PeerCut(page, undo));
    CountPage(state, canvas);
}

void BM_PasteWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    DesktopClipboard desktop;
    Desktop().setImage(CanvasUi(canvas).MainPic->Image().copy());
    for (auto _ : state) clip::Paste(canvas);
    CountPage(state, canvas);
}

void BM_PeerPasteWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    Desktop().setImage(CanvasUi(canvas).MainPic->Image().copy());
    for (auto _ : state) {
        const QImage picture = Desktop().image().convertToFormat(QImage::Format_RGB32);
        QImage floating(picture.size(), QImage::Format_RGB32);
        floating.fill(Qt::white);
        QPainter(&floating).drawImage(0, 0, picture);
        benchmark::DoNotOptimize(floating.constBits());
    }
    CountPage(state, canvas);
}

void BM_FirstFlipWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    DesktopClipboard desktop;
    for (auto _ : state) {
        state.PauseTiming();
        SelectWholePage(canvas);
        state.ResumeTiming();
        canvas::FlipSelection(canvas, canvas::MirrorAxis::LeftRight);
    }
    CountPage(state, canvas);
}

void BM_PeerFirstFlipWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    QImage page = CanvasUi(canvas).MainPic->Image().copy();
    QImage undo;
    for (auto _ : state) benchmark::DoNotOptimize(PeerCut(page, undo).mirrored(true, false));
    CountPage(state, canvas);
}

void BM_FlipFloatingWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    DesktopClipboard desktop;
    SelectWholePage(canvas);
    canvas::FlipSelection(canvas, canvas::MirrorAxis::LeftRight);
    for (auto _ : state) canvas::FlipSelection(canvas, canvas::MirrorAxis::LeftRight);
    CountPage(state, canvas);
}

void BM_PeerMirrorWholePage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    QImage floating = CanvasUi(canvas).MainPic->Image().copy();
    for (auto _ : state) floating = floating.mirrored(true, false);
    CountPage(state, canvas);
}

}  // namespace

BENCHMARK(BM_CopyWholePage)->Apply(Pages);
BENCHMARK(BM_PeerCopyWholePage)->Apply(Pages);
BENCHMARK(BM_CutWholePage)->Apply(Pages);
BENCHMARK(BM_PeerCutWholePage)->Apply(Pages);
BENCHMARK(BM_PasteWholePage)->Apply(Pages);
BENCHMARK(BM_PeerPasteWholePage)->Apply(Pages);
BENCHMARK(BM_FirstFlipWholePage)->Apply(Pages);
BENCHMARK(BM_PeerFirstFlipWholePage)->Apply(Pages);
BENCHMARK(BM_FlipFloatingWholePage)->Apply(Pages);
BENCHMARK(BM_PeerMirrorWholePage)->Apply(Pages);
