#include "CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasWindows.h"
#include "canvas/ChartHandOff.h"
#include "graph/GraphGlobals.h"
#include "platform/forms/FormRegistry.h"
#include "shell/WindowRoutines.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/ProgramTexts.h"
#include "state/StepHost.h"
#include "support/CanvasAccess.h"
#include "support/ExternalTool.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

void CanvasFixture::SetUp() {
    ProgramSandbox::SetUp();
    // The state lives in globals, so whatever an earlier test left there has to go before the host
    // and the window are used.
    state::ClearSharedState();
    canvas::ClearCanvasState();
    state::SetStepHost(&host);
    main().resize(1280, 880);
}

void CanvasFixture::TearDown() {
    ProgramSandbox::TearDown();
    // The host installed by SetUp is a member of this fixture and dies with it, so the program's
    // own step host is put back.
    shell::InstallWindowStepHost();
}

void StandInDesignerHost::Hide(state::StepWindow window) {
    if (window != state::StepWindow::Designer) return WindowStepHost::Hide(window);
    // The check comes first so that hiding a designer that was never opened does not create one.
    if (platform::IsLoaded<DesignerStandIn>()) platform::Load<DesignerStandIn>(false).Hide();
}

void StandInDesignerHost::Close(state::StepWindow window) {
    if (window != state::StepWindow::Designer) return WindowStepHost::Close(window);
    platform::Unload<DesignerStandIn>();
}

void StandInDesignerHost::ShowDesigner() {
    if (!platform::IsLoaded<DesignerStandIn>()) return;
    state::SetStep(state::Step::Graph);
    platform::Load<DesignerStandIn>(false).SetWindowState(platform::vbMaximized);
    platform::Load<DesignerStandIn>(false).Show();
}

shell::MDImain& CanvasFixture::main() { return platform::Load<shell::MDImain>(false); }

bool CanvasFixture::enabled(const char* item) { return main().Item(QString::fromLatin1(item))->isEnabled(); }

canvas::frmCanvas& CanvasFixture::HandOverChart(const QImage& chart) { return HandOverChart(chart, DesignerPage{}); }

canvas::frmCanvas& CanvasFixture::HandOverChart(const QImage& chart, const DesignerPage& page) {
    state::SetStep(state::Step::Canvas);
    // SetSize takes the height first.
    state::Page().SetSize(page.height, page.width);
    state::Page().SetOrientation(page.orientation);
    state::Page().SetSizeOption(page.sizeOption);
    state::Page().SetPaperSizeCode(QString::fromLatin1(page.paper));
    // The page values and the clipboard are filled before the canvas is loaded, so that loading
    // and placing already find them.
    clipboard.Clear();
    clipboard.SetImage(chart);
    canvas::frmCanvas& canvas = platform::Load<canvas::frmCanvas>(false);
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);
    CanvasUi(canvas).picOptions->show();
    CanvasUi(canvas).lblTip->setText(state::GetTipText(QStringLiteral("01")));
    canvas::PlaceGraphOnCanvas();
    canvas::EnableMenus();
    canvas::ShowCanvasWindows();
    return canvas;
}

canvas::frmCanvas& CanvasFixture::PlacedChart(const QImage& chart) {
    canvas::frmCanvas& canvas = HandOverChart(chart);
    // Done fixes the chart where the hand-over left it floating.
    canvas.cmdConfirm_Click();
    return canvas;
}

QImage CanvasFixture::ChartPicture(QSize size, QRgb bars) {
    QImage chart(size, QImage::Format_RGB32);
    chart.fill(qRgb(0xF4, 0xF4, 0xF4));
    QPainter p(&chart);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // At 300 x 200 the base line is at y 180 and the step is 41, so the bars are 33 wide and the
    // last one ends before x 278.
    const int base = size.height() - 20;
    p.drawLine(30, 10, 30, base);
    p.drawLine(30, base, size.width() - 10, base);
    const int heights[] = {40, 95, 70, 130, 110, 150};
    const int step = (size.width() - 50) / 6;
    for (int i = 0; i < 6; ++i) {
        // In a low picture the bars are cut so that they stay at least 15 pixels below the top.
        const int h = std::min(heights[i], base - 15);
        p.fillRect(40 + i * step, base - h, step - 8, h, QColor(bars));
    }
    return chart;
}

void CanvasFixture::Drag(QWidget& widget, QPoint from, QPoint to) {
    const auto send = [&widget](QEvent::Type type, QPoint at, Qt::MouseButton, Qt::MouseButtons) {
        switch (type) {
        case QEvent::MouseButtonPress: testing_support::MousePress(widget, at); break;
        case QEvent::MouseButtonRelease: testing_support::MouseRelease(widget, at); break;
        default: testing_support::MouseMove(widget, at); break;
        }
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The move carries the whole distance in one event; no points between are sent.
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // The widget followed the pointer: the release comes where the press was
    // inside it.
    send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
}

void CanvasFixture::ExpectChartAt(const QImage& page, const QImage& chart, QPoint at) {
    const QRect area(at, chart.size());
    int wrong = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb want =
                area.contains(x, y) ? chart.pixel(x - at.x(), y - at.y()) : qRgb(0xFF, 0xFF, 0xFF);
            // The first three wrong pixels are reported one by one and the rest just counted, so a
            // shifted chart does not flood the log.
            if (page.pixel(x, y) != want && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << page.pixel(x, y) << ", not "
                              << want;
        }
    EXPECT_EQ(wrong, 0);
}

void CanvasFixture::ExpectOnePageJpegPdf(const QString& path, QSize points, QSize pixels) {
    using testing_support::RunTool;
    if (const auto check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path})) {
        EXPECT_EQ(check->exitCode, 0) << check->output.constData();
    }
    if (const auto info = RunTool(QStringLiteral("pdfinfo"), {path})) {
        const QString text = QString::fromUtf8(info->output);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << text.toStdString();
        const QString size = QStringLiteral("Page size:\\s+%1 x %2 pts").arg(points.width()).arg(points.height());
        EXPECT_TRUE(text.contains(QRegularExpression(size))) << text.toStdString();
    }
    if (const auto images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})) {
        const QStringList rows = QString::fromUtf8(images->output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The assertion also guards the use of rows[2] below.
        ASSERT_EQ(rows.size(), 3) << images->output.constData();  // two header lines and one image
        const QString image = QStringLiteral("\\b%1\\s+%2\\b.*\\bjpeg\\b").arg(pixels.width()).arg(pixels.height());
        EXPECT_TRUE(rows[2].contains(QRegularExpression(image))) << rows[2].toStdString();
    }
}
