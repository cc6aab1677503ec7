#pragma once
#include "canvas/frmCanvas.h"
#include "shell/MDImain.h"
#include "shell/WindowStepHost.h"
#include "support/ProgramSandbox.h"

#include <QImage>
#include <QPoint>

// The program's step host with DesignerStandIn (below) as the designer.
class StandInDesignerHost : public shell::WindowStepHost {
public:
    void Hide(state::StepWindow window) override;
    void Close(state::StepWindow window) override;
    void ShowDesigner() override;
};

// A running main window with a canvas made as the designer's OK makes it.
class CanvasFixture : public testing_support::ProgramSandbox {
protected:
    void SetUp() override;
    void TearDown() override;

    shell::MDImain& main();
    bool enabled(const char* item);

    // The designer's OK for an A4 portrait page: the canvas globals set,
    // the chart picture on the clipboard, the canvas loaded with its
    // persistent drawing on and its Done/Cancel bar, the chart placed, the
    // stage's menus on and the three canvas windows shown.
    canvas::frmCanvas& HandOverChart(const QImage& chart);
    // The page as the designer hands it on: its sizes as the designer keeps
    // them (portrait values, also for a landscape page), orientation, size
    // option and paper code.
    struct DesignerPage {
        double height = 11.69;
        double width = 8.24;
        int16_t orientation = 0;
        int16_t sizeOption = 0;
        const char* paper = "9";
    };
    canvas::frmCanvas& HandOverChart(const QImage& chart, const DesignerPage& page);
    // A picture that looks like a small bar chart, `size` pixels.
    static QImage ChartPicture(QSize size = QSize(300, 200), QRgb bars = qRgb(0x2E, 0x6F, 0xD8));
    // The chart handed over and Done where it was placed.
    canvas::frmCanvas& PlacedChart(const QImage& chart = ChartPicture());

    // A left-button drag on a widget from `from` to `to` (its own pixels at
    // the press).
    static void Drag(QWidget& widget, QPoint from, QPoint to);

    // The part of `page` at `at` of the chart's size equals the chart, and
    // every other pixel is white.
    static void ExpectChartAt(const QImage& page, const QImage& chart, QPoint at);

    // A written PDF as qpdf, pdfinfo and pdfimages see it (each where it is
    // installed): sound, one page of `points`, one JPEG of `pixels`.
    static void ExpectOnePageJpegPdf(const QString& path, QSize points, QSize pixels);

    StandInDesignerHost host;
};

// A stand-in for the graph designer window, named as the designer.
class DesignerStandIn : public platform::Form {
public:
    DesignerStandIn() { setObjectName(QStringLiteral("frmGraph")); }
};
