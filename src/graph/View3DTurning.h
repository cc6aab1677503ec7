#pragma once

namespace graph {

// The turning of the 3D view (degrees): the chart holds the view itself;
// this is where the view stood when Rotate was pressed or Stop last halted
// it, and how far the next tick takes it from there.
class View3DTurning {
public:
    struct Angles {
        float elevation;
        float rotation;  // 0 to less than 360
    };
    // Rotate and Stop remember where the view stands; Stop also makes the
    // next tick a degree further.
    void Start(float elevation, float rotation);
    void Stop(float elevation, float rotation);
    // One tick of the rotation: the start angle plus the step, which then
    // grows by a degree (the first tick after the load repeats the start).
    Angles NextTurn();
    // One tick of the elevation's raise (no higher than looking straight down).
    Angles NextRaise();

private:
    float startElevation_ = 0;
    float startRotation_ = 0;
    int rotationStep_ = 0;  // 0 at the load, 1 after every Stop
    int elevationStep_ = 0;
};

}  // namespace graph
