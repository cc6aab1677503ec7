// The designer's page view: the page with the chart, the inch rulers, the
// scroll bars and the layout of the page view and bottom bar.
#include "graph/BoxNumbers.h"
#include "graph/DesignerPictures.h"
#include "graph/frmGraph.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"
#include "state/StepHost.h"
#include "state/WindowLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

namespace graph {

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;
using platform::MoveControl;
using platform::SetControlLeft;
using platform::SetControlTop;
using platform::units::PixelsToTwips;
using platform::units::TwipsToInches;

namespace {

constexpr int kInch = platform::units::kTwipsPerInch;
// The page's and the rulers' resting places in the frame, and the frame's
// own place in the window.
constexpr int kPageRestLeft = 280;
constexpr int kPageRestTop = 360;
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 120;
// The layout's offsets count from the main window's outer edges: its
// frame, title bar and menu take this much around the area the designer
// fills.
constexpr int kOuterExtraWidth = 120;
constexpr int kOuterExtraHeight = 765;
// The least room the layout takes: the side bar or the colour bar, a strip
// of the page, and OK and Cancel side by side below it. In a smaller main
// window the designer scrolls, so OK stays within reach.
constexpr int kLeastWidth = 8700;
constexpr int kLeastHeight = 5400;

QWidget* whitePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    platform::SetBackColor(panel, 0xFFFFFF);
    return panel;
}

// A ruler tile: the inch picture with its inch number at the label's offset.
QWidget* rulerTile(QWidget* ruler, const QImage& picture, int number, QLabel*& label) {
    auto* tile = new QLabel(ruler);
    tile->setPixmap(QPixmap::fromImage(picture));
    tile->resize(picture.size());
    label = state::look::MakeLabel(QString::number(number), tile, Qt::black, state::look::Verdana(5.5));
    label->adjustSize();
    return tile;
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace

void frmGraph::buildPageView() {
    Frame1 = whitePanel(this);
    MoveControl(*Frame1, kFrameLeft, kFrameTop, 7575, 7095);
    page = whitePanel(Frame1);
    MoveControl(*page, kPageRestLeft, kPageRestTop, 7695, 6735);
    MSChart1 = new platform::chart::ChartWidget(page);
    MSChart1->Move(120, 240, 8415, 5895);
    // A drop tells the handles apart by their names.
    const struct {
        QWidget*& handle;
        const char* name;
        Qt::CursorShape cursor;
    } handles[] = {{upperLeft, "upperLeft", Qt::SizeFDiagCursor},
                   {upperRight, "upperRight", Qt::SizeBDiagCursor},
                   {lowerLeft, "lowerLeft", Qt::SizeBDiagCursor},
                   {lowerRight, "lowerRight", Qt::SizeFDiagCursor}};
    for (const auto& h : handles) {
        h.handle = new QWidget(page);
        h.handle->setObjectName(QString::fromLatin1(h.name));
        h.handle->setAutoFillBackground(true);
        h.handle->setBackgroundRole(QPalette::Highlight);
        h.handle->setCursor(h.cursor);
        MoveControl(*h.handle, 0, 0, 80, 80);
        h.handle->hide();
    }

    // The rulers lie over the page, which slides beneath them.
    hscale = whitePanel(Frame1);
    MoveControl(*hscale, 260, 0, 32000, 330);
    vscale = whitePanel(Frame1);
    MoveControl(*vscale, 0, kPageRestTop, 255, 38000);
    skale.push_back(rulerTile(hscale, pictures::TopRulerTile(), 0, lblhpos.emplace_back()));
    skaleb.push_back(rulerTile(vscale, pictures::SideRulerTile(), 0, lblvpos.emplace_back()));
    MoveControl(*lblhpos[0], 30, 0);
    MoveControl(*lblvpos[0], 0, 0);

    vs = new QScrollBar(Qt::Vertical, Frame1);
    MoveControl(*vs, 7440, kPageRestTop, 255, 6135);
    hs = new QScrollBar(Qt::Horizontal, Frame1);
    MoveControl(*hs, 360, 6840, 6975, 255);
    for (QScrollBar* bar : {vs, hs}) {
        bar->setMaximum(0);
        bar->setPageStep(1);
    }
}

void frmGraph::buildScrollView() {
    surface_ = new QWidget;
    const QObjectList built = children();
    for (QObject* child : built) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control) continue;
        const bool hidden = control->isHidden();
        control->setParent(surface_);
        control->setVisible(!hidden);
    }
    scrollView_ = new QScrollArea(this);
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setWidgetResizable(false);
    scrollView_->setWidget(surface_);
    // The window's own colour shows through.
    for (QWidget* w : {static_cast<QWidget*>(scrollView_), scrollView_->viewport(), surface_})
        w->setAutoFillBackground(false);
    scrollView_->setGeometry(rect());
}

