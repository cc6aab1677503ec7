// The designer's 3D effects panel: Rotate turns the chart's 3D view a
// degree every tick of Timer1 until Stop, which stores the view so a saved
// project brings it back.
#include "graph/frmGraph.h"
#include "graph/StylingCodec.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

namespace graph {

// Turns the chart's 3D view step by step: rotate seeds turning_ with the chart's current angles,
// and each Timer1 tick takes the next pair from it and applies it through SetElevationRotation.
// That method also records the view in styling_, so the record keeps up with the chart. The wiring
// is meant to run once, as a second run would connect each timer again and advance the view twice
// per tick.
void frmGraph::connectRotation() {
    picRotate->Click = [this] { picRotate_Click(); };
    picStop->Click = [this] { picStop_Click(); };
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

void frmGraph::SetElevationRotation(float elevation, float rotation) {
    const ViewAngles view{elevation, rotation};
    ApplyView(Chart(), view);
    styling_.view = view;
}

void frmGraph::rotate() {
    const platform::chart::ChartView3D& view = MSChart1->Chart().Plot().View3D();
    turning_.Start(view.Elevation(), view.Rotation());
    Timer1->start();
}

void frmGraph::StopRotate() {
    Timer1->stop();
    Timer2->stop();
    const platform::chart::ChartView3D& view = MSChart1->Chart().Plot().View3D();
    turning_.Stop(view.Elevation(), view.Rotation());
}

void frmGraph::picRotate_Click() {
    rotate();
    picRotate->setEnabled(false);
    picStop->setEnabled(true);
    isRotate = true;
}

void frmGraph::picStop_Click() {
    // Both timers halt before the view is read below, so the angles stored are those the chart
    // rests at.
    StopRotate();
    picRotate->setEnabled(true);
    picStop->setEnabled(false);
    isRotate = false;
    const platform::chart::ChartView3D& view = MSChart1->Chart().Plot().View3D();
    // The store takes the angles here, not on each tick.
    state::ReplaceSetting(QString::fromLatin1(state::keys::Elevation), AngleText(view.Elevation()));
    state::ReplaceSetting(QString::fromLatin1(state::keys::Rotation), AngleText(view.Rotation()));
}

void frmGraph::Timer1_Timer() {
    const View3DTurning::Angles angles = turning_.NextTurn();
    SetElevationRotation(angles.elevation, angles.rotation);
}

void frmGraph::Timer2_Timer() {
    const View3DTurning::Angles angles = turning_.NextRaise();
    SetElevationRotation(angles.elevation, angles.rotation);
}

}  // namespace graph
