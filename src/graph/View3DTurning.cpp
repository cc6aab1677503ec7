#include "graph/View3DTurning.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

// A whole turn changes nothing the user sees, and an angle kept within one
// turn stays exact however long the chart turns.
float withinTurn(double degrees) {
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) turned += 360.0;
    return turned >= 360.0 ? 0.0f : static_cast<float>(turned);
}

}  // namespace

void View3DTurning::Start(float elevation, float rotation) {
    startElevation_ = elevation;
    startRotation_ = rotation;
}

void View3DTurning::Stop(float elevation, float rotation) {
    Start(elevation, rotation);
    rotationStep_ = 1;
    elevationStep_ = 1;
}

View3DTurning::Angles View3DTurning::NextTurn() {
    const Angles angles{startElevation_, withinTurn(static_cast<double>(startRotation_) + rotationStep_)};
    rotationStep_ = (rotationStep_ + 1) % 360;
    return angles;
}

View3DTurning::Angles View3DTurning::NextRaise() {
    const Angles angles{std::min(90.0f, startElevation_ + static_cast<float>(elevationStep_)), startRotation_};
    ++elevationStep_;
    return angles;
}

}  // namespace graph