void frmGraph::ResizeControls(int which) {
    // The main window's outer size, as the layout measures it, no less
    // than the layout needs.
    const QWidget* area = parentWidget() ? parentWidget() : &state::Host().MainWindow();
    const int W = std::max(PixelsToTwips(area->width()), kLeastWidth) + kOuterExtraWidth;
    const int H = std::max(PixelsToTwips(area->height()), kLeastHeight) + kOuterExtraHeight;
    scrollView_->setGeometry(rect());
    surface_->resize(std::max(width(), platform::units::TwipsToPixels(W - kOuterExtraWidth)),
                     std::max(height(), platform::units::TwipsToPixels(H - kOuterExtraHeight)));

    const int sideBar = which == 1 ? vbeColors->Width() + 450 : vbeGraph->Width() + 400;
    const double frameWidth = W - sideBar;
    const double frameHeight = H - ControlHeight(*Picture1) - 1000;
    MoveControl(*Frame1, ControlLeft(*Frame1), ControlTop(*Frame1), frameWidth, frameHeight);
    const QSize screen = screenSize();
    MoveControl(*page, ControlLeft(*page), ControlTop(*page), PixelsToTwips(screen.width()) + 2000,
                PixelsToTwips(screen.height()) + 2000);
    showChartSize();
    const double bar = ControlWidth(*vs);
    MoveControl(*vs, frameWidth - bar - 20, ControlTop(*vs), bar, frameHeight - 630);
    MoveControl(*hs, ControlLeft(*hs), frameHeight - ControlHeight(*hs), frameWidth - bar - 400);
    MoveControl(*Picture1, ControlLeft(*Picture1), H - ControlHeight(*Picture1) - 800, W);
    MoveControl(*cmdOk, W - vbeColors->Width() - 2500, ControlTop(*cmdOk));
}

void frmGraph::BuildRulers() {
    for (auto* tiles : {&skale, &skaleb}) {
        for (size_t i = 1; i < tiles->size(); ++i) delete (*tiles)[i];  // their labels go with them
        tiles->resize(1);
    }
    lblhpos.resize(1);
    lblvpos.resize(1);
    const QImage top = pictures::TopRulerTile();
    const int across = RoundHalfEven(TwipsToInches(ControlWidth(*page))) - 1;
    for (int i = 1; i <= across; ++i) {
        QWidget* tile = skale.emplace_back(rulerTile(hscale, top, i, lblhpos.emplace_back()));
        const QWidget& before = *skale[static_cast<size_t>(i - 1)];
        MoveControl(*tile, ControlLeft(before) + ControlWidth(before), ControlTop(before));
        MoveControl(*lblhpos.back(), ControlLeft(*lblhpos[0]), ControlTop(*lblhpos[0]));
        tile->show();
    }
    const QImage side = pictures::SideRulerTile();
    const int down = RoundHalfEven(TwipsToInches(ControlHeight(*page))) - 1;
    for (int i = 1; i <= down; ++i) {
        QWidget* tile = skaleb.emplace_back(rulerTile(vscale, side, i, lblvpos.emplace_back()));
        const QWidget& before = *skaleb[static_cast<size_t>(i - 1)];
        MoveControl(*tile, ControlLeft(before), ControlTop(before) + ControlHeight(before));
        MoveControl(*lblvpos.back(), ControlLeft(*lblvpos[0]), ControlTop(*lblvpos[0]));
        tile->show();
    }
}

void frmGraph::SetScrollMax(double height, double width) {
    // A page shorter or narrower than the view has nothing to scroll.
    vs->setMaximum(std::max(0, RoundHalfEven(height) - 3));
    hs->setMaximum(std::max(0, RoundHalfEven(width) - 6));
}

void frmGraph::SetCanvasSizeBoxes(double height, double width) {
    txtCHeight->setText(BoxText(height));
    txtCWidth->setText(BoxText(width));
    BuildRulers();
}

void frmGraph::vs_Change() {
    const int v = vs->value();
    const double top = v == 0 ? kPageRestTop : kFrameTop - v * kInch;
    SetControlTop(*page, top);
    SetControlTop(*vscale, top);
}

void frmGraph::hs_Change() {
    const int v = hs->value();
    const double left = v == 0 ? kPageRestLeft : kFrameLeft - v * kInch;
    SetControlLeft(*page, left);
    SetControlLeft(*hscale, left);
}

void frmGraph::buildBottomBar() {
    Picture1 = new QWidget(this);
    MoveControl(*Picture1, 0, 7320, 8490, 1335);
    picClose = new QWidget(Picture1);
    MoveControl(*picClose, 240, 300, 735, 735);
    cmdCancel = new platform::PictureButton(picClose);
    MoveControl(*cmdCancel, 120, 120, 495, 495);
    cmdCancel->setToolTip(QStringLiteral("Close"));
    cmdOk = new platform::PictureButton(Picture1);
    MoveControl(*cmdOk, 6000, 120, 1215, 1095);
    cmdOk->setToolTip(QStringLiteral("Place the graph on the canvas"));
    for (QWidget* button : {static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdOk)})
        button->setCursor(Qt::PointingHandCursor);
}

}  // namespace graph
